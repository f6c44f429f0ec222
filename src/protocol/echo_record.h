#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/bytes.h"
#include "protocol/constants.h"

/// The echo test's record: two markers, the echo bytes, a 16-bit count, that much filler, a check.
namespace quorvex::cBR_DOR {

inline constexpr std::uint8_t BR_DOR_MARKER_REQUEST1 = 52;
inline constexpr std::uint8_t BR_DOR_MARKER_REQUEST2 = 39;
inline constexpr std::uint8_t BR_DOR_MARKER_RESPONSE1 = 117;
inline constexpr std::uint8_t BR_DOR_MARKER_RESPONSE2 = 99;

inline constexpr std::size_t kEchoOffset = 2;
inline constexpr std::size_t kCountOffset = kEchoOffset + G::LENGTH_R7;
inline constexpr std::size_t kFillerOffset = kCountOffset + 2;
/// A record's length without its filler.
inline constexpr std::size_t BR_DOR_HEADER_FOOTER = kFillerOffset + G::CRC_LENGTH_IN_BYTES;

Bytes WriteRequest(ByteView echo, ByteView filler);
Bytes WriteReply(ByteView echo, ByteView filler);

}  // namespace quorvex::cBR_DOR
