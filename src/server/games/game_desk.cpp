#include "server/games/game_desk.h"

#include <algorithm>

#include "server/context.h"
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
/// Warm-up samples kept, one for each plan: more than the trainings' and the tracks' together.
constexpr std::size_t kMostSamples = 256;
/// Stands before and after the warm-up sample. The game does not look at its value.
constexpr int kWarmUpMarker = 0;

constexpr const char* kGameColumns =
    "token, game_id, player, route, style, orientation, question_block, answer_key, note, once, "
    "clock_started";

/// A game whose clock runs may not make room for another: it would come back as a fresh one.
constexpr const char* kMayMakeRoom = "clock_started IS NULL";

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

std::string Select(std::string_view condition) {
    return "SELECT " + std::string(kGameColumns) + " FROM open_games WHERE " +
           std::string(condition);
}

}  // namespace

GameDesk::GameDesk(Context& context) : context_(context), receipts_(context.Use<ReceiptStore>()) {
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
        ) WITHOUT ROWID;)"});
}

void GameDesk::AddRoute(GameRoute route, ResultHandler onResult) {
    handlers_.insert_or_assign(route.fetchId, std::move(onResult));
    context_.Add(route.fetchId, Access::Player, std::bind_front(&GameDesk::Fetch, this, route));
    context_.Add(route.uploadId, Access::Player, std::bind_front(&GameDesk::Upload, this, route));
}

Dice GameDesk::FreshDice() const {
    return Dice(context_.Random().Seed());
}

int GameDesk::Create(Request& request, GameRoute route, const GamePlan& plan, Dice& dice,
                     const GameTerms& terms) {
    std::optional<OpenGame> held;
    if (terms.once) {
        // A game that has run out of time is not handed out again.
        SettleOverdue();
        held = FindOnce(request.player, route, terms.note);
    }
    if (!held) {
        const Game game = MakeGame(plan, dice);
        held = OpenGame{
            .ticket = {context_.Random().Below(256), context_.Random().Draw(kGameIdLength)},
            .player = request.player,
            .routeId = route.fetchId,
            .form = plan.form,
            .questionBlock = QuestionBlock(game),
            .key = AnswerKey(game).Stored(),
            .note = terms.note,
            .once = terms.once};
        MakeRoomFor(request.player);
        context_.Data().Run(
            "INSERT INTO open_games (player, game_id, token, route, created, style, orientation, "
            "question_block, answer_key, note, once) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {held->player, held->ticket.id, held->ticket.token, held->routeId, context_.Now(),
             static_cast<int>(held->form.style), static_cast<int>(held->form.orientation),
             held->questionBlock, held->key, held->note, held->once});
    }
    const int style = static_cast<int>(held->form.style);
    const int questionCount = AnswerKey::FromStored(held->key).QuestionCount();
    request.reply.U8(questionCount).U16(style).U8(held->ticket.token).Binary(held->ticket.id);
    request.reply.U32(kWarmUpMarker).U16(style).U8(static_cast<int>(held->form.orientation));
    request.reply.BE(SampleFor(plan, dice)).U32(kWarmUpMarker);
    return RC::OKAY;
}

const Bytes& GameDesk::SampleFor(const GamePlan& plan, Dice& dice) {
    if (const auto found = samples_.find(plan); found != samples_.end()) {
        return found->second;
    }
    if (samples_.size() >= kMostSamples) {
        // Plans of past match rounds are not asked for again; the rest are soon made anew.
        samples_.clear();
    }
    // The sample is like the game, so that the hidden pass prepares the tiles that it will need.
    return samples_.emplace(plan, QuestionBlock(MakeGame(plan, dice))).first->second;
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
    for (const Row& row : context_.Data().All(Select("clock_started IS NOT NULL"))) {
        if (const Time due = row.When(10) + kTimeToUpload; due >= now) {
            nextDue_ = std::min(nextDue_.value_or(due), due);
            continue;
        }
        const OpenGame game{.ticket = {row.Int(0), row.Blob(1)},
                            .player = row.Long(2),
                            .routeId = row.Int(3),
                            .note = row.Blob(8)};
        // The mode may turn the score down, if the player has gone on meanwhile.
        Record(game, {.player = game.player,
                      .milliseconds = static_cast<int>(kTimeToUpload.count()),
                      .score = 0});
        Close(game);
    }
}

GameDesk::Ticket GameDesk::ReadTicket(Request& request) {
    Ticket ticket{request.data.U8(), request.data.Binary()};
    Require(ticket.id.size() == kGameIdLength, "a game id of 11 bytes");
    return ticket;
}

int GameDesk::Fetch(GameRoute route, Request& request) {
    SettleOverdue();
    const std::optional<OpenGame> game = Find(ReadTicket(request), request.player, route);
    if (!game) {
        return RC::GQ_CHUNK_MISMATCH;
    }
    if (game->once && !game->clockStarted) {
        context_.Data().Run(
            "UPDATE open_games SET clock_started = ? WHERE player = ? AND game_id = ?",
            {context_.Now(), game->player, game->ticket.id});
        const Time due = context_.Now() + kTimeToUpload;
        nextDue_ = std::min(nextDue_.value_or(due), due);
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
    // Asking for the game again does not turn the clock back: its time is at least the server's.
    int scoredMilliseconds = milliseconds;
    if (game->clockStarted) {
        const auto elapsed = std::chrono::milliseconds(context_.Now() - *game->clockStarted);
        scoredMilliseconds = std::max<int>(milliseconds, static_cast<int>(elapsed.count()));
    }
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
    return FirstGame("game_id = ? AND token = ? AND",
                     {player, ticket.id, ticket.token, route.fetchId, NotExpired()});
}

std::optional<GameDesk::OpenGame> GameDesk::FindOnce(PlayerId player, GameRoute route,
                                                     ByteView note) {
    return FirstGame("note = ? AND once AND", {player, note, route.fetchId, NotExpired()});
}

Time GameDesk::NotExpired() const {
    return context_.Now() - kGameLifetime;
}

std::optional<GameDesk::OpenGame> GameDesk::FirstGame(std::string_view condition,
                                                      Database::Parameters parameters) {
    // The statement's text is the same for every call from one place, so it stays prepared.
    const std::optional<Row> row =
        context_.Data().First(Select("player = ? AND " + std::string(condition) +
                                     " route = ? AND (created >= ? OR clock_started IS NOT NULL)"),
                              parameters);
    if (!row) {
        return std::nullopt;
    }
    return OpenGame{
        .ticket = {row->Int(0), row->Blob(1)},
        .player = row->Long(2),
        .routeId = row->Int(3),
        .form = {.style = static_cast<Style>(row->Int(4)),
                 .orientation = static_cast<Orientation>(row->Int(5))},
        .questionBlock = row->Blob(6),
        .key = row->Blob(7),
        .note = row->Blob(8),
        .once = row->Flag(9),
        .clockStarted = row->IsNull(10) ? std::nullopt : std::optional(row->When(10)),
    };
}

void GameDesk::MakeRoomFor(PlayerId player) {
    Database& data = context_.Data();
    const std::string evictable = std::string(" FROM open_games WHERE ") + kMayMakeRoom;
    if (data.Number("SELECT COUNT(*)" + evictable + " AND player = ?", {player}) >=
        kMostGamesPerPlayer) {
        data.Run("DELETE FROM open_games WHERE (player, game_id) IN (SELECT player, game_id" +
                     evictable + " AND player = ? ORDER BY created LIMIT 1)",
                 {player});
    }
    // The whole table is gone through now and then, rather than kept in order at every game.
    ++createdSinceSweep_;
    if (context_.Now() < nextSweep_ && createdSinceSweep_ < kMostGames / 10) {
        return;
    }
    nextSweep_ = context_.Now() + kSweepInterval;
    createdSinceSweep_ = 0;
    data.Run("DELETE" + evictable + " AND created < ?", {NotExpired()});
    const std::int64_t excess = data.Number("SELECT COUNT(*)" + evictable) - kMostGames;
    if (excess > 0) {
        data.Run("DELETE FROM open_games WHERE (player, game_id) IN (SELECT player, game_id" +
                     evictable + " ORDER BY created LIMIT ?)",
                 {excess});
    }
}

void GameDesk::Close(const OpenGame& game) {
    context_.Data().Run("DELETE FROM open_games WHERE player = ? AND game_id = ?",
                        {game.player, game.ticket.id});
}

int GameDesk::Record(const OpenGame& game, const GameResult& result) {
    const auto handler = handlers_.find(game.routeId);
    if (handler == handlers_.end()) {
        // A mode that this server does not have, such as the test games of a developer's server.
        return RC::GQ_RETRY_ILLEGAL;
    }
    ElementReader note = StrictReader(game.note);
    const ResultHandler onResult = handler->second;
    return onResult(result, note);
}

}  // namespace quorvex::server
