#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QObject>

#include "platform/network.h"
#include "server/host/server_thread.h"

namespace quorvex {

/// The server that the game runs inside its own process, and the network by which the game
/// reaches it. The game sees only a server: while this one cannot start, because its folder or its
/// database cannot be used, every request gets the answer of a server that has not started, which
/// the game shows with Try Again; and the connection of the game's link that follows such an
/// answer first starts it again (a log line's connection starts nothing), so that Try Again
/// succeeds once the cause is gone. That start runs on a thread of its own, since a lock held by
/// another program or a slow disk can keep it for seconds: the connections wait for it without
/// holding up the game, and its end comes back through the event loop. It is the platform's
/// network while it lives.
class OwnServer final : public platform::Network {
public:
    /// Begins to start the server, which opens its database while the caller goes on.
    OwnServer(server::Settings settings, platform::Network& network);
    ~OwnServer() override;
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    /// Waits, off the game's thread, until the server listens or has failed to start, and then
    /// points the game at it. Meanwhile the game's connections wait for it, for a while.
    void AwaitStart();

    std::unique_ptr<platform::Socket> Connect(const std::string& host, std::uint16_t port,
                                              platform::SocketEvents events) override;

private:
    /// A connection made while a start is under way.
    class WaitingSocket;

    enum class State { Listening, Starting, NotStarted };

    /// The port that the server listens on, or why it could not start.
    struct Outcome {
        std::optional<std::uint16_t> port{};
        std::string failure{};
    };

    /// Runs a start, and catches its failure.
    static Outcome Attempt(const std::function<std::uint16_t()>& start);
    /// Stops the server and starts it again, on a thread of its own.
    void Restart();
    /// Waits for a start on a thread of its own, and takes its end in on the game's thread.
    void Begin(std::function<std::uint16_t()> start);
    /// Takes in the end of a start. A failure is said in one line on the standard error, for
    /// whoever started the game.
    void Started(const Outcome& outcome);
    /// Answers the connections that wait, as a server that has not started.
    void GiveUpWaiting();

    server::ServerThread server_;
    platform::Network& network_;
    State state_ = State::Starting;
    std::uint16_t port_ = 0;
    /// Whether the next connection that waits for answers starts the server again, if it does not
    /// listen.
    bool startDue_ = true;
    /// Counts the starts, so that the time limit of one does not end a later one.
    unsigned starts_ = 0;
    /// While a start is under way: whether it has outlasted the time that connections wait for it.
    bool outlasted_ = false;
    /// Shared with the sockets, which may outlive this.
    std::shared_ptr<std::vector<WaitingSocket*>> waiting_;
    /// Receives the ends of starts and the time limits on the game's thread.
    QObject receiver_;
    /// Declared last, so that it is joined first: a start under way uses the members above.
    std::jthread starter_;
};

}  // namespace quorvex
