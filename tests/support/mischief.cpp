/*
 * Builds functions that turn a sound reply into a spoiled delivery. The simple ones cut or change
 * the envelope's bytes. The deeper ones are nested: `EditElements` works through `EditBody`, and
 * that through `EditEnvelope`, each unpacking one layer, calling the edit and packing the layer
 * again. Nothing is changed until the peer applies the function to a reply.
 */
#include "support/mischief.h"

#include <algorithm>

#include "link/envelopes.h"
#include "protocol/byte_order.h"
#include "protocol/check_byte.h"
#include "protocol/envelope.h"
#include "protocol/server_body.h"

namespace quorvex::test {
namespace {

/// Its type byte and the command id.
constexpr std::size_t kEchoLength = 3;

Bytes Head(ByteView bytes, std::size_t count) {
    return ToBytes(bytes.first(std::min(count, bytes.size())));
}

Bytes Tail(ByteView bytes, std::size_t from) {
    return ToBytes(bytes.subspan(std::min(from, bytes.size())));
}

// Strips the header in front and the check at the end. For an empty stream the unsigned
// subtraction wraps to a huge count, which `Head` caps, so the result is empty.
Bytes ElementsOf(ByteView stream) {
    return Tail(Head(stream, stream.size() - G::CRC_LENGTH_IN_BYTES), G::BE_HEADER_LENGTH);
}

// Parses and writes the envelope anew for each reply, so one mischief can serve several.
Mischief EditEnvelope(std::function<void(ReplyEnvelope&)> edit) {
    return [edit = std::move(edit)](const Bytes& reply) {
        ReplyEnvelope envelope = ReadReplyEnvelope(reply).reply;
        edit(envelope);
        return Delivery{.pieces = {WriteReplyEnvelope(envelope)}};
    };
}

}  // namespace

Bytes ReplyBodyWithElements(int commandId, ByteView elements) {
    // The length counts the echo as well as the elements: 5 bytes of elements give the minimum
    // plus 8. The check is appended last, as it is computed over the finished stream.
    const std::size_t length = G::BE_HEADER_LENGTH_MINIMUM + kEchoLength + elements.size();
    Bytes stream{G::BE_HEADER};
    AppendNumber(stream, static_cast<int>(length), 2);
    stream.push_back(G::BE_U16);
    AppendNumber(stream, commandId, 2);
    AppendBytes(stream, elements);
    return WriteReplyBody({.data = cCRC::Append(stream)});
}

Bytes CommandReplyBody(int commandId, ByteView stream) {
    return ReplyBodyWithElements(commandId, ElementsOf(stream));
}

namespace mischief {

Mischief Drop(std::size_t after) {
    return [after](const Bytes& reply) {
        return Delivery{.pieces = {Head(reply, after)}, .hangUp = true};
    };
}

Mischief Stall(std::size_t after) {
    // `Stall(4)` on a reply of 10 bytes sends 4 and holds the other 6. With 0, the one piece sent
    // is empty.
    return [after](const Bytes& reply) {
        return Delivery{.pieces = {Head(reply, after)}, .held = Tail(reply, after)};
    };
}

Mischief Split(std::size_t at) {
    return [at](const Bytes& reply) {
        return Delivery{.pieces = {Head(reply, at), Tail(reply, at)}};
    };
}

Mischief ByteByByte() {
    return [](const Bytes& reply) {
        Delivery delivery;
        for (const std::uint8_t byte : reply) {
            delivery.pieces.push_back({byte});
        }
        return delivery;
    };
}

Mischief Damage(std::size_t offset, std::uint8_t bits) {
    return [offset, bits](Bytes reply) {
        // An offset past the end hits the last byte: 50 in a reply of 10 bytes changes byte 9.
        reply.at(std::min(offset, reply.size() - 1)) ^= bits;
        return Delivery{.pieces = {reply}};
    };
}

Mischief Replace(Bytes bytes) {
    return [bytes = std::move(bytes)](const Bytes&) { return Delivery{.pieces = {bytes}}; };
}

Mischief Status(int status) {
    return Replace(WriteReplyEnvelope({.status = status}));
}

Mischief Maintenance(int stage1Seconds, int stage2Seconds) {
    return EditEnvelope([=](ReplyEnvelope& envelope) {
        envelope.maintenance = WriteMaintenanceBlock({stage1Seconds, stage2Seconds});
    });
}

Mischief EditBody(std::function<void(Bytes& body)> edit) {
    return EditEnvelope([edit = std::move(edit)](ReplyEnvelope& envelope) {
        // The same call descrambles and scrambles again, so the envelope's `scrambled` flag stays
        // true to its body.
        Bytes body = envelope.scrambled ? cSSL::SSL(envelope.body) : envelope.body;
        edit(body);
        envelope.body = envelope.scrambled ? cSSL::SSL(body) : body;
    });
}

Mischief ReturnCode(int code) {
    return EditBody([code](Bytes& body) { body = WriteReplyBody({.returnCode = code}); });
}

Mischief EditElements(std::function<void(Bytes& elements)> edit) {
    return EditBody([edit = std::move(edit)](Bytes& body) {
        // The body's first byte stands before the stream, so it is skipped.
        const Bytes all = ElementsOf(Tail(body, 1));
        // Too short to hold an echo means a reply without data, whose body is left untouched.
        if (all.size() >= kEchoLength) {
            Bytes elements = Tail(all, kEchoLength);
            edit(elements);
            // The command id is read back from the two bytes after the echo's type byte. The
            // rebuilt body has a new length and check, so the edit may add or remove bytes.
            body = ReplyBodyWithElements(cNC::BU16(all[1], all[2]), elements);
        }
    });
}

}  // namespace mischief

}  // namespace quorvex::test
