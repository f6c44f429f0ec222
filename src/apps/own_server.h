#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/network.h"
#include "server/host/server_thread.h"

namespace quorvex {

/// The server that the game runs inside its own process, and the network by which the game
/// reaches it. The game sees only a server: while this one cannot start, because its folder or its
/// database cannot be used, every request gets the answer of a server that has not started, which
/// the game shows with Try Again; and each new connection first tries to start it again, so that
/// Try Again succeeds once the cause is gone. It is the platform's network while it lives.
class OwnServer final : public platform::Network {
public:
    /// Begins to start the server, which opens its database while the caller goes on.
    OwnServer(server::Settings settings, platform::Network& network);
    ~OwnServer() override;
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    /// Waits until the server listens, or has failed to start, and points the game at it.
    void AwaitStart();

    std::unique_ptr<platform::Socket> Connect(const std::string& host, std::uint16_t port,
                                              platform::SocketEvents events) override;

private:
    /// Starts the server, and points the game at its port. A failure is said in one line on the
    /// standard error, for whoever started the game.
    void Attempt(const std::function<std::uint16_t()>& start);

    server::ServerThread server_;
    platform::Network& network_;
    bool listening_ = false;
    /// Whether the next connection that waits for answers starts the server again, if it does not
    /// listen.
    bool startDue_ = true;
};

}  // namespace quorvex
