#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/network.h"
#include "protocol/envelope.h"

namespace quorvex::test {

/// The real network with a tap on the line: it knows whether the game is waiting for something,
/// and lets a test misbehave in the server's place. It is the platform's network while it lives.
class TappedNetwork : public platform::Network {
public:
    /// Given a request's `G::BC_REQUEST_...` code. It returns nothing to leave the request to the
    /// server, a reply envelope to answer it instead, or no bytes to leave it unanswered.
    using Script = std::function<std::optional<Bytes>(int requestCode)>;

    TappedNetwork();
    ~TappedNetwork() override;

    std::unique_ptr<platform::Socket> Connect(const std::string& host, std::uint16_t port,
                                              platform::SocketEvents events) override;

    /// Whether a connection is being made, or the server owes a reply.
    bool Waiting() const;
    bool Connected() const;
    /// The network behind the tap.
    platform::Network& Real() const { return *real_; }

    /// Keeps replies from the game, until `ReleaseReplies` hands them over.
    void HoldReplies() { holding_ = true; }
    void ReleaseReplies();

    Script script;
    /// Sees each of the server's replies first, with its body still scrambled.
    std::function<void(ReplyEnvelope&)> tamper;
    /// The code of every request so far, but for log lines and close notices.
    std::vector<int> requests;

private:
    class Line;

    std::unique_ptr<platform::Network> real_;
    std::vector<const Line*> lines_;
    bool holding_ = false;
    std::vector<std::function<void()>> held_;
};

}  // namespace quorvex::test
