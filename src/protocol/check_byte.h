#pragma once

#include <cstdint>

#include "protocol/bytes.h"

namespace quorvex {

/// The seed and every byte, XORed together.
constexpr std::uint8_t CheckByte(std::uint8_t seed, ByteView bytes) {
    for (const std::uint8_t byte : bytes) {
        seed ^= byte;
    }
    return seed;
}

/// The one-byte check that closes element streams and echo records.
namespace cCRC {

/// The check of all the bytes or, with `verify`, of all but the last.
std::uint8_t Create(ByteView bytes, bool verify = false);
Bytes& Append(Bytes& bytes);
/// Appends 0 in place of the check, to try out the handling of damage.
Bytes& Append_Bad(Bytes& bytes);
/// Whether the last byte is the check of those before it.
bool Verify(ByteView bytes);

}  // namespace cCRC

}  // namespace quorvex
