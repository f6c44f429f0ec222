/*
 * Computes, appends and verifies a one-byte check at the end of a message.
 */
#include "protocol/check_byte.h"

namespace quorvex::cCRC {

namespace {

constexpr std::uint8_t kSeed = 69;

}  // namespace

std::uint8_t Create(ByteView bytes, bool verify) {
    // When verifying, the last byte is the stored check, so it is left out of the sum.
    return CheckByte(kSeed, verify && !bytes.empty() ? bytes.first(bytes.size() - 1) : bytes);
}

Bytes& Append(Bytes& bytes) {
    bytes.push_back(Create(bytes));
    return bytes;
}

Bytes& Append_Bad(Bytes& bytes) {
    bytes.push_back(0);
    return bytes;
}

bool Verify(ByteView bytes) {
    return !bytes.empty() && bytes.back() == Create(bytes, true);
}

}  // namespace quorvex::cCRC
