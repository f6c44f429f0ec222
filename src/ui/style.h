#pragma once

#include <optional>

#include "platform/colour.h"
#include "platform/geometry.h"

namespace quorvex::ui {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Size;

enum class Axis { Across, Down };

/// One value for each direction.
template <typename Value>
struct PerAxis {
    Value across{};
    Value down{};

    Value& operator[](Axis axis) { return axis == Axis::Across ? across : down; }
    const Value& operator[](Axis axis) const { return axis == Axis::Across ? across : down; }
};

/// A width or a height: that of the content, a number of units, or a share of the parent's.
struct Length {
    enum class Kind { Content, Fixed, Share };

    constexpr Length() = default;
    constexpr Length(double units) : kind(Kind::Fixed), value(units) {}
    constexpr Length(Kind kind, double value) : kind(kind), value(value) {}

    bool operator==(const Length&) const = default;

    Kind kind = Kind::Content;
    double value = 0;
};

constexpr Length Percent(double percent) {
    return {Length::Kind::Share, percent / 100};
}

/// All of the parent; along a box, all that the other children leave.
inline constexpr Length Full = Percent(100);

enum class Align { Start, Centre, End };

/// Room inside the four edges. It may be negative.
struct Insets {
    constexpr Insets(double all = 0) : Insets(all, all) {}
    constexpr Insets(double across, double down) : Insets(across, down, across, down) {}
    constexpr Insets(double left, double top, double right, double bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    bool operator==(const Insets&) const = default;

    double left;
    double top;
    double right;
    double bottom;
};

struct Border {
    double thickness = 1;
    Colour colour{};

    bool operator==(const Border&) const = default;
};

/// How a container is declared. Whatever is left out keeps the container's default.
struct BoxStyle {
    std::optional<Length> width{};
    std::optional<Length> height{};
    std::optional<Align> align{};  ///< Of the children, across.
    std::optional<Align> verticalAlign{};
    std::optional<double> gap{};
    std::optional<Insets> padding{};
    std::optional<Colour> background{};
    std::optional<Border> border{};
    std::optional<double> radius{};
};

/// The colours of the toolkit's own controls, and of the surfaces that they go with.
namespace palette {
inline constexpr Colour kNight{0x14213D};   ///< The background, and text on light surfaces.
inline constexpr Colour kWindow{0x2B50A8};  ///< The fill of framed boxes.
inline constexpr Colour kPaper{0xEEF3FC};   ///< The title bar, and plates under dark text.
inline constexpr Colour kAction{0x1473E6};  ///< Buttons.
inline constexpr Colour kAccent{0xFFC53D};  ///< The way forward, and the keyboard focus.
}  // namespace palette

}  // namespace quorvex::ui
