/*
 * XORs a body with bytes of the private table, whose contents alone decide the path through it;
 * running the same call again therefore restores the body.
 */
#include "protocol/keystream.h"

namespace quorvex {

namespace {

constexpr std::size_t kStartSeedPosition = 17;
constexpr std::size_t kStartMask = 0x3F;
constexpr std::size_t kStartOffset = 11;
constexpr std::size_t kReseedStartPosition = 53;
constexpr std::size_t kReseedMask = 0x3F;

static_assert(kStartMask + kStartOffset < G::SSL_PRIVATE_SIZE && kReseedMask < G::SSL_PRIVATE_SIZE);

}  // namespace

Bytes Scramble(ByteView body, const PrivateTable& table) {
    // Starts between 11 and 74: a seed byte of 0xC5 is masked to 5 and gives 16.
    std::size_t index = (table[kStartSeedPosition] & kStartMask) + kStartOffset;
    std::size_t reseedPosition = kReseedStartPosition;
    Bytes scrambled = ToBytes(body);
    for (std::uint8_t& byte : scrambled) {
        byte ^= table[index];
        if (++index == table.size()) {
            const std::size_t seed = table[reseedPosition];
            // At the table's end the walk jumps back to one of the first 64 bytes; a seed of 70
            // leads to 6.
            index = seed >= table.size() ? 0 : seed & kReseedMask;
            reseedPosition = (reseedPosition + 1) % table.size();
        }
    }
    return scrambled;
}

}  // namespace quorvex
