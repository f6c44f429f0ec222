#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/bytes.h"

namespace quorvex::server {

/// Where the server's ids, codes and seeds come from.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    Bytes Draw(std::size_t count);
    std::uint64_t Seed();
    /// From 0 to `limit` - 1.
    int Below(int limit);

private:
    virtual void Fill(std::span<std::uint8_t> bytes) = 0;
};

/// The operating system's randomness, fit for secrets.
class SystemRandom : public RandomSource {
private:
    void Fill(std::span<std::uint8_t> bytes) override;
};

}  // namespace quorvex::server
