#include "platform/qt/glyph_outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include <QLineF>
#include <QPainterPathStroker>
#include <QTransform>

namespace quorvex::platform {
namespace {

/// In a glyph up to this wide the strokes are single pixels, too thin to trace round.
constexpr int kWidestDotMatrix = 8;

bool IsInk(const Bitmap& glyph, QPoint pixel) {
    return QRect(0, 0, glyph.Width(), glyph.Height()).contains(pixel) &&
           glyph.Pixel(pixel.x(), pixel.y()) >> 24 >= 0x80;
}

QPointF CentreOf(QPoint pixel) {
    return QPointF(pixel) + QPointF(0.5, 0.5);
}

/// Joins neighbouring dots with a round pen, slantwise only where no square corner joins them.
QPainterPath JoinDots(const Bitmap& glyph) {
    QPainterPath lines;
    for (int y = 0; y < glyph.Height(); ++y) {
        for (int x = 0; x < glyph.Width(); ++x) {
            const QPoint dot(x, y);
            const auto inkAt = [&](int across, int down) {
                return IsInk(glyph, dot + QPoint(across, down));
            };
            if (!inkAt(0, 0)) {
                continue;
            }
            // A line too short to see gives a dot without neighbours its round ends.
            lines.moveTo(CentreOf(dot));
            lines.lineTo(CentreOf(dot) + QPointF(0.01, 0));
            for (const QPoint step : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(-1, 1)}) {
                const bool slant = step.manhattanLength() == 2;
                const bool solid = inkAt(step.x(), 0) && inkAt(0, 1);
                const bool corner = slant && !solid && (inkAt(step.x(), 0) || inkAt(0, 1));
                if (inkAt(step.x(), step.y()) && !corner) {
                    lines.moveTo(CentreOf(dot));
                    lines.lineTo(CentreOf(dot + step));
                }
            }
        }
    }
    // Qt's round ends are lumpy on a pen as fine as one unit.
    const auto enlarge = QTransform::fromScale(100, 100);
    QPainterPathStroker pen;
    pen.setWidth(100);
    pen.setCapStyle(Qt::RoundCap);
    return enlarge.inverted().map(pen.createStroke(enlarge.map(lines)));
}

/// Where a contour passes between an inked pixel and a blank one.
struct Crossing {
    QPointF middle;
    /// One pixel's length, from the ink to the blank.
    QPointF outward;

    QPointF Ahead() const { return {-outward.y(), outward.x()}; }
    QPointF End() const { return middle + Ahead() / 2; }
};

using Contour = std::vector<Crossing>;

qsizetype Wrapped(qsizetype index, const auto& ring) {
    const qsizetype count = std::ssize(ring);
    return (index % count + count) % count;
}

/// Walks clockwise round the ink, from the top edge of `start`, noting each top edge that it
/// passes.
Contour Trace(const Bitmap& glyph, QPoint start, Bitmap& passed) {
    constexpr QPoint kUp(0, -1);
    Contour contour;
    QPoint pixel = start;
    QPoint outward = kUp;
    do {
        contour.push_back({CentreOf(pixel) + QPointF(outward) / 2, outward});
        if (outward == kUp) {
            passed.SetPixel(pixel.x(), pixel.y(), 1);
        }
        const QPoint ahead(-outward.y(), outward.x());
        if (IsInk(glyph, pixel + ahead + outward)) {
            pixel += ahead + outward;
            outward = -ahead;
        } else if (IsInk(glyph, pixel + ahead)) {
            pixel += ahead;
        } else {
            outward = ahead;
        }
    } while (pixel != start || outward != kUp);
    return contour;
}

/// How sharply, in degrees, the contour bends into the ink at the end of a crossing's pixel edge.
double NotchAngle(const Contour& contour, qsizetype at) {
    constexpr qsizetype kReach = 4;
    const auto& before = contour[Wrapped(at, contour)];
    const auto& after = contour[Wrapped(at + 1, contour)];
    if (after.outward != -before.Ahead()) {
        return 0;
    }
    const QLineF in(contour[Wrapped(at - kReach, contour)].End(), before.End());
    const QLineF out(before.End(), contour[Wrapped(at + kReach, contour)].End());
    return std::remainder(in.angleTo(out), 360);
}

/// The crossings after which two strokes meet in a corner, which must stay sharp.
std::vector<qsizetype> FindNotches(const Contour& contour) {
    constexpr double kLeastAngle = 76;
    constexpr qsizetype kApart = 4;
    std::vector<qsizetype> notches;
    for (qsizetype i = 0; i < std::ssize(contour); ++i) {
        const double angle = NotchAngle(contour, i);
        bool sharpest = angle >= kLeastAngle;
        for (qsizetype away = 1; sharpest && away <= kApart; ++away) {
            sharpest =
                angle > NotchAngle(contour, i - away) && angle >= NotchAngle(contour, i + away);
        }
        if (sharpest) {
            notches.push_back(i);
        }
    }
    return notches;
}

/// A point of the line. Beyond its ends an open line goes on as its own mirror image, so that
/// blurring leaves those ends in place.
QPointF PointAt(const QPolygonF& line, bool closed, qsizetype at) {
    const qsizetype last = line.size() - 1;
    if (at >= 0 && at <= last) {
        return line[at];
    }
    if (closed) {
        return line[Wrapped(at, line)];
    }
    const qsizetype end = at < 0 ? 0 : last;
    return 2 * line[end] - PointAt(line, closed, 2 * end - at);
}

QPolygonF Blurred(const QPolygonF& line, bool closed) {
    constexpr std::array kWeights{1, 3, 6, 9, 12, 13, 12, 9, 6, 3, 1};
    constexpr double kTotal = std::accumulate(kWeights.begin(), kWeights.end(), 0);
    QPolygonF blurred(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        qsizetype neighbour = i - std::ssize(kWeights) / 2;
        for (const int weight : kWeights) {
            blurred[i] += weight / kTotal * PointAt(line, closed, neighbour++);
        }
    }
    return blurred;
}

/// Irons out the stairs. The line is blurred, given back what blurring shrinks its bends by, and
/// held between the two pixel centres of each crossing.
QPolygonF Smooth(const Contour& contour, bool closed) {
    constexpr int kRounds = 4;
    QPolygonF line;
    std::ranges::transform(contour, std::back_inserter(line), &Crossing::middle);
    for (int round = 0; round < kRounds; ++round) {
        const QPolygonF once = Blurred(line, closed);
        const QPolygonF twice = Blurred(once, closed);
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto& [middle, outward] = contour[i];
            const QPointF point = 2 * once[i] - twice[i];
            const double drift = QPointF::dotProduct(point - middle, outward);
            line[i] = point - outward * (drift - std::clamp(drift, -0.5, 0.5));
        }
    }
    return line;
}

QPolygonF SmoothBetweenNotches(const Contour& contour) {
    std::vector<qsizetype> notches = FindNotches(contour);
    if (notches.empty()) {
        return Smooth(contour, true);
    }
    notches.push_back(notches.front() + std::ssize(contour));
    QPolygonF line;
    for (std::size_t notch = 1; notch < notches.size(); ++notch) {
        Contour stretch{{contour[notches[notch - 1]].End(), {}}};
        for (qsizetype i = notches[notch - 1] + 1; i <= notches[notch]; ++i) {
            stretch.push_back(contour[Wrapped(i, contour)]);
        }
        stretch.push_back({stretch.back().End(), {}});
        line += Smooth(stretch, false);
    }
    return line;
}

QPainterPath TraceContours(const Bitmap& glyph) {
    QPainterPath outline;
    Bitmap passed(glyph.Width(), glyph.Height());
    for (int y = 0; y < glyph.Height(); ++y) {
        for (int x = 0; x < glyph.Width(); ++x) {
            if (IsInk(glyph, {x, y}) && !IsInk(glyph, {x, y - 1}) && passed.Pixel(x, y) == 0) {
                outline.addPolygon(SmoothBetweenNotches(Trace(glyph, {x, y}, passed)));
                outline.closeSubpath();
            }
        }
    }
    return outline;
}

}  // namespace

QPainterPath GlyphOutline(const Bitmap& glyph) {
    return glyph.Width() <= kWidestDotMatrix ? JoinDots(glyph) : TraceContours(glyph);
}

}  // namespace quorvex::platform
