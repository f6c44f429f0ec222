#include "protocol/digit_shapes.h"

#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace quorvex {
namespace {

// Each digit is written with a round pen, whose centre keeps within x 10 to 39 and y 15 to 53.
// As in SVG, M lifts the pen to a point, L draws a line and C a curve by two control points.
constexpr double kPenRadius = 4;
constexpr std::array<const char*, 10> kPenPaths{
    "M 24 15  C 15.5 15 12 23 12 34  C 12 45 15.5 53 24 53  C 32.5 53 36 45 36 34 "
    "C 36 23 32.5 15 24 15",

    "M 15 22  L 25 15  L 25 53  M 15 53  L 35 53",

    "M 13 22  C 15 17.5 19 15 24 15  C 30.5 15 35 19 35 25  C 35 34 24 41 13 53  L 36 53",

    "M 14 19  C 16.5 16.5 20 15 24 15  C 30 15 34 18.5 34 24  C 34 29.5 29 33 22 33 "
    "C 30 33 36 36.5 36 43  C 36 49.5 30 53 23.5 53  C 19 53 15 51.5 12.5 48.5",

    "M 31 53  L 31 15  L 29 15  L 10 43  L 39 43",

    "M 34 15  L 15 15  L 15 32  C 17.5 30.7 20.5 30 24 30  C 31 30 36 34.5 36 41.5 "
    "C 36 48.5 30.5 53 23.5 53  C 19 53 15.5 51.5 13 49",

    "M 32.5 16.5  C 30.5 15.5 28.5 15 26 15  C 17 15 12 24 12 37  C 12 47 16 53 24 53 "
    "C 31 53 36 48.5 36 42  C 36 35 31 31 24.5 31  C 19 31 14 34 12.2 40",

    "M 12 15  L 36 15  L 20 53",

    "M 24 33  C 18 33 13.5 29.5 13.5 24  C 13.5 18.5 18 15 24 15  C 30 15 34.5 18.5 34.5 24 "
    "C 34.5 29.5 30 33 24 33  C 17 33 12 37 12 43  C 12 49 17 53 24 53  C 31 53 36 49 36 43 "
    "C 36 37 31 33 24 33",

    "M 15.5 51.5  C 17.5 52.5 19.5 53 22 53  C 31 53 36 44 36 31  C 36 21 32 15 24 15 "
    "C 17 15 12 19.5 12 26  C 12 33 17 37 23.5 37  C 29 37 34 34 35.8 28",
};

struct Point {
    double x = 0;
    double y = 0;
};

Point Between(Point from, Point to, double share) {
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

/// The point that far along the Bézier curve of these points; two of them make a straight line.
template <std::size_t count>
Point Along(std::array<Point, count> points, double share) {
    for (std::size_t left = count - 1; left > 0; --left) {
        for (std::size_t i = 0; i < left; ++i) {
            points[i] = Between(points[i], points[i + 1], share);
        }
    }
    return points.front();
}

void Dab(Bytes& glyph, Point pen) {
    for (int y = static_cast<int>(pen.y - kPenRadius); y < pen.y + kPenRadius; ++y) {
        for (int x = static_cast<int>(pen.x - kPenRadius); x < pen.x + kPenRadius; ++x) {
            const double across = x + 0.5 - pen.x;
            const double down = y + 0.5 - pen.y;
            if (across * across + down * down <= kPenRadius * kPenRadius) {
                glyph.at((y * kDigitShapeWidth + x) / 8) |= 0x80 >> (x % 8);
            }
        }
    }
}

/// Draws from the pen's place through the points, and gives its new place.
template <std::size_t count>
Point Draw(Bytes& glyph, const std::array<Point, count>& points) {
    constexpr int kSteps = 40;
    for (int step = 0; step <= kSteps; ++step) {
        Dab(glyph, Along(points, static_cast<double>(step) / kSteps));
    }
    return points.back();
}

Bytes Write(const char* penPath) {
    std::istringstream path(penPath);
    const auto next = [&path] {
        Point point;
        path >> point.x >> point.y;
        return point;
    };
    Bytes glyph(kDigitShapeBytes);
    Point pen;
    for (char command = 0; path >> command;) {
        if (command == 'M') {
            pen = next();
        } else if (command == 'L') {
            pen = Draw(glyph, std::array{pen, next()});
        } else {
            pen = Draw(glyph, std::array{pen, next(), next(), next()});
        }
    }
    return glyph;
}

}  // namespace

ByteView DigitShapes() {
    static const Bytes shapes = [] {
        Bytes all;
        for (const char* penPath : kPenPaths) {
            const Bytes glyph = Write(penPath);
            all.insert(all.end(), glyph.begin(), glyph.end());
        }
        return all;
    }();
    return shapes;
}

ByteView DigitShape(int digit) {
    if (digit < 0 || digit > 9) {
        throw std::out_of_range("Not a digit");
    }
    return DigitShapes().subspan(digit * kDigitShapeBytes, kDigitShapeBytes);
}

}  // namespace quorvex
