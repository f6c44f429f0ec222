/*
 * Stands between the game and the real Qt network, with a `Line` wrapped around each real socket
 * and listed in the network. A request enters at `Write`, where the test's script may answer or
 * swallow it before it goes to the server. A reply gathers in `Received`, passes `tamper`, and
 * reaches the game through `Deliver`, which posts it to the clock or holds it until
 * `ReleaseReplies`. The network's two queries read the state that each listed line keeps.
 */
#include "support/tapped_network.h"

#include <algorithm>
#include <utility>

#include "foundation/lifetime.h"
#include "platform/clock.h"
#include "platform/qt/qt_network.h"
#include "platform/services.h"

namespace quorvex::test {

class TappedNetwork::Line : public platform::Socket {
public:
    Line(TappedNetwork& network, const std::string& host, std::uint16_t port,
         platform::SocketEvents events)
        : network_(network), events_(std::move(events)) {
        network_.lines_.push_back(this);
        socket_ = network_.real_->Connect(
            host, port,
            {.connected = [this] { Become(State::Idle, events_.connected); },
             .received = [this](const Bytes& piece) { Received(piece); },
             .closed = [this] { Become(State::Ended, events_.closed); },
             .failed =
                 [this](const std::string& why) { Become(State::Ended, events_.failed, why); }});
    }

    ~Line() override {
        // A class-wide socket may outlive the network.
        if (platform::Installed().network == &network_) {
            std::erase(network_.lines_, this);
        }
    }

    bool Waiting() const { return state_ == State::Connecting || state_ == State::AwaitingReply; }
    bool Open() const { return state_ != State::Ended; }

    void Write(ByteView bytes) override {
        const int code = ReadRequestHeader(bytes).code;
        // These two pass straight through without a script or a change of state, so `Waiting` does
        // not count them.
        if (code == G::BC_REQUEST_LOG || code == G::BC_REQUEST_SSC) {
            socket_->Write(bytes);
            return;
        }
        network_.requests.push_back(code);
        // A copy, so that a script may replace or clear `network_.script` while it runs. A
        // scripted request leaves the state alone: nothing is owed by the server.
        const Script script = network_.script;
        if (const std::optional<Bytes> reply = script ? script(code) : std::nullopt) {
            if (!reply->empty()) {
                Deliver(*reply);
            }
        } else if (Open()) {
            // Set before the write, so that a failure reported from within it is not overwritten
            // and the line stays `Ended`.
            state_ = State::AwaitingReply;
            socket_->Write(bytes);
        }
    }

private:
    enum class State { Connecting, Idle, AwaitingReply, Ended };

    /// The event is a copy, because it may destroy this line.
    template <class Event, class... Arguments>
    void Become(State state, Event event, const Arguments&... arguments) {
        // The state changes before the event, so that a handler that asks `Waiting` or `Connected`
        // gets the new answer.
        state_ = state;
        if (event) {
            event(arguments...);
        }
    }

    void Received(const Bytes& piece) {
        received_.insert(received_.end(), piece.begin(), piece.end());
        // Pieces may split a reply anywhere, so the whole buffer is read again with each one until
        // the envelope is no longer incomplete.
        ReplyReading reading = ReadReplyEnvelope(received_);
        if (reading.state == EnvelopeState::Incomplete) {
            return;
        }
        if (const auto tamper = network_.tamper) {
            tamper(reading.reply);
            received_ = WriteReplyEnvelope(reading.reply);
        }
        // The server has done its part, so the line stops waiting even if `Deliver` holds the
        // reply back.
        state_ = State::Idle;
        Deliver(std::exchange(received_, {}));
    }

    void Deliver(const Bytes& reply) {
        // The handler and the reply are copied into the task, which runs later, when `received_`
        // has long been emptied.
        auto delivery = lifetime_.Bind([received = events_.received, reply] { received(reply); });
        if (network_.holding_) {
            network_.held_.emplace_back(std::move(delivery));
        } else {
            platform::GetClock().Post(std::move(delivery));
        }
    }

    TappedNetwork& network_;
    platform::SocketEvents events_;
    std::unique_ptr<platform::Socket> socket_;
    State state_ = State::Connecting;
    Bytes received_;
    Lifetime lifetime_;
};

TappedNetwork::TappedNetwork() : real_(std::make_unique<platform::QtNetwork>()) {
    platform::Installed().network = this;
}

TappedNetwork::~TappedNetwork() = default;

std::unique_ptr<platform::Socket> TappedNetwork::Connect(const std::string& host,
                                                         std::uint16_t port,
                                                         platform::SocketEvents events) {
    return std::make_unique<Line>(*this, host, port, std::move(events));
}

bool TappedNetwork::Waiting() const {
    return std::ranges::any_of(lines_, &Line::Waiting);
}

bool TappedNetwork::Connected() const {
    return std::ranges::any_of(lines_, &Line::Open);
}

void TappedNetwork::ReleaseReplies() {
    holding_ = false;
    // The list is emptied before posting, and the replies keep the order in which they were held.
    for (auto& delivery : std::exchange(held_, {})) {
        platform::GetClock().Post(std::move(delivery));
    }
}

}  // namespace quorvex::test
