/*
 * Serves the pages and games of the level tracks and keeps each player's climb up to date. A game
 * makes a round trip: CreateGame picks the level from the stored progress and puts track and level
 * into the game's note, and the game desk later hands that note with the result to Record. Record
 * is the only place here that moves progress on; Track can wipe it. Nothing is cached in between,
 * so each request starts from what LevelStore holds.
 */
#include "server/levels/level_commands.h"

#include <algorithm>

#include "protocol/command_ids.h"
#include "protocol/constants.h"
#include "server/command/context.h"
#include "server/games/game_desk.h"
#include "server/levels/level_store.h"
#include "server/levels/required_score.h"
#include "server/questions/curriculum.h"

namespace quorvex::server {
namespace {

constexpr GameRoute kRoute{CID::QX_LEVELS_GQ_GET, CID::QX_LEVELS_GQ_UPLOAD};

/// Attempts travel in sixteen bits.
constexpr int kMostAttempts = 65'535;

Climber ReadClimber(Request& request) {
    const int track = request.data.U8();
    // An unsigned byte cannot be negative, so the upper bound is the only one to check.
    Require(track < kTrackCount, "the number of a track");
    return {request.player, track};
}

/// Two bits a track, the low bits first.
Bytes PackedDifficulties() {
    // Rounded up to whole bytes, so five tracks take two. Track 5 lands in byte 1, shifted by 2
    // bits; a difficulty above 3 would spill into the next track's bits.
    Bytes packed((kTrackCount + 3) / 4);
    for (int track = 0; track < kTrackCount; ++track) {
        packed.at(track / 4) |= TrackDifficulty(track) << (2 * (track % 4));
    }
    return packed;
}

/// A finished track goes on showing its last level.
int LevelInPlay(Progress progress) {
    // Passing the last level stores one more than the maximum, for which there is no level to play
    // or show.
    return std::min(progress.level, G::LEVELS_MAXIMUM);
}

class LevelCommands {
public:
    explicit LevelCommands(Context& context)
        : desk_(context.Use<GameDesk>()), store_(context.Use<LevelStore>()) {}

    int List(Request& request) {
        std::vector<std::pair<int, int>> played;
        for (int track = 0; track < kTrackCount; ++track) {
            // A track without a row, not yet attempted or reset since, is left out of the list.
            if (const auto progress = store_.FindProgress({request.player, track})) {
                played.emplace_back(track, progress->level);
            }
        }
        request.reply.U8(kTrackCount).Binary(PackedDifficulties()).U8(std::ssize(played));
        for (const auto& [track, level] : played) {
            request.reply.U8(track).U8(level);
        }
        return RC::OKAY;
    }

    int Track(Request& request) {
        const Climber climber = ReadClimber(request);
        // The reset comes before any reading, so that the reply already shows the emptied track.
        if (request.data.MB()) {
            store_.Reset(climber);
        }
        ElementWriter& reply = request.reply;
        const std::vector<LevelAttempt> attempts = store_.LatestAttempts(climber);
        reply.U8(std::ssize(attempts));
        for (const LevelAttempt& attempt : attempts) {
            reply.U8(attempt.level).U32(attempt.requiredScore).U32(attempt.score);
        }
        const std::vector<CompletedLevel> completions = store_.LatestCompletions(climber);
        reply.U8(std::ssize(completions));
        for (const CompletedLevel& completed : completions) {
            reply.U8(completed.level).U16(completed.attempts);
        }
        WriteCurrentLevel(reply, climber);
        // These carry no count of their own: they follow the order and number of the completions
        // above.
        for (const CompletedLevel& completed : completions) {
            WriteFinishers(reply, climber.track, completed.level);
        }
        return RC::OKAY;
    }

    int CreateGame(Request& request) {
        const Climber climber = ReadClimber(request);
        // The level that the sender believes to be next may have been passed on another device.
        request.data.U8();
        const int level = LevelInPlay(ProgressOf(climber));
        Dice dice = desk_.FreshDice();
        const GamePlan plan = PlanGame(LevelSyllabus(climber.track, level), dice);
        // Record reads the note back in this order and these widths, so both must change together.
        return desk_.Create(request, kRoute, plan, dice,
                            {.note = ElementWriter().U8(climber.track).U16(level).Close()});
    }

    int Record(const GameResult& result, ElementReader& note) {
        const Climber climber{result.player, note.U8()};
        const int level = note.U16();
        const Progress progress = ProgressOf(climber);
        // This also holds for games on a finished track: their note has the maximum, but the
        // progress is one above it.
        if (progress.level != level) {
            // The level has been passed or reset meanwhile: the game is marked, but does not count.
            return RC::OKAY;
        }
        // Worked out when the game is marked, from the failures before it. With 4 failures the
        // fifth attempt still needs the full score; if it fails too, 5 are stored and the next one
        // needs 98 %.
        const int requiredScore = RequiredScore(level, progress.failedAttempts);
        const int attempts = std::min(progress.failedAttempts + 1, kMostAttempts);
        store_.AddAttempt(climber, {level, requiredScore, result.score});
        if (result.score >= requiredScore) {
            store_.AddCompletion(climber, {level, attempts});
            // The failures start again from 0, so the new level asks for its full score.
            store_.SetProgress(climber, {.level = level + 1});
        } else {
            store_.SetProgress(climber, {.level = level, .failedAttempts = attempts});
        }
        return RC::OKAY;
    }

private:
    Progress ProgressOf(Climber climber) {
        // Without a row the climber stands at level 0 with no failures.
        return store_.FindProgress(climber).value_or(Progress());
    }

    void WriteCurrentLevel(ElementWriter& reply, Climber climber) {
        const Progress progress = ProgressOf(climber);
        const int level = LevelInPlay(progress);
        const int failed = progress.failedAttempts;
        // Runs from 5 down to 1 and is never 0: 7 failures give 3, and the second score is then
        // the one for 10 failures.
        const int untilDrop = kAttemptsPerDrop - failed % kAttemptsPerDrop;
        reply.U8(progress.level).U16(failed).U32(RequiredScore(level, failed));
        reply.U32(RequiredScore(level, failed + untilDrop)).U8(untilDrop);
        WriteFinishers(reply, climber.track, level);
    }

    void WriteFinishers(ElementWriter& reply, int track, int level) {
        const Finishers finishers = store_.FinishersOf(track, level);
        reply.U16(finishers.averageAttempts).U32(finishers.count);
    }

    GameDesk& desk_;
    LevelStore& store_;
};

}  // namespace

void AddLevelCommands(Context& context) {
    context.Add(CID::QX_LEVELS_LIST, Access::Player, &LevelCommands::List);
    context.Add(CID::QX_LEVELS_LID, Access::Player, &LevelCommands::Track);
    context.Add(CID::QX_LEVELS_GQ_CREATE, Access::Player, &LevelCommands::CreateGame);
    // The route holds a plain pointer to the LevelCommands object, which must therefore outlive
    // it.
    context.Use<GameDesk>().AddRoute(
        kRoute, std::bind_front(&LevelCommands::Record, &context.Use<LevelCommands>()));
}

}  // namespace quorvex::server
