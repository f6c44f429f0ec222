#pragma once

#include <optional>

#include "server/questions/game_plan.h"

// What the trainings, the level tracks and the developers' question sets ask about.
namespace quorvex::server {

inline constexpr int kTrainingCount = 8;
inline constexpr int kDifficultyCount = 4;
inline constexpr int kTrackCount = 12;

/// A training id names one training at one difficulty.
constexpr int TrainingId(int training, int difficulty) {
    return 1000 + training * 100 + difficulty;
}

/// Nothing unless the id is one of the trainings that players see.
std::optional<Syllabus> TrainingSyllabus(int trainingId);
/// Nothing unless the id is one of the developers' extra trainings, 10000 to 11103.
std::optional<Syllabus> ExtraTrainingSyllabus(int trainingId);

/// One of the `TID::DIFFICULTY_` values.
int TrackDifficulty(int track);
/// Tracks and levels count from 0.
Syllabus LevelSyllabus(int track, int level);

/// Ids 100, 200, 300 and 400 give the four styles. Any 200 ids in a row go through every topic,
/// rung and style.
GamePlan PlanQuestionSet(std::uint32_t questionSetId, Dice& dice);

}  // namespace quorvex::server
