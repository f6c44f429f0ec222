/*
 * Mixes colours by opacity and measures their contrast, working on the separate channels.
 */
#include "platform/colour.h"

#include <algorithm>
#include <cmath>

namespace quorvex::platform {
namespace {

double Channel(Colour colour, int shift) {
    return (colour.rgb >> shift) & 0xFF;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Opacity plays no part.
double Luminance(Colour colour) {
    const auto linear = [colour](int shift) {
        const double value = Channel(colour, shift) / 255;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(16) + 0.7152 * linear(8) + 0.0722 * linear(0);
}

}  // namespace

// Black at opacity 0.5 over white gives 127.5 in each channel, which rounds to 128: an opaque
// 0x808080.
Colour Colour::Over(Colour backdrop) const {
    std::uint32_t mixed = 0;
    for (const int shift : {16, 8, 0}) {
        const double value = std::lerp(Channel(backdrop, shift), Channel(*this, shift), opacity);
        mixed |= static_cast<std::uint32_t>(std::lround(value)) << shift;
    }
    return mixed;
}

double Colour::Contrast(Colour other) const {
    // The added 0.05 keeps the divisor above zero: white against black is 1.05 / 0.05 = 21.
    const double mine = Luminance(*this) + 0.05;
    const double theirs = Luminance(other) + 0.05;
    return std::max(mine, theirs) / std::min(mine, theirs);
}

}  // namespace quorvex::platform
