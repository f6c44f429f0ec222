#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvex {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

Bytes ToBytes(ByteView bytes);
void AppendBytes(Bytes& to, ByteView bytes);
/// Appends the low `width` bytes of the value, least significant first.
void AppendNumber(Bytes& to, std::int64_t value, std::size_t width);

}  // namespace quorvex
