/*
 * Builds and parses the frames around requests and replies: a latch, a byte that mixes flags with
 * the code or status, a length and a check byte, then the content. Both writers take the check
 * from the header bytes already appended, so the order of the appends must stay. The readers judge
 * the header before they touch what follows it. Only the request writer scrambles; elsewhere the
 * scrambled flag just travels along with a body that is left as it is.
 */
#include "protocol/envelope.h"

#include <algorithm>
#include <array>

#include "protocol/byte_order.h"
#include "protocol/check_byte.h"

namespace quorvex {

namespace {

constexpr std::array<std::uint8_t, 4> kRequestLatch = {
    G::BC_LATCH_REQUEST_0, G::BC_LATCH_REQUEST_1, G::BC_LATCH_REQUEST_2, G::BC_LATCH_REQUEST_3};

constexpr int kScrambledBit = 0x80;
constexpr int kMaintenanceBit = 0x40;
constexpr int kStatusMask = 0x0F;

// Each header's check covers what stands between its latch and itself.

std::uint8_t RequestCheck(ByteView header) {
    // These are the code byte and the length byte, at 4 and 5, so both must be in place before the
    // call.
    return CheckByte(61, header.subspan(kRequestLatch.size(), 2));
}

std::uint8_t ReplyCheck(ByteView header) {
    return CheckByte(67, header.subspan(1, 4));
}

// Expects at least a whole header, which the caller has ensured. Flags of 0xC3 mean status 3, a
// scrambled body and a maintenance block in front of it.
EnvelopeState ReadReplyContent(ByteView envelope, ReplyEnvelope& reply) {
    const int flags = envelope[1];
    reply.status = flags & kStatusMask;
    reply.scrambled = (flags & kScrambledBit) != 0;
    // Any other status ends the reading here, and bytes behind the header are ignored.
    if (reply.status != G::BC_RESPONSE_OKAY) {
        return EnvelopeState::Complete;
    }
    ByteView content = envelope.subspan(kReplyHeaderLength);
    if ((flags & kMaintenanceBit) != 0) {
        if (content.size() < G::MML) {
            return EnvelopeState::MaintenanceCutShort;
        }
        std::ranges::copy(content.first(G::MML), reply.maintenance.emplace().begin());
        content = content.subspan(G::MML);
    }
    reply.body = ToBytes(content);
    return EnvelopeState::Complete;
}

}  // namespace

Bytes WriteRequestEnvelope(int code, ByteView body, const ScramblingTables* tables) {
    const std::size_t length =
        kRequestHeaderLength + (tables ? G::SSL_PUBLIC_SIZE : 0) + body.size();
    Bytes envelope = ToBytes(kRequestLatch);
    // The top bit marks scrambling: code 5 goes out as 0x85. A code must stay below 0x80, or it
    // would read back as a scrambled one.
    AppendNumber(envelope, tables ? code | kScrambledBit : code, 1);
    // A length of 300 travels as 44.
    AppendNumber(envelope, static_cast<std::int64_t>(length), 1);
    envelope.push_back(RequestCheck(envelope));
    if (tables && !body.empty()) {
        AppendBytes(envelope, tables->publicTable);
        AppendBytes(envelope, Scramble(body, tables->privateTable));
    } else {
        AppendBytes(envelope, body);
    }
    return envelope;
}

RequestHeader ReadRequestHeader(ByteView received) {
    // Compares only as many latch bytes as have arrived, so a wrong start is rejected at once,
    // while no bytes at all count as incomplete.
    const ByteView latch = received.first(std::min(received.size(), kRequestLatch.size()));
    if (!std::equal(latch.begin(), latch.end(), kRequestLatch.begin())) {
        return {.state = EnvelopeState::LatchMismatch};
    }
    if (received.size() < kRequestHeaderLength) {
        return {.state = EnvelopeState::Incomplete};
    }
    if (received[6] != RequestCheck(received)) {
        return {.state = EnvelopeState::CheckMismatch};
    }
    return {.state = EnvelopeState::Complete,
            .code = received[4] & ~kScrambledBit,
            .scrambled = (received[4] & kScrambledBit) != 0,
            .lengthModulo256 = received[5]};
}

Bytes WriteReplyEnvelope(const ReplyEnvelope& reply) {
    const std::size_t length =
        kReplyHeaderLength + (reply.maintenance ? G::MML : 0) + reply.body.size();
    // The status is cut to four bits, so that it can't spill into the flags: 0x13 would go out as
    // 3.
    const int flags = (reply.status & kStatusMask) | (reply.scrambled ? kScrambledBit : 0) |
                      (reply.maintenance ? kMaintenanceBit : 0);
    Bytes envelope = {G::BC_LATCH_RESPONSE};
    AppendNumber(envelope, flags, 1);
    AppendNumber(envelope, static_cast<std::int64_t>(length), 3);
    envelope.push_back(ReplyCheck(envelope));
    if (reply.maintenance) {
        AppendBytes(envelope, *reply.maintenance);
    }
    AppendBytes(envelope, reply.body);
    return envelope;
}

ReplyReading ReadReplyEnvelope(ByteView received) {
    if (received.size() < kReplyHeaderLength) {
        return {.state = EnvelopeState::Incomplete};
    }
    if (received[0] != G::BC_LATCH_RESPONSE) {
        return {.state = EnvelopeState::LatchMismatch};
    }
    if (received[5] != ReplyCheck(received)) {
        return {.state = EnvelopeState::CheckMismatch};
    }
    ReplyReading reading;
    // Least significant byte first: 0x10, 0x01, 0x00 make 272. The header is included, so the
    // length is compared with everything received.
    reading.length = cNC::BU32_3B(received[2], received[3], received[4]);
    if (received.size() < reading.length) {
        reading.state = EnvelopeState::Incomplete;
    } else if (received.size() > reading.length) {
        reading.state = EnvelopeState::Overlong;
    } else {
        reading.state = ReadReplyContent(received, reading.reply);
    }
    return reading;
}

}  // namespace quorvex
