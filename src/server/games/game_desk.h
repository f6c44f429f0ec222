#pragma once

#include <functional>
#include <map>
#include <set>

#include "server/command/command.h"
#include "server/questions/game_plan.h"
#include "server/questions/marking.h"
#include "server/store/database.h"
#include "server/support/wall_clock.h"

namespace quorvex::server {

class Context;
class Downtime;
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
    /// The time that was scored.
    int milliseconds = 0;
    /// In ten-thousandths of a point.
    int score = 0;
};

/// Records a result, once, in the upload's transaction, and gives `RC::OKAY`. To turn the result
/// down it stores nothing and gives `RC::GQ_RETRY_ILLEGAL`. `note` reads what the mode wrote when
/// it handed the game out.
using ResultHandler = std::function<int(const GameResult& result, ElementReader& note)>;
/// Hears, in the fetch's transaction, that the questions of a game of `GameTerms::once` have
/// been handed out: the player's one try has begun. It hears it too, in a transaction of its
/// own, if the try is given back because its questions reached nobody. `note` as for a
/// `ResultHandler`.
using TryHandler = std::function<void(ElementReader& note)>;

/// What a mode asks for, beyond the questions, when it hands out a game.
struct GameTerms {
    /// A closed element stream that says what the game is for, kept with the game for the route's
    /// result handler, which reads it back even in a server that has been restarted meanwhile.
    Bytes note;
    /// The player's one try of its kind: asking again with the same note hands back the same game,
    /// whose questions are handed out only once. Its time runs on the server from that fetch, and
    /// a game that is not uploaded within `kTimeToUpload` of it, and the downtime (`Downtime`),
    /// counts as played with a score of 0.
    bool once = false;
};

/// Hands out the games of every mode and marks them. A mode calls `AddRoute` once with the handler
/// of its results; its create command then only says what game to make and what it is for.
///
/// A game in play is a row of `open_games`, written in the transaction of the command that hands it
/// out, so a restart loses none. One that is abandoned expires and costs nothing.
class GameDesk {
public:
    /// The time limit of every game, on the play screen.
    static constexpr std::chrono::milliseconds kTimeLimit{100'000};
    /// How much longer a game's upload may take to arrive: the game writes a request up to five
    /// times, giving each up to 3 s to connect and 3 s to be answered.
    static constexpr std::chrono::seconds kUploadSlack{30};
    static constexpr auto kTimeToUpload = kTimeLimit + kUploadSlack;

    explicit GameDesk(Context& context);

    /// Adds the mode's fetch and upload commands.
    void AddRoute(GameRoute route, ResultHandler onResult, TryHandler onTry = {});

    /// Dice that nobody can foresee.
    Dice FreshDice() const;

    /// Makes a game for the sender, or finds the one that it holds, and appends its header and its
    /// warm-up sample to the reply: the game's tiles without their numbers, which are handed out
    /// only by the fetch. Gives the return code for the create command.
    int Create(Request& request, GameRoute route, const GamePlan& plan, Dice& dice,
               const GameTerms& terms);

    /// Makes the player's game of `GameTerms::once` ahead of its create, unless it is held
    /// already, so that a create that many players send in the same instant only finds it. The
    /// game is the one that `Create` would make, and it expires and makes room like any other.
    void Prepare(PlayerId player, GameRoute route, const GamePlan& plan, const GameTerms& terms);

    /// Scores 0 for every game of `GameTerms::once` whose time to upload has run out.
    void SettleOverdue();
    /// Whether the player's game of `GameTerms::once` with this note has been handed out and is
    /// still waiting for its result.
    bool IsTryUnderWay(PlayerId player, GameRoute route, ByteView note);

    /// Call it in the transaction of each command of a known player, before its handler: the
    /// player of a game whose clock ran across a stop is back (`Downtime`). The child may tap Try
    /// Again long after the server is.
    void HeardFrom(PlayerId player);

private:
    /// What a player presents to name a game.
    struct Ticket {
        int token = 0;
        Bytes id;

        bool operator==(const Ticket&) const = default;
    };

    struct OpenGame {
        Ticket ticket = {};
        PlayerId player = 0;
        int routeId = 0;
        Form form = {};
        Bytes questionBlock = {};
        Bytes key = {};
        Bytes note = {};
        bool once = false;
        /// When a game of `once` was first fetched.
        std::optional<Time> clockStarted = {};
        /// How long its player was away from the server, after stops that its clock ran across.
        std::chrono::milliseconds away{0};
    };

    /// What a mode gave `AddRoute`.
    struct Mode {
        ResultHandler onResult;
        TryHandler onTry;
    };

    static Ticket ReadTicket(Request& request);
    static OpenGame ReadGame(const Row& row);
    int Fetch(GameRoute route, Request& request);
    void TellOfTry(const OpenGame& game);
    /// The game of `GameTerms::once` whose clock started then is to be played still: its
    /// questions went only to senders that had hung up, and nobody saw them.
    void GiveBack(const OpenGame& game, Time clockStarted);
    int Upload(GameRoute route, Request& request);
    std::optional<OpenGame> Find(const Ticket& ticket, PlayerId player, GameRoute route);
    std::optional<OpenGame> FindOnce(PlayerId player, GameRoute route, ByteView note);
    /// The player's game of `GameTerms::once` with this note, or a new game.
    OpenGame Hold(PlayerId player, GameRoute route, const GamePlan& plan, Dice& dice,
                  const GameTerms& terms);
    Time NotExpired() const;
    /// When the time to upload a game of `GameTerms::once` runs out, moved by the downtime
    /// (`Downtime`).
    Time UploadDue(Time clockStarted);
    /// Has the next `SettleOverdue` look through the table, since what the last one did may be
    /// undone with its transaction.
    void ScanAgain();
    void MakeRoomFor(PlayerId player);
    /// Ends the game, in the transaction of the command that closes it. A game of `once` leaves a
    /// trace, so that its fetch is refused from then on.
    void Close(const OpenGame& game);
    int Record(const OpenGame& game, const GameResult& result);

    Context& context_;
    ReceiptStore& receipts_;
    Downtime& downtime_;
    /// By fetch id.
    std::map<int, Mode> modes_;
    /// When the games that have expired, or that are too many, are next dropped.
    Time nextSweep_;
    int createdSinceSweep_ = 0;
    /// The first moment at which a game of this process's may be overdue, and when the table is
    /// next looked through for overdue games anyway.
    std::optional<Time> nextDue_;
    Time nextClockScan_;
    /// The players of games whose clocks ran across the last stop, until each is heard from.
    std::set<PlayerId> awaited_;
};

}  // namespace quorvex::server
