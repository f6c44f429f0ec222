#pragma once

#include <cstddef>

#include "protocol/bytes.h"

// The ten digits as 48 x 70 glyphs: rows from the top, one bit a pixel, the most significant bit
// of each byte leftmost. The game has them built in, and the server makes its glyph blocks of them.
namespace quorvex {

inline constexpr int kDigitShapeWidth = 48;
inline constexpr int kDigitShapeHeight = 70;
inline constexpr std::size_t kDigitShapeBytes = kDigitShapeWidth * kDigitShapeHeight / 8;

/// The glyphs of 0 to 9, one after the other.
ByteView DigitShapes();

/// The glyph of one digit. Throws std::out_of_range for anything but 0 to 9.
ByteView DigitShape(int digit);

}  // namespace quorvex
