#pragma once

#include <string>
#include <string_view>

#include "protocol/bytes.h"

namespace quorvex {

/// UTF-8 text as it travels: the low byte of each 16-bit character, without a terminator.
/// Malformed input becomes "?", and so does a byte of 0, which would end the text early.
Bytes EncodeWireText(std::string_view text);

/// Each byte as the character with that code, in UTF-8.
std::string DecodeWireText(ByteView bytes);

}  // namespace quorvex
