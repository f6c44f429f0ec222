#pragma once

#include <deque>
#include <functional>

#include "server/command.h"
#include "server/questions/game_plan.h"
#include "server/questions/marking.h"
#include "server/wall_clock.h"

namespace quorvex::server {

class Context;
class ReceiptStore;

/// The two commands with which the games of one mode are fetched and uploaded.
struct GameRoute {
    int fetchId = 0;
    int uploadId = 0;

    bool operator==(const GameRoute&) const = default;
};

/// How a game went.
struct GameResult {
    PlayerId player = 0;
    int correctCount = 0;
    int milliseconds = 0;
    /// In ten-thousandths of a point.
    int score = 0;
};

/// Records a result, once, in the upload's transaction, and gives `RC::OKAY`. To turn the result
/// down it stores nothing and gives `RC::GQ_RETRY_ILLEGAL`.
using ResultHandler = std::function<int(const GameResult&)>;

/// Hands out the games of every mode and marks them. A mode calls `AddRoute` once; its create
/// command then only says what game to make and what to do with the score.
///
/// Games in play are held in memory alone, so an abandoned one leaves no trace.
class GameDesk {
public:
    explicit GameDesk(Context& context);

    /// Adds the mode's fetch and upload commands.
    void AddRoute(GameRoute route);

    /// Dice that nobody can foresee.
    Dice FreshDice() const;

    /// Makes a game for the sender and appends its header and warm-up sample to the reply. Gives
    /// the return code for the create command.
    int Create(Request& request, GameRoute route, const GamePlan& plan, Dice& dice,
               ResultHandler onResult);

private:
    /// What a player presents to name a game.
    struct Ticket {
        int token = 0;
        Bytes id;

        bool operator==(const Ticket&) const = default;
    };

    struct OpenGame {
        Ticket ticket;
        PlayerId player;
        GameRoute route;
        Time created;
        Form form;
        Bytes questionBlock;
        AnswerKey key;
        ResultHandler onResult;
    };

    static Ticket ReadTicket(Request& request);
    int Fetch(GameRoute route, Request& request);
    int Upload(GameRoute route, Request& request);
    const OpenGame* Find(const Ticket& ticket, PlayerId player, GameRoute route) const;
    void MakeRoomFor(PlayerId player);

    Context& context_;
    ReceiptStore& receipts_;
    /// The oldest first.
    std::deque<OpenGame> games_;
};

}  // namespace quorvex::server
