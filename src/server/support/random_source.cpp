#include "server/support/random_source.h"

#include <array>
#include <bit>

#include <sodium.h>

namespace quorvex::server {

Bytes RandomSource::Draw(std::size_t count) {
    Bytes bytes(count);
    Fill(bytes);
    return bytes;
}

std::uint64_t RandomSource::Seed() {
    std::array<std::uint8_t, sizeof(std::uint64_t)> bytes{};
    Fill(bytes);
    return std::bit_cast<std::uint64_t>(bytes);
}

int RandomSource::Below(int limit) {
    // Against 64 bits, the bias of the remainder is too small to matter.
    return static_cast<int>(Seed() % static_cast<std::uint64_t>(limit));
}

void SystemRandom::Fill(std::span<std::uint8_t> bytes) {
    randombytes_buf(bytes.data(), bytes.size());
}

}  // namespace quorvex::server
