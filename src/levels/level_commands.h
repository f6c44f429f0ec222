#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "foundation/fault.h"

// Tracks and levels count from 0, and scores are in ten-thousandths.
namespace quorvex {

/// What the list of tracks says of one of them.
struct TrackSummary {
    int nLID = 0;
    int nDifficulty = 0;
    /// Nothing if the player has not played it.
    std::optional<int> nLevel{};
};

/// One game that the player has played on a track.
struct LevelAttempt {
    int nLevel = 0;
    int nRequired = 0;
    int nScore = 0;
};

/// Everybody who has completed a level: the attempts that they needed on average, and their number.
struct LevelFinishers {
    int nAverage = 0;
    int nPlayers = 0;
};

/// A level that the player has passed.
struct CompletedLevel {
    int nLevel = 0;
    int nAttempts = 0;
    LevelFinishers finishers{};
};

/// The level that the player has to pass next.
struct CurrentLevel {
    /// Above `G::LEVELS_MAXIMUM` once the track is finished.
    int nLevel = 0;
    int nAttempts = 0;
    int nRequired = 0;
    /// The lower score that will do after `nRequired_Drop_Attempts` more attempts.
    int nRequired_Drop = 0;
    int nRequired_Drop_Attempts = 0;
    LevelFinishers finishers{};
};

/// The player's standing on one track.
struct TrackProgress {
    std::vector<LevelAttempt> attempts;
    std::vector<CompletedLevel> completed;
    CurrentLevel current;
};

/// Fetches the list of tracks, keeps it, and serves it in pages that count from 0.
namespace cSC_Levels_List {

/// Without a server call it calls back at once, from the last reply. A page that no longer exists
/// is served as the last one that does.
void Go(std::function<void(int nPage, int nPages, std::span<const TrackSummary>)> cbApp, int nPage,
        bool bServerCall);

}  // namespace cSC_Levels_List

/// Fetches the player's standing on a track, after wiping it if asked to.
namespace cSC_Levels_LID {

void Go(std::function<void(const TrackProgress&)> cbApp, int nLID, bool bReset);

}  // namespace cSC_Levels_LID

/// Has the server create the game of a level, which becomes the current game.
namespace cSC_QX_Levels_GQ_Create {

void Go(Callback cbApp, int nLID, int nLevel);

}  // namespace cSC_QX_Levels_GQ_Create

}  // namespace quorvex
