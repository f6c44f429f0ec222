/*
 * Lays out and parses the bodies of server commands and their replies. A command has a prefix of
 * fixed length, which the reader splits by position, so the user id must be exactly as long as the
 * prefix allows for; whatever follows is data.
 */
#include "protocol/server_body.h"

#include "protocol/byte_order.h"

namespace quorvex {

Bytes WriteCommandBody(const CommandBody& command) {
    Bytes body = {G::BR_LATCH_SERVER};
    AppendNumber(body, command.version, 1);
    AppendNumber(body, command.product, 1);
    AppendNumber(body, command.commandId, 2);
    AppendBytes(body, command.userId);
    AppendBytes(body, command.data);
    return body;
}

std::optional<CommandBody> ReadCommandBody(ByteView body) {
    // A body that ends right after the user id passes, with empty data.
    if (body.size() < kCommandDataOffset || body[0] != G::BR_LATCH_SERVER) {
        return std::nullopt;
    }
    return CommandBody{.version = body[1],
                       .product = body[2],
                       .commandId = cNC::BU16(body[3], body[4]),
                       .userId = ToBytes(body.first(kCommandDataOffset).last(G::LENGTH_UPID)),
                       .data = ToBytes(body.subspan(kCommandDataOffset))};
}

Bytes WriteReplyBody(const ReplyBody& reply) {
    Bytes body;
    AppendNumber(body, reply.returnCode, 1);
    AppendBytes(body, reply.data);
    return body;
}

std::optional<ReplyBody> ReadReplyBody(ByteView body) {
    if (body.empty()) {
        return std::nullopt;
    }
    // The cast restores the sign: 0xFF reads as -1.
    return ReplyBody{static_cast<std::int8_t>(body[0]), ToBytes(body.subspan(1))};
}

}  // namespace quorvex
