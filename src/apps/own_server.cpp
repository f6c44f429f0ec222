#include "apps/own_server.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>

#include <QTimer>

#include "foundation/build.h"
#include "link/server_address.h"
#include "platform/qt/event_guard.h"
#include "platform/services.h"
#include "protocol/envelope.h"

namespace quorvex {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

/// How long the game's requests wait for a start under way before they are answered as by a server
/// that has not started, while the start goes on. It is twice the time that the database waits for
/// a lock held by another program, and well within the link's own patience, which rides through
/// a few reply time-outs before it gives up on a server.
constexpr std::chrono::milliseconds kStartPatience(5000);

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

/// A connection to the own server while it starts. It is made at once, and keeps what is written
/// until the start has ended: then it passes it on to the server, or answers it as a server that
/// has not started.
class OwnServer::WaitingSocket final : public platform::Socket {
public:
    WaitingSocket(platform::SocketEvents events,
                  std::shared_ptr<std::vector<WaitingSocket*>> waiting)
        : events_(std::move(events)), waiting_(std::move(waiting)) {
        waiting_->push_back(this);
        // As from a real connection: from the event loop, and not after this object's end.
        QTimer::singleShot(0, &receiver_, [this] {
            if (events_.connected) {
                platform::RunFromEventLoop(events_.connected);
            }
        });
    }

    ~WaitingSocket() override { std::erase(*waiting_, this); }
    WaitingSocket(const WaitingSocket&) = delete;
    WaitingSocket& operator=(const WaitingSocket&) = delete;

    void Write(ByteView bytes) override {
        if (ready_) {
            through_->Write(bytes);
        } else {
            kept_.emplace_back(bytes.begin(), bytes.end());
        }
    }

    /// The server listens on that port now.
    void PassOn(platform::Network& network, std::uint16_t port) {
        platform::SocketEvents events = events_;
        events.connected = [this] { WriteKept(); };
        through_ = network.Connect(kLoopback, port, std::move(events));
    }

    void GiveUp() {
        platform::SocketEvents events = events_;
        events.connected = nullptr;
        through_ = std::make_unique<NotStartedSocket>(std::move(events));
        WriteKept();
    }

private:
    void WriteKept() {
        ready_ = true;
        for (const Bytes& bytes : std::exchange(kept_, {})) {
            through_->Write(bytes);
        }
    }

    platform::SocketEvents events_;
    std::shared_ptr<std::vector<WaitingSocket*>> waiting_;
    std::vector<Bytes> kept_;
    std::unique_ptr<platform::Socket> through_;
    /// Whether what is written goes straight on.
    bool ready_ = false;
    QObject receiver_;
};

OwnServer::OwnServer(server::Settings settings, platform::Network& network)
    : server_(std::move(settings), server::ListenSettings{}, server::ServerThread::InBackground{}),
      network_(network),
      waiting_(std::make_shared<std::vector<WaitingSocket*>>()) {
    platform::Installed().network = this;
}

OwnServer::~OwnServer() {
    platform::Installed().network = &network_;
}

OwnServer::Outcome OwnServer::Attempt(const std::function<std::uint16_t()>& start) {
    try {
        return {.port = start()};
    } catch (const std::exception& error) {
        return {.failure = error.what()};
    }
}

void OwnServer::AwaitStart() {
    // Until the server listens, the game's connections wait for it; the address is made good then.
    cServer::SetLookup(kLoopback, 0);
    Begin([this] { return server_.Port(); });
}

std::unique_ptr<platform::Socket> OwnServer::Connect(const std::string& host,
                                                     std::uint16_t /*port*/,
                                                     platform::SocketEvents events) {
    // Only the game's link waits for answers. A log line's connection starts nothing, so that the
    // lines sent while the alert shows do not each try a start of their own.
    if (state_ == State::NotStarted && events.received && std::exchange(startDue_, true)) {
        Restart();
    }
    switch (state_) {
    case State::Listening:
        // The port that the game asked for is out of date when the server has only now started.
        return network_.Connect(host, port_, std::move(events));
    case State::Starting:
        if (!outlasted_) {
            // This start stands for the connection; one after its failure starts the server again.
            startDue_ = startDue_ || static_cast<bool>(events.received);
            return std::make_unique<WaitingSocket>(std::move(events), waiting_);
        }
        break;
    case State::NotStarted:
        break;
    }
    return std::make_unique<NotStartedSocket>(std::move(events));
}

void OwnServer::Restart() {
    Begin([this] {
        server_.Stop();
        server_.Start();
        return server_.Port();
    });
}

void OwnServer::Begin(std::function<std::uint16_t()> start) {
    state_ = State::Starting;
    // A connection that follows a failure of this start before any has waited for it is the one
    // that the start stood for, and starts nothing.
    startDue_ = false;
    outlasted_ = false;
    const unsigned attempt = ++starts_;
    QTimer::singleShot(kStartPatience, &receiver_, [this, attempt] {
        if (attempt == starts_ && state_ == State::Starting) {
            outlasted_ = true;
            std::cerr << cBuild::ProgramName() << ": the server has not started within "
                      << kStartPatience.count() / 1000 << " seconds, and goes on starting"
                      << std::endl;
            GiveUpWaiting();
        }
    });
    // The one before has ended, since this one follows its end.
    starter_ = std::jthread([this, start = std::move(start)] {
        Outcome outcome = Attempt(start);
        QMetaObject::invokeMethod(
            &receiver_,
            [this, outcome = std::move(outcome)] {
                platform::RunFromEventLoop([&] { Started(outcome); });
            },
            Qt::QueuedConnection);
    });
}

void OwnServer::Started(const Outcome& outcome) {
    if (!outcome.port) {
        std::cerr << cBuild::ProgramName() << ": " << outcome.failure << std::endl;
        state_ = State::NotStarted;
        // Until it listens it has no port, and the game's connections are answered here.
        cServer::SetLookup(kLoopback, 0);
        GiveUpWaiting();
        return;
    }
    state_ = State::Listening;
    port_ = *outcome.port;
    cServer::SetLookup(kLoopback, port_);
    for (WaitingSocket* socket : std::exchange(*waiting_, {})) {
        socket->PassOn(network_, port_);
    }
}

void OwnServer::GiveUpWaiting() {
    for (WaitingSocket* socket : std::exchange(*waiting_, {})) {
        socket->GiveUp();
    }
}

}  // namespace quorvex
