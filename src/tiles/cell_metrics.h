#pragma once

#include "platform/colour.h"

/// What all the cells of a tile have in common, so that they line up.
namespace quorvex::cell {

/// Every cell is this high, and its digit or sign is centred on its middle.
inline constexpr double kHeight = 280;
inline constexpr double kMiddle = kHeight / 2;
/// From the top of a cell down to where the digits stand.
inline constexpr double kBaseline = 232;

/// The colour of the digits.
inline constexpr platform::Colour kInk{0x0000FF};

}  // namespace quorvex::cell
