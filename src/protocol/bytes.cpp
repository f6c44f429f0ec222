/*
 * Copies and appends raw bytes for building messages.
 */
#include "protocol/bytes.h"

namespace quorvex {

Bytes ToBytes(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

void AppendBytes(Bytes& to, ByteView bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void AppendNumber(Bytes& to, std::int64_t value, std::size_t width) {
    // For 0x0102 and width 3 this appends 02, 01, 00.
    for (; width > 0; --width, value >>= 8) {
        to.push_back(static_cast<std::uint8_t>(value));
    }
}

}  // namespace quorvex
