#pragma once

#include <cstdint>

namespace quorvex::platform {

/// A colour written as 0xRRGGBB, with an opacity from 0 to 1.
struct Colour {
    constexpr Colour(std::uint32_t rgb = 0, double opacity = 1) : rgb(rgb), opacity(opacity) {}

    bool operator==(const Colour&) const = default;

    /// What is seen where this colour is painted over an opaque one.
    Colour Over(Colour backdrop) const;
    /// The contrast ratio with another opaque colour: 1 for equals, 21 for black and white.
    double Contrast(Colour other) const;

    std::uint32_t rgb;
    double opacity;
};

inline constexpr Colour kBlack{0x000000};
inline constexpr Colour kWhite{0xFFFFFF};
inline constexpr Colour kTransparent{0, 0};

}  // namespace quorvex::platform
