#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/server_body.h"
#include "server/wall_clock.h"

namespace quorvex::server {

/// How a command ended: the envelope's status and, if that is okay, its body.
struct Outcome {
    int status = G::BC_RESPONSE_OKAY;
    ReplyBody body{};
};

using OutcomeHandler = std::function<void(const Outcome&)>;

/// Gives a resent command the answer of the first, without running it again.
///
/// Requests carry no serial number. But the game has one request in flight and always reconnects
/// before it resends, so a resend is the player's latest command once more, soon after, on another
/// connection. The same bytes on the same connection are a new command.
class Resends {
public:
    /// Longer than the game goes on resending, shorter than it keeps an idle connection.
    static constexpr std::chrono::seconds kMemory{40};

    /// A command, and everybody who waits for its outcome.
    class Attempt {
    public:
        /// A command that changed nothing is run again when it is resent, for a fresh answer.
        void Finish(const Outcome& outcome, bool changedData);
        /// The command's work was undone, though it may have ended well: a resend runs it again.
        void Undone();

    private:
        friend class Resends;

        std::array<std::uint8_t, 16> digest_{};
        std::uint64_t connection_ = 0;
        Time started_;
        std::vector<OutcomeHandler> waiting_;
        std::optional<Outcome> outcome_;
        bool undone_ = false;
    };

    /// The attempt that the caller must now carry out and finish, or null for a resend. Either way
    /// `done` gets the outcome.
    std::shared_ptr<Attempt> Begin(const CommandBody& command, std::uint64_t connection, Time now,
                                   OutcomeHandler done);

private:
    void ForgetOld(Time now);

    /// By user id.
    std::map<Bytes, std::shared_ptr<Attempt>> latest_;
    Time lastForgotten_;
};

}  // namespace quorvex::server
