#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/bytes.h"

namespace quorvex {

// An element stream is a header (kind and total length), a run of elements and a check byte.

/// The most that a stream's 16-bit length field can count.
inline constexpr std::size_t kMaximumStreamLength = 65535;

/// What went wrong with a stream, in the terms of a fault report.
struct StreamFault {
    std::string className;
    std::string operation;
    int point = 0;
    std::string text;
};

using StreamFaultHandler = std::function<void(const StreamFault&)>;

/// The name of an element type, as fault texts give it; nothing for an unknown type.
std::optional<std::string_view> ElementTypeName(int type);

namespace cBE {

/// The three bytes that stand for an empty or absent stream.
Bytes CreateZeroSizeHeader();

}  // namespace cBE

}  // namespace quorvex
