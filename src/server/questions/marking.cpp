/*
 * Marks a player's answer string and scores the result. A key comes from a fresh game or from
 * stored bytes, and both ways end in the private constructor. Marking cuts the string into steps
 * of equal length and finds the choice whose written form matches, so one function defines the
 * format for writing and reading alike. The two time and score functions work without a key.
 */
#include "server/questions/marking.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

#include "protocol/type_ids.h"

namespace quorvex::server {
namespace {

// Being 64 bits wide, it makes the product in `Score` 64 bits wide too: 9,990,000 x 100,000 would
// not fit an int.
constexpr std::int64_t kTopScore = 999 * kScoreUnitsPerPoint;
constexpr int kMillisecondsToNoSpeed = 100'000;
/// A stored key: style, orientation, fill-in flag and choice count, then one byte per question.
constexpr std::size_t kKeyHeaderLength = 4;
constexpr int kMostChoices = 26;

// Either side of a board may hold the several tiles, so the larger one counts. Throws for a game
// without boards.
int ChoiceCount(const Game& game) {
    if (game.form.style == Style::TrueOrFalse) {
        return 2;
    }
    const Board& board = game.boards.at(0);
    return static_cast<int>(std::max(board.questions.size(), board.answers.size()));
}

}  // namespace

int Score(int correctCount, int questionCount, int milliseconds) {
    if (correctCount <= 0) {
        return 0;
    }
    const int spare = kMillisecondsToNoSpeed - std::clamp(milliseconds, 0, kMillisecondsToNoSpeed);
    // Rounds down. With 8 of 10 right after 25,000 ms, `spare` is 75,000 and the score 9,990,000 x
    // 875,000 / 1,100,000 = 7,946,590 units, about 794.66 points.
    return static_cast<int>(kTopScore * (correctCount * kMillisecondsToNoSpeed + spare) /
                            ((questionCount + 1) * kMillisecondsToNoSpeed));
}

int ScoredMilliseconds(int ownMilliseconds, std::chrono::milliseconds sinceFetch,
                       std::chrono::milliseconds notRunning) {
    // Fetched 30 s ago with no downtime, a game cannot be scored below 28,000 ms: its own 20,000
    // becomes 28,000, its own 29,000 stays.
    const std::int64_t earliest = (sinceFetch - kNetworkAllowance - notRunning).count();
    if (ownMilliseconds >= earliest) {
        return ownMilliseconds;
    }
    // A game left open for more than about 24 days would overflow an int.
    return static_cast<int>(std::min<std::int64_t>(earliest, std::numeric_limits<int>::max()));
}

AnswerKey::AnswerKey(const Game& game) : AnswerKey(game.form, game.solution, ChoiceCount(game)) {}

AnswerKey::AnswerKey(Form form, std::vector<int> solution, int choiceCount)
    : form_(form), solution_(std::move(solution)), choiceCount_(choiceCount) {}

AnswerKey AnswerKey::FromStored(ByteView bytes) {
    if (bytes.size() < kKeyHeaderLength) {
        throw std::runtime_error("an answer key too short to read");
    }
    const Form form{.style = static_cast<Style>(bytes[0]),
                    .orientation = static_cast<Orientation>(bytes[1]),
                    .fillIn = bytes[2] != 0};
    const int choiceCount = bytes[3];
    const std::vector<int> solution(bytes.begin() + kKeyHeaderLength, bytes.end());
    // With at most 26 choices the letters of a slot board end at Z. Each stored choice must lie
    // below the choice count, or `ChoiceOf` could never return it.
    const bool valid =
        bytes[0] <= TID::QX_GAME_TRUE_OR_FALSE && bytes[1] <= TID::TOP_BOTTOM_ANSWERS_TOP &&
        bytes[2] <= 1 && choiceCount > 0 && choiceCount <= kMostChoices &&
        std::ranges::all_of(solution, [&](int choice) { return choice < choiceCount; });
    if (!valid) {
        throw std::runtime_error("an answer key that no game has");
    }
    return AnswerKey(form, solution, choiceCount);
}

// The order must match the indexes in `FromStored`.
Bytes AnswerKey::Stored() const {
    Bytes bytes;
    bytes.reserve(kKeyHeaderLength + solution_.size());
    for (const int value : {static_cast<int>(form_.style), static_cast<int>(form_.orientation),
                            static_cast<int>(form_.fillIn), choiceCount_}) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    for (const int choice : solution_) {
        bytes.push_back(static_cast<std::uint8_t>(choice));
    }
    return bytes;
}

std::string AnswerKey::AnswerString() const {
    std::string answers;
    for (int question = 0; question < QuestionCount(); ++question) {
        answers += Step(question, solution_[question]);
    }
    return answers;
}

// With the Click and Match solution {1, 0}, "ABBA" is all right, "AABB" gives two wrong marks, and
// "ABBB" gives nothing because tile B is used twice.
std::optional<std::vector<bool>> AnswerKey::Mark(std::string_view answers) const {
    const std::size_t stepLength = Step(0, 0).size();
    if (answers.size() != stepLength * solution_.size()) {
        return std::nullopt;
    }
    std::vector<bool> marks;
    std::set<int> used;
    for (int question = 0; question < QuestionCount(); ++question) {
        const std::optional<int> choice =
            ChoiceOf(question, answers.substr(question * stepLength, stepLength));
        // A tile of a slot board disappears once it is chosen.
        if (!choice || (form_.IsSlotBoard() && !used.insert(*choice).second)) {
            return std::nullopt;
        }
        marks.push_back(*choice == solution_[question]);
    }
    return marks;
}

// Choice 0 for question 2 is "CA" in Click and Match, "A" in Multiple Click and "0" in the other
// styles.
std::string AnswerKey::Step(int question, int choice) const {
    const auto chosen = static_cast<char>((form_.IsSlotBoard() ? 'A' : '0') + choice);
    if (form_.style == Style::ClickAndMatch) {
        return {static_cast<char>('A' + question), chosen};
    }
    return {chosen};
}

// The whole step is compared, so in Click and Match a step with another question's letter finds
// nothing: steps must come in question order.
std::optional<int> AnswerKey::ChoiceOf(int question, std::string_view step) const {
    for (int choice = 0; choice < choiceCount_; ++choice) {
        if (Step(question, choice) == step) {
            return choice;
        }
    }
    return std::nullopt;
}

}  // namespace quorvex::server
