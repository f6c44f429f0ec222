#pragma once

#include <vector>

#include "server/command/command.h"

namespace quorvex::server {

class Context;
class Database;

/// One bar of a training's graph.
struct TrainingScore {
    /// Whole points.
    int points = 0;
    int correctCount = 0;
    int seconds = 0;
};

/// Every player's play counts and scores by training id: the tables `training_plays` and
/// `training_scores`.
class TrainingStore {
public:
    /// Neither a count nor a list of scores grows beyond this.
    static constexpr int kLimit = 250;

    explicit TrainingStore(Context& context);

    void CountPlay(PlayerId player, int trainingId);
    int PlayCount(PlayerId player, int trainingId);

    void AddScore(PlayerId player, int trainingId, const TrainingScore& score);
    int ScoreCount(PlayerId player, int trainingId);
    /// At most `count` scores from number `first` on, the oldest being number 0.
    std::vector<TrainingScore> Scores(PlayerId player, int trainingId, int first, int count);

    /// Forgets the counts and scores of these training ids and of all between them.
    void Reset(PlayerId player, int firstTrainingId, int lastTrainingId);

private:
    Database& database_;
};

}  // namespace quorvex::server
