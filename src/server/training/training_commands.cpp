/*
 * Serves a player's trainings: play counts, pages of scores, resets and new games.
 * AddTrainingCommands ties the handlers to their command ids and gives the game desk Record as the
 * way back for results. A game starts in CreateGame, which leaves the training id in a note;
 * Record later reads that note and writes the play and score to the store, from which the other
 * handlers answer. Handlers read request fields in a fixed order, so moving a read changes what
 * the later ones get.
 */
#include "server/training/training_commands.h"

#include <algorithm>

#include "protocol/byte_order.h"
#include "protocol/command_ids.h"
#include "protocol/constants.h"
#include "server/command/context.h"
#include "server/games/game_desk.h"
#include "server/questions/curriculum.h"
#include "server/training/training_store.h"

namespace quorvex::server {
namespace {

// CreateGame and AddTrainingCommands must both use this same pair, as it links a created game to
// Record.
constexpr GameRoute kRoute{CID::TRAINING_GQ_GET, CID::TRAINING_GQ_UPLOAD};

/// A page of scores is named by the number of its first one.
constexpr int kPageSize = G::DB_TRAINING_SCORES_IPP;
/// A bar's points and its number correct share sixteen bits.
constexpr int kPointBits = 11;
// WritePage sends the seconds as a single byte; without this cap, 300 seconds would go out as 44.
constexpr int kMostSeconds = 255;

int ReadTraining(Request& request) {
    const int training = request.data.U8();
    Require(training < kTrainingCount, "the number of a training");
    return training;
}

int ReadTrainingId(Request& request) {
    const int trainingId = request.data.U32();
    Require(TrainingSyllabus(trainingId).has_value(), "a training id");
    return trainingId;
}

/// The two flags with which a request can ask for a reset before it is answered.
struct ResetFlags {
    // Members are initialized in the order of their declaration, not of this list, so swapping
    // `one` and `all` below would swap the flags as they are read.
    explicit ResetFlags(Request& request) : one(request.data.MB()), all(request.data.MB()) {}

    bool Any() const { return one || all; }

    bool one;
    bool all;
};

// Takes one off the count so that a full last page isn't followed by an empty one. Were the page
// size 10, 20 scores would give 10, 21 would give 20, and none would give 0.
int LastPage(int scoreCount) {
    return std::max(0, scoreCount - 1) / kPageSize * kPageSize;
}

int PageBefore(int page) {
    return std::max(0, page - kPageSize);
}

class TrainingCommands {
public:
    explicit TrainingCommands(Context& context)
        : context_(context), desk_(context.Use<GameDesk>()), store_(context.Use<TrainingStore>()) {}

    int PlayCountAll(Request& request) {
        Bytes totals;
        // Adds up the difficulties of each training and appends three bytes for it, so a
        // training's place in the reply is its number.
        for (int training = 0; training < kTrainingCount; ++training) {
            int total = 0;
            for (const int count : PlayCounts(request.player, training)) {
                total += count;
            }
            totals.insert(totals.end(), {cNC::U32B_3B_Byte0(total), cNC::U32B_3B_Byte1(total),
                                         cNC::U32B_3B_Byte2(total)});
        }
        request.reply.Binary(totals);
        return RC::OKAY;
    }

    int PlayCountItem(Request& request) {
        const int training = ReadTraining(request);
        // The flags are read in every request, but the ids after them only when one is set. The
        // reset comes before the counts are read, so the reply shows its effect.
        if (const ResetFlags flags(request); flags.Any()) {
            const int trainingId = ReadTrainingId(request);
            // Relies on the ids of one training being consecutive by difficulty; the upper bound
            // is the first id past them.
            Require(trainingId >= TrainingId(training, 0) &&
                        trainingId < TrainingId(training, kDifficultyCount),
                    "a training id of that training");
            // The packed id says the same again.
            request.data.U32();
            Reset(request.player, trainingId, flags);
        }
        request.reply.Binary(PlayCounts(request.player, training));
        return RC::OKAY;
    }

    int ScoresEnd(Request& request) {
        const int trainingId = ReadTrainingId(request);
        if (const ResetFlags flags(request); flags.Any()) {
            // The training's number says nothing more about what to reset.
            ReadTraining(request);
            Reset(request.player, trainingId, flags);
        }
        // Counted after a reset, so that the total and the page numbers fit what is left.
        const int total = store_.ScoreCount(request.player, trainingId);
        request.reply.U32(PageBefore(LastPage(total))).U16(total);
        WritePage(request, trainingId, LastPage(total));
        return RC::OKAY;
    }

    int ScoresPage(Request& request) {
        const int trainingId = ReadTrainingId(request);
        const int total = store_.ScoreCount(request.player, trainingId);
        // The page asked for may have been reset on another device.
        const int page = std::clamp(request.data.U32(), 0, LastPage(total));
        // The neighbours stop at both ends, where a page names itself. Were the page size 10, with
        // 25 scores, page 10 would give 0 and 20, and page 20 would give 10 and 20.
        request.reply.U32(PageBefore(page)).U32(std::min(page + kPageSize, LastPage(total)));
        request.reply.U16(total);
        WritePage(request, trainingId, page);
        return RC::OKAY;
    }

    int CreateGame(Request& request) {
        const int trainingId = request.data.U32();
        // The packed id says the same again.
        request.data.U32();
        std::optional<Syllabus> syllabus = TrainingSyllabus(trainingId);
        // The extra ids are tried only when the ordinary lookup finds nothing and the server runs
        // in developer mode.
        if (!syllabus && context_.Developer()) {
            syllabus = ExtraTrainingSyllabus(trainingId);
        }
        Require(syllabus.has_value(), "a training id");

        Dice dice = desk_.FreshDice();
        const GamePlan plan = PlanGame(*syllabus, dice);
        // A flag that the game reads and does not use.
        request.reply.MB(false);
        // The note's layout must match what Record reads: one U32 with the training id.
        return desk_.Create(request, kRoute, plan, dice,
                            {.note = ElementWriter().U32(trainingId).Close()});
    }

    int Record(const GameResult& result, ElementReader& note) {
        const int trainingId = note.U32();
        // A game with no score isn't counted as played, yet its result is still listed among the
        // scores.
        if (result.score > 0) {
            store_.CountPlay(result.player, trainingId);
        }
        // Both divisions drop the remainder, so 2999 milliseconds are kept as 2 seconds.
        store_.AddScore(result.player, trainingId,
                        {.points = result.score / kScoreUnitsPerPoint,
                         .correctCount = result.correctCount,
                         .seconds = std::min(result.milliseconds / 1000, kMostSeconds)});
        return RC::OKAY;
    }

private:
    /// One byte per difficulty.
    Bytes PlayCounts(PlayerId player, int training) {
        Bytes counts;
        for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
            const int count = store_.PlayCount(player, TrainingId(training, difficulty));
            counts.push_back(static_cast<std::uint8_t>(count));
        }
        return counts;
    }

    /// Reset clears the one training id on view; Reset All every training.
    void Reset(PlayerId player, int trainingId, ResetFlags flags) {
        // `all` wins if both flags are set, and the training id is then ignored. Both ends of the
        // range are included, hence the last difficulty of the last training here and the same id
        // twice below.
        if (flags.all) {
            store_.Reset(player, TrainingId(0, 0),
                         TrainingId(kTrainingCount - 1, kDifficultyCount - 1));
        } else {
            store_.Reset(player, trainingId, trainingId);
        }
    }

    void WritePage(Request& request, int trainingId, int page) {
        const std::vector<TrainingScore> scores =
            store_.Scores(request.player, trainingId, page, kPageSize);
        Bytes items;
        for (const TrainingScore& score : scores) {
            // The shift binds before the `|`: 1200 points with 7 correct give 7 * 2048 + 1200 =
            // 15536. Points must stay below 2048, or they would run into the number correct.
            const int packed = score.points | score.correctCount << kPointBits;
            items.insert(items.end(), {cNC::U16B_Byte0(packed), cNC::U16B_Byte1(packed),
                                       static_cast<std::uint8_t>(score.seconds)});
        }
        // The number of scores goes ahead of their three-byte items, since a last page may be
        // short or empty.
        request.reply.U16(std::ssize(scores)).Binary(items);
    }

    Context& context_;
    GameDesk& desk_;
    TrainingStore& store_;
};

}  // namespace

void AddTrainingCommands(Context& context) {
    context.Add(CID::TRAINING_PLAY_COUNT_ALL, Access::Player, &TrainingCommands::PlayCountAll);
    context.Add(CID::TRAINING_PLAY_COUNT_ITEM, Access::Player, &TrainingCommands::PlayCountItem);
    context.Add(CID::TRAINING_SCORES_END, Access::Player, &TrainingCommands::ScoresEnd);
    context.Add(CID::TRAINING_SCORES_PAGE, Access::Player, &TrainingCommands::ScoresPage);
    context.Add(CID::TRAINING_GQ_CREATE, Access::Player, &TrainingCommands::CreateGame);
    // The route keeps a plain pointer to the TrainingCommands object, which must therefore live as
    // long as results can arrive.
    context.Use<GameDesk>().AddRoute(
        kRoute, std::bind_front(&TrainingCommands::Record, &context.Use<TrainingCommands>()));
}

}  // namespace quorvex::server
