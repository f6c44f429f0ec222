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
constexpr std::size_t kMostGames = 5000;
/// More than one, since an account may be in use on several devices.
constexpr int kMostGamesPerPlayer = 8;
/// Stands before and after the warm-up sample. The game does not look at its value.
constexpr int kWarmUpMarker = 0;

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

GameDesk::GameDesk(Context& context) : context_(context), receipts_(context.Use<ReceiptStore>()) {}

void GameDesk::AddRoute(GameRoute route) {
    context_.Add(route.fetchId, Access::Player, std::bind_front(&GameDesk::Fetch, this, route));
    context_.Add(route.uploadId, Access::Player, std::bind_front(&GameDesk::Upload, this, route));
}

Dice GameDesk::FreshDice() const {
    return Dice(context_.Random().Seed());
}

int GameDesk::Create(Request& request, GameRoute route, const GamePlan& plan, Dice& dice,
                     ResultHandler onResult) {
    const Game game = MakeGame(plan, dice);
    // The sample is like the game, so that the hidden pass prepares the tiles that it will need.
    const Game sample = MakeGame(plan, dice);
    const Ticket ticket{context_.Random().Below(256), context_.Random().Draw(kGameIdLength)};
    MakeRoomFor(request.player);
    games_.push_back({ticket, request.player, route, context_.Now(), plan.form, QuestionBlock(game),
                      AnswerKey(game), std::move(onResult)});

    const int style = static_cast<int>(plan.form.style);
    request.reply.U8(plan.questionCount).U16(style).U8(ticket.token).Binary(ticket.id);
    request.reply.U32(kWarmUpMarker).U16(style).U8(static_cast<int>(plan.form.orientation));
    request.reply.BE(QuestionBlock(sample)).U32(kWarmUpMarker);
    return RC::OKAY;
}

GameDesk::Ticket GameDesk::ReadTicket(Request& request) {
    Ticket ticket{request.data.U8(), request.data.Binary()};
    Require(ticket.id.size() == kGameIdLength, "a game id of 11 bytes");
    return ticket;
}

int GameDesk::Fetch(GameRoute route, Request& request) {
    const OpenGame* game = Find(ReadTicket(request), request.player, route);
    if (game == nullptr) {
        return RC::GQ_CHUNK_MISMATCH;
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
    const OpenGame* game = Find(ticket, request.player, route);
    if (game == nullptr) {
        return RC::GQ_CHUNK_MISMATCH;
    }

    const Bytes marks = Mark(game->key, answers);
    const int correctCount = CorrectCount(marks);
    const int score = Score(correctCount, game->key.QuestionCount(), milliseconds);
    const int verdict = game->onResult({request.player, correctCount, milliseconds, score});
    if (verdict != RC::OKAY) {
        return verdict;
    }
    // The game stays open, in case this transaction fails. From now on its receipt, which lasts
    // longer, keeps it from being counted twice.
    const Receipt receipt{milliseconds, answers, AnswersBlock(game->key), marks, score};
    receipts_.ForgetBefore(context_.Now() - 2 * kGameLifetime);
    receipts_.Add(request.player, ticket.id, receipt);
    return Answer(request, receipt);
}

const GameDesk::OpenGame* GameDesk::Find(const Ticket& ticket, PlayerId player,
                                         GameRoute route) const {
    const auto game = std::ranges::find_if(games_, [&](const OpenGame& open) {
        return open.player == player && open.ticket == ticket && open.route == route;
    });
    const bool isOpen = game != games_.end() && context_.Now() - game->created < kGameLifetime;
    return isOpen ? &*game : nullptr;
}

void GameDesk::MakeRoomFor(PlayerId player) {
    if (std::ranges::count(games_, player, &OpenGame::player) >= kMostGamesPerPlayer) {
        games_.erase(std::ranges::find(games_, player, &OpenGame::player));
    } else if (games_.size() >= kMostGames) {
        games_.pop_front();
    }
}

}  // namespace quorvex::server
