#include "support/scripted_reply.h"

#include <utility>

namespace quorvex::test {

void ReplyWith(Journey& game, const Bytes& body) {
    // Shared, because the network calls a copy of its script.
    const auto reply = std::make_shared<std::optional<Bytes>>(WriteReplyEnvelope({.body = body}));
    game.Network().script = [reply](int request) {
        return request == G::BC_REQUEST_SERVER ? std::exchange(*reply, std::nullopt) : std::nullopt;
    };
}

}  // namespace quorvex::test
