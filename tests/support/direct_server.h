#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "server/serve/core.h"
#include "support/command_reply.h"
#include "support/scratch_folder.h"

namespace quorvex::test {

class MadePauses;

/// The real server on a scratch folder, called without a socket. Its clock stands still until it is
/// advanced, and its chance is the same in every run.
class DirectServer {
public:
    explicit DirectServer(bool developer = false, server::Offload offload = server::RunAtOnce);

    /// The user id of a new temporary identity.
    Bytes NewPlayer();
    /// The user id of a new player who counts as registered, though without a login.
    Bytes NewRegisteredPlayer();
    /// Deletes the player as the deletion of an account does.
    void DeletePlayer(const Bytes& userId);

    /// `data` is a closed stream: `ElementWriter().U8(1).Close()`.
    CommandReply Call(const Bytes& userId, int commandId, const Bytes& data = {3, 3, 0});
    /// The last command again on a new connection, as the game does after a time-out.
    CommandReply Resend();

    /// A new server on the same folder, which starts `downtime` after the old one stopped.
    void Restart(server::Time::duration downtime = {});
    void Advance(server::Time::duration time) { now_ += time; }
    /// The server's process does not run for that long, as when it is frozen or its host sleeps.
    void Freeze(server::Time::duration time);

    server::Core& Core() { return *core_; }
    server::Context& Context() { return core_->Features(); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    /// Where the commands come from.
    server::Peer peer;
    /// How far the clock moves on at each reading, as on a busy machine.
    server::Time::duration tick{};
    /// Whether an answer that must hear whether it reached its sender is told that it did not.
    bool answersReachNobody = false;

private:
    CommandReply RunLast();

    ScratchFolder folder_;
    server::Time now_;
    std::shared_ptr<MadePauses> pauses_;
    server::Settings settings_;
    server::Offload offload_;
    std::optional<server::Core> core_;
    CommandBody last_;
};

}  // namespace quorvex::test
