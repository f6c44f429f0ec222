#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/server_body.h"
#include "server/store/database.h"
#include "server/support/wall_clock.h"

namespace quorvex::server {

class Downtime;

/// How a command ended: the envelope's status and, if that is okay, its body.
struct Outcome {
    int status = G::BC_RESPONSE_OKAY;
    ReplyBody body{};
    /// Set for an answer that must hear whether it reached its sender: whoever writes it calls
    /// this once, with false if the sender had hung up and nothing was written.
    std::function<void(bool heard)> written{};
};

using OutcomeHandler = std::function<void(const Outcome&)>;

/// Gives a resent command the answer of the first, without running it again.
///
/// Requests carry no serial number. But the game has one request in flight and always reconnects
/// before it resends, so a resend is the player's latest command once more, soon after, on another
/// connection. The same bytes on the same connection are a new command.
///
/// What tells a resend lives in memory, and a restart forgets it. So a command whose resend must
/// be told apart from a new one across a restart too is kept in the table `kept_resends`, in the
/// command's own transaction. Its record goes in the transaction of the sender's next command,
/// however late that comes, or at a start once the game has stopped resending it. Its answer is
/// not kept: a resend of it after a restart runs again, marked as a resend, and its handler
/// answers as it did first.
class Resends {
public:
    /// Longer than the game goes on resending, shorter than it keeps an idle connection. Counted
    /// without the downtime (`Downtime`).
    static constexpr std::chrono::seconds kMemory{40};

    /// A command, and everybody who waits for its outcome.
    class Attempt : public std::enable_shared_from_this<Attempt> {
    public:
        /// A command that changed nothing is run again when it is resent, for a fresh answer.
        void Finish(const Outcome& outcome, bool changedData);
        /// The command's work was undone, though it may have ended well: a resend runs it again.
        void Undone();
        /// Whether this runs once more a command that was kept, and whose answer was lost with a
        /// restart of the server.
        bool IsResendOfKept() const { return resendOfKept_; }
        /// `reachedNobody` is called once if every copy of the answer, the first and those of
        /// the resends, turns out to have gone to a sender that had hung up.
        void OnReachedNobody(std::function<void()> reachedNobody);

    private:
        friend class Resends;

        /// The outcome, for one more sender, which tells this attempt whether it was heard.
        Outcome Tracked(Outcome outcome);
        void Written(bool heard);

        std::array<std::uint8_t, 16> digest_{};
        /// None for a command kept by an earlier start of the server: every connection since is
        /// another.
        std::optional<std::uint64_t> connection_ = 0;
        Time started_;
        std::vector<OutcomeHandler> waiting_;
        std::optional<Outcome> outcome_;
        bool undone_ = false;
        bool kept_ = false;
        bool resendOfKept_ = false;
        /// Whether the sender's command before this one was kept, and is to be forgotten now.
        bool endsKept_ = false;
        std::function<void()> reachedNobody_;
        /// The copies of the answer that are on their way, and whether one has been heard.
        int unwritten_ = 0;
        bool heard_ = false;
    };

    /// Recalls the commands that an earlier start of the server kept.
    Resends(Database& data, Downtime& downtime, Time now);

    /// The attempt that the caller must now carry out and finish, or null for a resend. Either way
    /// `done` gets the outcome.
    std::shared_ptr<Attempt> Begin(const CommandBody& command, std::uint64_t connection, Time now,
                                   OutcomeHandler done);

    /// Only inside the transaction of the attempt's command: from now on a resend of it is told
    /// apart from a new command across a restart too, until the sender's next command.
    void Keep(Attempt& attempt, ByteView userId);
    /// Only inside the transaction of the attempt's command: if the sender's command before it was
    /// kept, that one is no longer the sender's latest, and its resends are new commands.
    void EndEarlierKept(Attempt& attempt, ByteView userId);

private:
    void ForgetOld(Time now);
    /// Whether a command that began at `started` may still be resent.
    bool IsRecent(Time started, Time now);

    Database& data_;
    Downtime& downtime_;
    /// By user id. A kept command stays after its resends have stopped, until its record goes.
    std::map<Bytes, std::shared_ptr<Attempt>> latest_;
    Time lastForgotten_;
};

}  // namespace quorvex::server
