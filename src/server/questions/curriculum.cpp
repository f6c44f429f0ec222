/*
 * Turns training ids, tracks and question set ids into a topic and a height on the ladder, by
 * arithmetic on fixed tables. Training ids of both kinds go through `SplitTrainingId`, which
 * rejects those outside the tables. Tracks find their topic and range of heights in
 * `kTrackGroups`, and question set ids go on to `PlanGame` with a form chosen here.
 */
#include "server/questions/curriculum.h"

#include <algorithm>
#include <array>

#include "protocol/constants.h"

namespace quorvex::server {
namespace {

using enum Topic;

struct Training {
    Topic topic;
    /// It only leans to its topic, and mixes in whole numbers.
    bool leans;
};

constexpr std::array<Training, kTrainingCount> kTrainings = {{
    {TimesTables, false},
    {Addition, false},
    {MixedWholeNumbers, true},  // Random #1
    {Decimals, true},           // Random #2
    {Subtraction, false},
    {Multiplication, false},
    {Fractions, true},    // Random #3
    {Percentages, true},  // Random #4
}};

/// By difficulty: beginners get the most whole numbers.
constexpr std::array<double, kDifficultyCount> kWholeNumberShares = {0.35, 0.25, 0.2, 0.2};

constexpr int kFirstExtraTrainingId = 10'000;
constexpr int kExtraTrainingCount = 12;

/// The tracks of one difficulty, which fill one page of the game's list.
struct TrackGroup {
    std::array<Topic, 4> topics;
    double firstHeight;
    double lastHeight;
};

constexpr std::array<TrackGroup, 3> kTrackGroups = {{
    {{Addition, Subtraction, TimesTables, MixedWholeNumbers}, 0, 3},
    {{Multiplication, Division, Decimals, Fractions}, 2, 5},
    {{MixedWholeNumbers, Decimals, Fractions, Percentages}, 4, 7},
}};
constexpr int kTracksPerGroup = kTrackCount / kTrackGroups.size();

constexpr int kStyleCount = 4;

struct TrainingChoice {
    int training;
    int difficulty;
};

// With `firstId` 1000, id 1203 gives training 2 at difficulty 3, and 1204 gives nothing. The lower
// bound has to be checked first: 950 would split into training 0 and difficulty -50, which the
// upper bounds let through.
std::optional<TrainingChoice> SplitTrainingId(int trainingId, int firstId, int trainingCount) {
    if (trainingId < firstId) {
        return std::nullopt;
    }
    const TrainingChoice choice{(trainingId - firstId) / 100, (trainingId - firstId) % 100};
    if (choice.training >= trainingCount || choice.difficulty >= kDifficultyCount) {
        return std::nullopt;
    }
    return choice;
}

}  // namespace

std::optional<Syllabus> TrainingSyllabus(int trainingId) {
    const auto choice = SplitTrainingId(trainingId, TrainingId(0, 0), kTrainingCount);
    if (!choice) {
        return std::nullopt;
    }
    const Training& training = kTrainings.at(choice->training);
    return Syllabus{training.topic, HeightOf(choice->difficulty),
                    training.leans ? kWholeNumberShares.at(choice->difficulty) : 0};
}

std::optional<Syllabus> ExtraTrainingSyllabus(int trainingId) {
    const auto choice = SplitTrainingId(trainingId, kFirstExtraTrainingId, kExtraTrainingCount);
    if (!choice) {
        return std::nullopt;
    }
    // There are more trainings here than the table above has, so topics come from the enum's order
    // and start over after the last.
    return Syllabus{static_cast<Topic>(choice->training % kTopicCount),
                    HeightOf(choice->difficulty)};
}

int TrackDifficulty(int track) {
    return track / kTracksPerGroup;
}

Syllabus LevelSyllabus(int track, int level) {
    // Track 6 is in group 1 at place 2, Decimals; halfway through the levels its height is 2 + (5
    // - 2) * 0.5 = 3.5. A track past 11 makes `at` throw, while a level past the maximum stays at
    // the last height.
    const TrackGroup& group = kTrackGroups.at(TrackDifficulty(track));
    const double progress = std::clamp(static_cast<double>(level) / G::LEVELS_MAXIMUM, 0.0, 1.0);
    return {group.topics.at(track % kTracksPerGroup),
            group.firstHeight + (group.lastHeight - group.firstHeight) * progress};
}

GamePlan PlanQuestionSet(std::uint32_t questionSetId, Dice& dice) {
    // Id 300 gives style 2. Id 0 is kept out, since 0 / 100 - 1 would wrap around in unsigned
    // arithmetic.
    if (questionSetId % 100 == 0 && questionSetId >= 100 && questionSetId <= 100 * kStyleCount) {
        return PlanGame({MixedWholeNumbers, HeightOf(TID::DIFFICULTY_MEDIUM)},
                        {.style = static_cast<Style>(questionSetId / 100 - 1)});
    }
    const std::uint32_t rung = questionSetId % kRungCount;
    const std::uint32_t lap = questionSetId / kRungCount;
    // Each time a topic comes round again, its rungs have moved on by one style.
    Form form{.style = static_cast<Style>((rung + lap) % kStyleCount)};
    // True or False keeps the default form; for the other styles the dice decide, so one id can
    // give different forms.
    if (form.style != Style::TrueOrFalse) {
        form.orientation = dice.Chance(0.5) ? Orientation::AnswersOnTop : form.orientation;
        form.fillIn = dice.Chance(0.5);
    }
    return PlanGame({static_cast<Topic>(lap % kTopicCount), static_cast<double>(rung)}, form);
}

}  // namespace quorvex::server
