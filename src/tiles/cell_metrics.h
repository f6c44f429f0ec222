#pragma once

#include "platform/colour.h"

/// What all the cells of a tile have in common, so that they line up.
namespace quorvex::cell {

/// Every cell is this high, and its digit or sign is centred on its middle.
inline constexpr double kHeight = 280;
inline constexpr double kMiddle = kHeight / 2;
/// From the top of a cell down to where the digits stand.
inline constexpr double kBaseline = 232;

/// A glyph has wide margins, so a cell claims less width than it draws: what follows it starts
/// over its right margin.
inline constexpr double kOverlap = 16;
/// The ink of a glyph lies this far above its middle, so it is drawn that much lower.
inline constexpr double kDrop = 4;

/// The colour of the digits.
inline constexpr platform::Colour kInk{0x0000FF};

}  // namespace quorvex::cell
