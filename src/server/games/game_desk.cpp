#include "server/games/game_desk.h"

#include <algorithm>

#include "server/command/context.h"
#include "server/games/downtime.h"
#include "server/games/receipt_store.h"
#include "server/questions/game_maker.h"
#include "server/questions/question_block.h"
#include "server/questions/records.h"

namespace quorvex::server {
namespace {

constexpr std::size_t kGameIdLength = 11;
/// A child may leave the instructions on the screen for a long while.
constexpr std::chrono::hours kGameLifetime{12};
constexpr int kMostGames = 5000;
/// More than one, since an account may be in use on several devices.
constexpr int kMostGamesPerPlayer = 8;
constexpr std::chrono::minutes kSweepInterval{1};
/// Stands before and after the warm-up sample. The game does not look at its value.
constexpr int kWarmUpMarker = 0;

/// Where each column stands in the rows of `SelectGames`.
enum GameColumn : std::size_t {
    kTokenColumn,
    kGameIdColumn,
    kPlayerColumn,
    kRouteColumn,
    kStyleColumn,
    kOrientationColumn,
    kQuestionBlockColumn,
    kAnswerKeyColumn,
    kNoteColumn,
    kOnceColumn,
    kClockStartedColumn,
    kAwayColumn,
};

/// Whole games, which `GameDesk::ReadGame` reads, of the rows that meet the condition.
std::string SelectGames(std::string_view condition) {
    return "SELECT token, game_id, player, route, style, orientation, question_block, answer_key, "
           "note, once, clock_started, away FROM open_games WHERE " +
           std::string(condition);
}

// The statements on `open_games`, each with its parameters in order. A game has not expired while
// it is younger than its lifetime, or while its clock runs: that one waits to be settled.

/// Player, game id, token, route, the oldest time of creation that has not expired.
const std::string kGameByTicket = SelectGames(
    "player = ? AND game_id = ? AND token = ? AND route = ? AND "
    "(created >= ? OR clock_started IS NOT NULL)");
/// Player, note, route, the oldest time of creation that has not expired.
const std::string kOnceGameByNote = SelectGames(
    "player = ? AND note = ? AND once AND route = ? AND "
    "(created >= ? OR clock_started IS NOT NULL)");
const std::string kStartedGames = SelectGames("clock_started IS NOT NULL");
/// Player, note, route.
constexpr const char* kTryUnderWay =
    "SELECT 1 FROM open_games WHERE player = ? AND note = ? AND once AND route = ? AND "
    "clock_started IS NOT NULL";
constexpr const char* kInsertGame =
    "INSERT INTO open_games (player, game_id, token, route, created, style, orientation, "
    "question_block, answer_key, note, once) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
/// When, player, game id.
constexpr const char* kStartClock =
    "UPDATE open_games SET clock_started = ? WHERE player = ? AND game_id = ?";
/// Player, game id, when its clock started.
constexpr const char* kGiveBack =
    "UPDATE open_games SET clock_started = NULL, away_since = NULL, away = 0 "
    "WHERE player = ? AND game_id = ? AND clock_started = ?";
/// Player, game id.
constexpr const char* kCloseGame = "DELETE FROM open_games WHERE player = ? AND game_id = ?";
constexpr const char* kLastClockStarted = "SELECT MAX(clock_started) FROM open_games";

// A game whose clock ran across a stop of the server waits for its player to reach the server
// again: until then its player's time is not the child's. `away_since` is the start after which
// the player has not been heard from, and `away` the milliseconds that its spells away added up to.

/// The start.
constexpr const char* kAwaitPlayers =
    "UPDATE open_games SET away_since = ? WHERE clock_started IS NOT NULL AND away_since IS NULL";
constexpr const char* kAwaitedPlayers =
    "SELECT DISTINCT player FROM open_games WHERE away_since IS NOT NULL";
/// Player.
constexpr const char* kAwaitedGames =
    "SELECT game_id, away_since FROM open_games WHERE player = ? AND away_since IS NOT NULL";
/// Milliseconds, player, game id.
constexpr const char* kBackFromAway =
    "UPDATE open_games SET away = away + ?, away_since = NULL WHERE player = ? AND game_id = ?";

// A player's one try leaves a trace in `closed_tries` when its game is closed, by its upload or
// once its time has run out, so that a fetch of it is told from one of a game that was never handed
// out, whichever command closed it.

/// Player, game id, when.
constexpr const char* kAddClosedTry = "REPLACE INTO closed_tries VALUES (?, ?, ?)";
/// Player, game id.
constexpr const char* kFindClosedTry =
    "SELECT 1 FROM closed_tries WHERE player = ? AND game_id = ?";
/// The oldest time of closing that is remembered.
constexpr const char* kForgetClosedTries = "DELETE FROM closed_tries WHERE closed < ?";

// A game whose clock runs never makes room for another: it would come back as a fresh one.

/// Player.
constexpr const char* kCountEvictableOfPlayer =
    "SELECT COUNT(*) FROM open_games WHERE player = ? AND clock_started IS NULL";
/// Player.
constexpr const char* kEvictOldestOfPlayer =
    "DELETE FROM open_games WHERE (player, game_id) IN (SELECT player, game_id FROM open_games "
    "WHERE player = ? AND clock_started IS NULL ORDER BY created LIMIT 1)";
/// The oldest time of creation that has not expired.
constexpr const char* kEvictExpired =
    "DELETE FROM open_games WHERE clock_started IS NULL AND created < ?";
constexpr const char* kCountEvictable =
    "SELECT COUNT(*) FROM open_games WHERE clock_started IS NULL";
/// How many.
constexpr const char* kEvictOldest =
    "DELETE FROM open_games WHERE (player, game_id) IN (SELECT player, game_id FROM open_games "
    "WHERE clock_started IS NULL ORDER BY created LIMIT ?)";

Bytes AnswersBlock(const AnswerKey& key) {
    return ElementWriter().U8(key.QuestionCount()).MyString(key.AnswerString()).Close();
}

/// One byte per question: 1 for right, 0 for wrong.
Bytes Mark(const AnswerKey& key, ByteView answersBlock) {
    ElementReader answers = StrictReader(answersBlock);
    Require(answers.U8() == key.QuestionCount(), "the game's question count");
    const std::optional<std::vector<bool>> marks = key.Mark(answers.MyString());
    answers.Finished();
    Require(marks.has_value(), "an answer string that the game's board can produce");
    return {marks->begin(), marks->end()};
}

int CorrectCount(const Bytes& marks) {
    return static_cast<int>(std::ranges::count(marks, 1));
}

int Answer(Request& request, const Receipt& receipt) {
    request.reply.U8(CorrectCount(receipt.marks)).S3B(receipt.score).BE(receipt.rightAnswers);
    request.reply.U8(std::ssize(receipt.marks)).Binary(receipt.marks);
    return RC::OKAY;
}

}  // namespace

GameDesk::GameDesk(Context& context)
    : context_(context),
      receipts_(context.Use<ReceiptStore>()),
      downtime_(context.Use<Downtime>()) {
    context_.Data().Migrate("open_games", {R"(
        CREATE TABLE open_games (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            game_id BLOB NOT NULL,
            token INTEGER NOT NULL,
            route INTEGER NOT NULL,
            created INTEGER NOT NULL,
            once INTEGER NOT NULL,
            clock_started INTEGER,
            style INTEGER NOT NULL,
            orientation INTEGER NOT NULL,
            note BLOB NOT NULL,
            answer_key BLOB NOT NULL,
            question_block BLOB NOT NULL,
            PRIMARY KEY (player, game_id)
        ) WITHOUT ROWID;)",
                                           R"(
        CREATE TABLE closed_tries (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            game_id BLOB NOT NULL,
            closed INTEGER NOT NULL,
            PRIMARY KEY (player, game_id)
        ) WITHOUT ROWID;
        CREATE INDEX closed_tries_by_age ON closed_tries (closed))",
                                           R"(
        ALTER TABLE open_games ADD COLUMN away_since INTEGER;
        ALTER TABLE open_games ADD COLUMN away INTEGER NOT NULL DEFAULT 0;)"});
    // A game fetched before a restart may still be in play.
    if (const std::optional<Row> last = context_.Data().First(kLastClockStarted);
        last && !last->IsNull(0)) {
        downtime_.NoteUntil(UploadDue(last->When(0)));
    }
    context_.Data().Run(kAwaitPlayers, {context_.Now()});
    for (const Row& row : context_.Data().All(kAwaitedPlayers)) {
        awaited_.insert(row.Long(0));
    }
}

void GameDesk::HeardFrom(PlayerId player) {
    if (!awaited_.contains(player)) {
        return;
    }
    Database& data = context_.Data();
    for (const Row& row : data.All(kAwaitedGames, {player})) {
        const Time awaySince = row.When(1);
        // The stops in between count already.
        const auto away = context_.Now() - awaySince - downtime_.Since(awaySince);
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(away);
        data.Run(kBackFromAway,
                 {std::max<std::int64_t>(milliseconds.count(), 0), player, row.Blob(0)});
    }
    awaited_.erase(player);
    data.OnUndo([this, player] { awaited_.insert(player); });
}

void GameDesk::AddRoute(GameRoute route, ResultHandler onResult, TryHandler onTry) {
    modes_.insert_or_assign(route.fetchId, Mode{std::move(onResult), std::move(onTry)});
    context_.Add(route.fetchId, Access::Player, std::bind_front(&GameDesk::Fetch, this, route));
    context_.Add(route.uploadId, Access::Player, std::bind_front(&GameDesk::Upload, this, route));
}

Dice GameDesk::FreshDice() const {
    return Dice(context_.Random().Seed());
}

int GameDesk::Create(Request& request, GameRoute route, const GamePlan& plan, Dice& dice,
                     const GameTerms& terms) {
    const OpenGame held = Hold(request.player, route, plan, dice, terms);
    const int style = static_cast<int>(held.form.style);
    const int questionCount = AnswerKey::FromStored(held.key).QuestionCount();
    request.reply.U8(questionCount).U16(style).U8(held.ticket.token).Binary(held.ticket.id);
    request.reply.U32(kWarmUpMarker).U16(style).U8(static_cast<int>(held.form.orientation));
    request.reply.BE(WarmUpSample(held.questionBlock, held.form.style)).U32(kWarmUpMarker);
    return RC::OKAY;
}

void GameDesk::Prepare(PlayerId player, GameRoute route, const GamePlan& plan,
                       const GameTerms& terms) {
    Dice dice = FreshDice();
    Hold(player, route, plan, dice, terms);
}

GameDesk::OpenGame GameDesk::Hold(PlayerId player, GameRoute route, const GamePlan& plan,
                                  Dice& dice, const GameTerms& terms) {
    if (terms.once) {
        // A game that has run out of time is not handed out again.
        SettleOverdue();
        if (std::optional<OpenGame> held = FindOnce(player, route, terms.note)) {
            return std::move(*held);
        }
    }
    const Game game = MakeGame(plan, dice);
    OpenGame made{.ticket = {context_.Random().Below(256), context_.Random().Draw(kGameIdLength)},
                  .player = player,
                  .routeId = route.fetchId,
                  .form = plan.form,
                  .questionBlock = QuestionBlock(game),
                  .key = AnswerKey(game).Stored(),
                  .note = terms.note,
                  .once = terms.once};
    MakeRoomFor(player);
    context_.Data().Run(
        kInsertGame, {made.player, made.ticket.id, made.ticket.token, made.routeId, context_.Now(),
                      static_cast<int>(made.form.style), static_cast<int>(made.form.orientation),
                      made.questionBlock, made.key, made.note, made.once});
    return made;
}

void GameDesk::SettleOverdue() {
    const Time now = context_.Now();
    // Another process on the same file may start clocks too, so the table is looked through at
    // least once a minute even when none of this one's is due.
    if (now < nextClockScan_ && (!nextDue_ || now <= *nextDue_)) {
        return;
    }
    nextClockScan_ = now + kSweepInterval;
    nextDue_.reset();
    // If the command fails, the scores of 0 and the closes go with it, and the games are overdue
    // once more.
    context_.Data().OnUndo([this] { ScanAgain(); });
    for (const Row& row : context_.Data().All(kStartedGames)) {
        const OpenGame game = ReadGame(row);
        if (const Time due = UploadDue(game.clockStarted.value()); due >= now) {
            nextDue_ = std::min(nextDue_.value_or(due), due);
            continue;
        }
        // The mode may turn the score down, if the player has gone on meanwhile.
        Record(game, {.player = game.player,
                      .milliseconds = static_cast<int>(kTimeToUpload.count()),
                      .score = 0});
        Close(game);
    }
}

void GameDesk::TellOfTry(const OpenGame& game) {
    if (const TryHandler onTry = modes_.at(game.routeId).onTry) {
        ElementReader note = StrictReader(game.note);
        onTry(note);
    }
}

void GameDesk::GiveBack(const OpenGame& game, Time clockStarted) {
    // Not once its time has run out: it has counted as played.
    if (context_.Now() > UploadDue(clockStarted) ||
        context_.Data().Run(kGiveBack, {game.player, game.ticket.id, clockStarted}) == 0) {
        return;
    }
    TellOfTry(game);
}

Time GameDesk::UploadDue(Time clockStarted) {
    return clockStarted + kTimeToUpload + downtime_.Since(clockStarted);
}

void GameDesk::ScanAgain() {
    nextClockScan_ = Time::min();
}

bool GameDesk::IsTryUnderWay(PlayerId player, GameRoute route, ByteView note) {
    return context_.Data().First(kTryUnderWay, {player, note, route.fetchId}).has_value();
}

GameDesk::Ticket GameDesk::ReadTicket(Request& request) {
    Ticket ticket{request.data.U8(), request.data.Binary()};
    Require(ticket.id.size() == kGameIdLength, "a game id of 11 bytes");
    return ticket;
}

int GameDesk::Fetch(GameRoute route, Request& request) {
    const Ticket ticket = ReadTicket(request);
    SettleOverdue();
    const std::optional<OpenGame> game = Find(ticket, request.player, route);
    if (!game) {
        // A try that was uploaded, or whose time has run out, is over, whether this command or an
        // earlier one closed it.
        const bool over =
            context_.Data().First(kFindClosedTry, {request.player, ticket.id}).has_value();
        return over ? RC::GQ_RETRY_ILLEGAL : RC::GQ_CHUNK_MISMATCH;
    }
    if (game->once) {
        // The player's one try: asked for again, on this device or another, the game keeps its
        // questions to itself. Only the game's own resend gets them again, when a restart of the
        // server lost the first answer: the game never showed them.
        if (game->clockStarted) {
            const bool inTime = context_.Now() <= UploadDue(*game->clockStarted);
            if (!request.resendOfKept || !inTime) {
                return RC::GQ_RETRY_ILLEGAL;
            }
        } else if (request.senderHungUp) {
            // The game gave up waiting before the fetch was read, as when the server was frozen
            // as the child tapped Start: nobody sees these questions, and the try has not begun.
            request.answeredNobody = true;
            return RC::ERROR;
        } else {
            // One reading of the clock: the give-back finds the game by when its clock started.
            const Time started = context_.Now();
            context_.Data().Run(kStartClock, {started, game->player, game->ticket.id});
            const Time due = started + kTimeToUpload;
            nextDue_ = std::min(nextDue_.value_or(due), due);
            downtime_.NoteUntil(due);
            TellOfTry(*game);
            // Without its questions, which the hook has no need of, and which may long be kept.
            OpenGame given = *game;
            given.questionBlock.clear();
            given.key.clear();
            request.onReachedNobody = [this, given = std::move(given), started] {
                GiveBack(given, started);
            };
        }
        request.keepForResend = true;
    }
    request.reply.U16(static_cast<int>(game->form.style));
    request.reply.U8(static_cast<int>(game->form.orientation));
    request.reply.BE(game->questionBlock).Binary(GameGlyphBlock());
    return RC::OKAY;
}

int GameDesk::Upload(GameRoute route, Request& request) {
    const Ticket ticket = ReadTicket(request);
    const int milliseconds = request.data.U32();
    const Bytes answers = request.data.BE();
    Require(milliseconds >= 0, "a time that is not negative");

    if (const std::optional<Receipt> first = receipts_.Find(request.player, ticket.id)) {
        const bool isRepeat = first->milliseconds == milliseconds && first->answers == answers;
        return isRepeat ? Answer(request, *first) : RC::GQ_RETRY_ILLEGAL;
    }
    // A game that is uploaded too late has already counted as 0.
    SettleOverdue();
    const std::optional<OpenGame> game = Find(ticket, request.player, route);
    if (!game) {
        return RC::GQ_CHUNK_MISMATCH;
    }

    const AnswerKey key = AnswerKey::FromStored(game->key);
    const Bytes marks = Mark(key, answers);
    const int correctCount = CorrectCount(marks);
    const int scoredMilliseconds =
        game->clockStarted ? ScoredMilliseconds(milliseconds, context_.Now() - *game->clockStarted,
                                                downtime_.Since(*game->clockStarted) + game->away)
                           : milliseconds;
    const int score = Score(correctCount, key.QuestionCount(), scoredMilliseconds);
    const int verdict = Record(*game, {request.player, correctCount, scoredMilliseconds, score});
    if (verdict != RC::OKAY) {
        return verdict;
    }
    // The receipt, which lasts longer than the game, keeps it from being counted twice.
    const Receipt receipt{milliseconds, answers, AnswersBlock(key), marks, score};
    receipts_.ForgetBefore(context_.Now() - 2 * kGameLifetime);
    receipts_.Add(request.player, ticket.id, receipt);
    Close(*game);
    return Answer(request, receipt);
}

std::optional<GameDesk::OpenGame> GameDesk::Find(const Ticket& ticket, PlayerId player,
                                                 GameRoute route) {
    const std::optional<Row> row = context_.Data().First(
        kGameByTicket, {player, ticket.id, ticket.token, route.fetchId, NotExpired()});
    return row ? std::optional(ReadGame(*row)) : std::nullopt;
}

std::optional<GameDesk::OpenGame> GameDesk::FindOnce(PlayerId player, GameRoute route,
                                                     ByteView note) {
    const std::optional<Row> row =
        context_.Data().First(kOnceGameByNote, {player, note, route.fetchId, NotExpired()});
    return row ? std::optional(ReadGame(*row)) : std::nullopt;
}

Time GameDesk::NotExpired() const {
    return context_.Now() - kGameLifetime;
}

GameDesk::OpenGame GameDesk::ReadGame(const Row& row) {
    return {
        .ticket = {row.Int(kTokenColumn), row.Blob(kGameIdColumn)},
        .player = row.Long(kPlayerColumn),
        .routeId = row.Int(kRouteColumn),
        .form = {.style = static_cast<Style>(row.Int(kStyleColumn)),
                 .orientation = static_cast<Orientation>(row.Int(kOrientationColumn))},
        .questionBlock = row.Blob(kQuestionBlockColumn),
        .key = row.Blob(kAnswerKeyColumn),
        .note = row.Blob(kNoteColumn),
        .once = row.Flag(kOnceColumn),
        .clockStarted = row.IsNull(kClockStartedColumn)
                            ? std::nullopt
                            : std::optional(row.When(kClockStartedColumn)),
        .away = std::chrono::milliseconds(row.Long(kAwayColumn)),
    };
}

void GameDesk::MakeRoomFor(PlayerId player) {
    Database& data = context_.Data();
    if (data.Number(kCountEvictableOfPlayer, {player}) >= kMostGamesPerPlayer) {
        data.Run(kEvictOldestOfPlayer, {player});
    }
    // The whole table is gone through now and then, rather than kept in order at every game.
    ++createdSinceSweep_;
    if (context_.Now() < nextSweep_ && createdSinceSweep_ < kMostGames / 10) {
        return;
    }
    nextSweep_ = context_.Now() + kSweepInterval;
    createdSinceSweep_ = 0;
    data.Run(kEvictExpired, {NotExpired()});
    data.Run(kForgetClosedTries, {NotExpired()});
    const std::int64_t excess = data.Number(kCountEvictable) - kMostGames;
    if (excess > 0) {
        data.Run(kEvictOldest, {excess});
    }
}

void GameDesk::Close(const OpenGame& game) {
    context_.Data().Run(kCloseGame, {game.player, game.ticket.id});
    if (game.once) {
        context_.Data().Run(kAddClosedTry, {game.player, game.ticket.id, context_.Now()});
    }
}

int GameDesk::Record(const OpenGame& game, const GameResult& result) {
    const auto mode = modes_.find(game.routeId);
    if (mode == modes_.end()) {
        // A mode that this server does not have, such as the test games of a developer's server.
        return RC::GQ_RETRY_ILLEGAL;
    }
    ElementReader note = StrictReader(game.note);
    const ResultHandler onResult = mode->second.onResult;
    return onResult(result, note);
}

}  // namespace quorvex::server
