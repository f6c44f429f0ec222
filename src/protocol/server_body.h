#pragma once

#include <cstddef>
#include <optional>

#include "protocol/bytes.h"
#include "protocol/constants.h"
#include "protocol/return_codes.h"

namespace quorvex {

/// What the envelope of a server command carries.
struct CommandBody {
    int version = SVR::QX;
    int product = SID::QX;
    int commandId = 0;
    Bytes userId = Bytes(G::LENGTH_UPID);
    Bytes data{};  ///< An element stream.
};

/// Latch, version, product, command id and user id.
inline constexpr std::size_t kCommandDataOffset = 5 + G::LENGTH_UPID;

Bytes WriteCommandBody(const CommandBody& command);
/// Nothing if the latch is wrong or the body ends before its data.
std::optional<CommandBody> ReadCommandBody(ByteView body);

/// What the envelope of a command's reply carries.
struct ReplyBody {
    int returnCode = RC::OKAY;  ///< Travels as a signed byte.
    Bytes data{};               ///< An element stream that starts with the command id, or empty.
};

Bytes WriteReplyBody(const ReplyBody& reply);
/// Nothing if the body is empty.
std::optional<ReplyBody> ReadReplyBody(ByteView body);

}  // namespace quorvex
