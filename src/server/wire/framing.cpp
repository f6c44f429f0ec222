/*
 * Cuts the first request off the front of a connection's bytes and descrambles its body. The
 * header's code picks a BodyShape, which says how many opening bytes are needed to learn the
 * length; the whole body is converted only once it has all arrived. Nothing is kept between calls,
 * so after Incomplete the caller has to pass the same bytes again with more behind them.
 */
#include "server/wire/framing.h"

#include <algorithm>
#include <array>

#include "protocol/byte_order.h"
#include "protocol/echo_record.h"
#include "protocol/envelope.h"
#include "protocol/server_body.h"

namespace quorvex::server {

namespace {

/// How one kind of body opens, and where it tells its length.
struct BodyShape {
    int code = 0;
    std::optional<int> firstByte{};
    /// Of the 16-bit count.
    std::size_t countOffset = G::BE_HEADER_BP_LENGTH;
    /// The bytes of the body that the count leaves out.
    std::size_t uncounted = 0;
};

// The rows that give only a code have no fixed first byte, and their count covers the whole body.
constexpr std::array<BodyShape, 6> kShapes = {{
    {G::BC_REQUEST_DOR, cBR_DOR::BR_DOR_MARKER_REQUEST1, cBR_DOR::kCountOffset,
     cBR_DOR::BR_DOR_HEADER_FOOTER},
    {G::BC_REQUEST_SERVER, G::BR_LATCH_SERVER, kCommandDataOffset + G::BE_HEADER_BP_LENGTH,
     kCommandDataOffset},
    {G::BC_REQUEST_IPM},
    {G::BC_REQUEST_LOG},
    {G::BC_REQUEST_SSL},
    {G::BC_REQUEST_VERIFY},
}};

}  // namespace

Frame ReadFrame(ByteView received, const std::function<PrivateTable(const PublicTable&)>& derive) {
    using State = Frame::State;
    const RequestHeader header = ReadRequestHeader(received);
    if (header.state != EnvelopeState::Complete) {
        return {header.state == EnvelopeState::Incomplete ? State::Incomplete : State::Garbage};
    }
    // This request is a header alone, so it is complete without a body or a key.
    if (header.code == G::BC_REQUEST_SSC) {
        return {State::Complete, kRequestHeaderLength, header.code};
    }
    const auto shape = std::ranges::find(kShapes, header.code, &BodyShape::code);
    if (shape == kShapes.end()) {
        return {State::Malformed};
    }

    // A scrambled request carries the sender's public table between header and body.
    const std::size_t bodyOffset =
        kRequestHeaderLength + (header.scrambled ? G::SSL_PUBLIC_SIZE : 0);
    // The two extra bytes are the count itself.
    const std::size_t openingLength = shape->countOffset + 2;
    if (received.size() < bodyOffset + openingLength) {
        return {State::Incomplete};
    }
    std::optional<PrivateTable> key;
    if (header.scrambled) {
        PublicTable publicTable{};
        std::ranges::copy(received.first(bodyOffset).last(publicTable.size()), publicTable.begin());
        key = derive(publicTable);
    }
    // Both uses start at the body's first byte, so the opening is converted again as part of the
    // whole.
    const auto inClear = [&](std::size_t count) {
        const ByteView bytes = received.subspan(bodyOffset, count);
        return key ? Scramble(bytes, *key) : ToBytes(bytes);
    };

    const Bytes opening = inClear(openingLength);
    // After descrambling, a wrong first byte points to the wrong tables; in clear text it is just
    // a bad body.
    if (shape->firstByte && opening.front() != shape->firstByte) {
        return {key ? State::ForeignTables : State::Malformed};
    }
    const std::size_t bodyLength =
        shape->uncounted + cNC::BU16(opening[shape->countOffset], opening[shape->countOffset + 1]);
    const std::size_t length = bodyOffset + bodyLength;
    // Checked before waiting for more bytes, so a bad count is refused at once. A length of 300
    // needs a header byte of 44. A body shorter than its opening could not hold its own count.
    if (bodyLength < openingLength || static_cast<int>(length % 256) != header.lengthModulo256) {
        return {State::Malformed};
    }
    if (received.size() < length) {
        return {State::Incomplete};
    }
    return {State::Complete, length, header.code, inClear(bodyLength), key};
}

}  // namespace quorvex::server
