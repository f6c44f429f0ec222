#pragma once

#include <cstddef>
#include <optional>

#include "protocol/bytes.h"
#include "protocol/constants.h"
#include "protocol/keystream.h"
#include "protocol/maintenance_block.h"

namespace quorvex {

// The envelopes that frame every request and every reply.

inline constexpr std::size_t kRequestHeaderLength = 7;
inline constexpr std::size_t kReplyHeaderLength = 6;

/// What the bytes received so far amount to.
enum class EnvelopeState {
    Complete,
    Incomplete,
    LatchMismatch,
    CheckMismatch,
    /// More bytes than the reply's length field counts.
    Overlong,
    /// The reply announces a maintenance block and is too short to hold one.
    MaintenanceCutShort,
};

/// `code` is one of `G::BC_REQUEST_...`. With tables, the body is scrambled.
Bytes WriteRequestEnvelope(int code, ByteView body, const ScramblingTables* tables = nullptr);

/// A request's header. Its length byte wraps, so only the body itself tells where a request ends.
struct RequestHeader {
    EnvelopeState state = EnvelopeState::Incomplete;
    int code = 0;
    bool scrambled = false;
    int lengthModulo256 = 0;
};

RequestHeader ReadRequestHeader(ByteView received);

/// A reply, with its body as it travels: scrambling it is up to the sender and the receiver.
struct ReplyEnvelope {
    int status = G::BC_RESPONSE_OKAY;
    bool scrambled = false;
    std::optional<MaintenanceBlock> maintenance{};
    Bytes body{};
};

Bytes WriteReplyEnvelope(const ReplyEnvelope& reply);

struct ReplyReading {
    EnvelopeState state = EnvelopeState::Incomplete;
    /// The length field, once a sound header has arrived.
    std::size_t length = 0;
    /// Filled in when complete. An error status comes without maintenance block and body.
    ReplyEnvelope reply{};
};

ReplyReading ReadReplyEnvelope(ByteView received);

}  // namespace quorvex
