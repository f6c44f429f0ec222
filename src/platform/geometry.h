/*
 * Plain values for places and areas, with x growing to the right and y downward.
 */
#pragma once

#include <algorithm>

namespace quorvex::platform {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;

    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
    Point Centre() const { return {x + width / 2, y + height / 2}; }
    bool Empty() const { return width <= 0 || height <= 0; }

    // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
    // on the border between two neighbours lies in one of them only.
    bool Contains(Point point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
    }

    // Without an overlap the width or height comes out zero or negative, which `Empty` detects:
    // spans 0 to 10 and 15 to 20 give 10 - 15 = -5.
    Rect Intersection(const Rect& other) const {
        const double left = std::max(x, other.x);
        const double top = std::max(y, other.y);
        return {left, top, std::min(Right(), other.Right()) - left,
                std::min(Bottom(), other.Bottom()) - top};
    }

    // Rectangles that merely touch do not intersect, as the shared width or height is 0.
    bool Intersects(const Rect& other) const { return !Intersection(other).Empty(); }

    /// The rectangle with every edge moved outward; negative margins shrink it.
    Rect Grown(double across, double down) const {
        return {x - across, y - down, width + 2 * across, height + 2 * down};
    }
};

}  // namespace quorvex::platform
