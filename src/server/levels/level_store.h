#pragma once

#include <optional>
#include <vector>

#include "server/command/command.h"

namespace quorvex::server {

class Context;
class Database;

/// One player on one track.
struct Climber {
    PlayerId player = 0;
    int track = 0;
};

struct Progress {
    /// One more than the highest level once the track is finished.
    int level = 0;
    int failedAttempts = 0;
};

struct LevelAttempt {
    int level = 0;
    int requiredScore = 0;
    int score = 0;
};

struct CompletedLevel {
    int level = 0;
    int attempts = 0;
};

/// Everybody who has completed a level.
struct Finishers {
    int count = 0;
    /// Rounded; 0 if there are none.
    int averageAttempts = 0;
};

/// Every player's way up the level tracks: the tables `level_progress`, `level_attempts` and
/// `level_completions`.
class LevelStore {
public:
    /// As many rows as the panels of a track's page show.
    static constexpr int kListLength = 9;

    explicit LevelStore(Context& context);

    /// Nothing before the first attempt.
    std::optional<Progress> FindProgress(Climber climber);
    void SetProgress(Climber climber, Progress progress);

    void AddAttempt(Climber climber, LevelAttempt attempt);
    void AddCompletion(Climber climber, CompletedLevel completed);
    // The newest first.
    std::vector<LevelAttempt> LatestAttempts(Climber climber);
    std::vector<CompletedLevel> LatestCompletions(Climber climber);

    Finishers FinishersOf(int track, int level);

    void Reset(Climber climber);

private:
    Database& database_;
};

}  // namespace quorvex::server
