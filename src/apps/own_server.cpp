#include "apps/own_server.h"

#include <exception>
#include <iostream>
#include <utility>

#include <QObject>
#include <QTimer>

#include "foundation/build.h"
#include "link/server_address.h"
#include "platform/qt/event_guard.h"
#include "platform/services.h"
#include "protocol/envelope.h"

namespace quorvex {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

/// A connection to the own server while it cannot start: it answers every request as a server
/// that has not started.
class NotStartedSocket final : public platform::Socket {
public:
    explicit NotStartedSocket(platform::SocketEvents events) : events_(std::move(events)) {
        Later(events_.connected);
    }

    void Write(ByteView bytes) override {
        const RequestHeader request = ReadRequestHeader(bytes);
        if (request.state != EnvelopeState::Complete || request.code == G::BC_REQUEST_SSC ||
            !events_.received) {
            return;
        }
        Later(std::bind_front(events_.received,
                              WriteReplyEnvelope({.status = G::BC_RESPONSE_BAD_SNS})));
    }

private:
    /// Events come from the event loop, as from a real connection, and end with this object.
    void Later(std::function<void()> event) {
        if (event) {
            QTimer::singleShot(0, &receiver_,
                               [event = std::move(event)] { platform::RunFromEventLoop(event); });
        }
    }

    platform::SocketEvents events_;
    QObject receiver_;
};

}  // namespace

OwnServer::OwnServer(server::Settings settings, platform::Network& network)
    : server_(std::move(settings), server::ListenSettings{}, server::ServerThread::InBackground{}),
      network_(network) {
    platform::Installed().network = this;
}

OwnServer::~OwnServer() {
    platform::Installed().network = &network_;
}

void OwnServer::AwaitStart() {
    Attempt([this] { return server_.Port(); });
    if (!listening_) {
        // Until it listens it has no port, and the game's connections are answered here.
        cServer::SetLookup(kLoopback, 0);
    }
    // The game's first connection follows at once: this start stands for it.
    startDue_ = false;
}

std::unique_ptr<platform::Socket> OwnServer::Connect(const std::string& host,
                                                     std::uint16_t /*port*/,
                                                     platform::SocketEvents events) {
    // Only the game's link waits for answers. A log line's connection starts nothing, so that the
    // lines sent while the alert shows do not each try a start of their own.
    if (!listening_ && events.received && std::exchange(startDue_, true)) {
        Attempt([this] {
            server_.Stop();
            server_.Start();
            return server_.Port();
        });
    }
    if (!listening_) {
        return std::make_unique<NotStartedSocket>(std::move(events));
    }
    // The port that the game asked for is out of date when the server has only now started.
    return network_.Connect(host, server_.Port(), std::move(events));
}

void OwnServer::Attempt(const std::function<std::uint16_t()>& start) {
    try {
        cServer::SetLookup(kLoopback, start());
        listening_ = true;
    } catch (const std::exception& error) {
        std::cerr << cBuild::ProgramName() << ": " << error.what() << std::endl;
    }
}

}  // namespace quorvex
