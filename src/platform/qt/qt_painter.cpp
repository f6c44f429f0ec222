#include "platform/qt/qt_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QPainterPath>

#include "platform/qt/drawn_picture.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_picture.h"

namespace quorvex::platform {
namespace {

/// Nothing that matters is larger; it bounds what an absurd text or size can cost.
constexpr int kLargestImageSide = 8192;
constexpr double kHaloThickness = 0.032;  // Of the font size.

QPen RoundPen(Colour colour, double thickness) {
    return {ToQColor(colour), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QSize Bounded(QSize size) {
    return size.boundedTo({kLargestImageSide, kLargestImageSide}).expandedTo({1, 1});
}

PaintCache::TextImage RenderText(std::string_view line, const Font& font, Colour colour,
                                 std::optional<Colour> halo) {
    QPainterPath shape = TextOutline(line, font);
    shape.setFillRule(Qt::WindingFill);
    const double rim = halo ? std::max(1.0, font.size * kHaloThickness) : 0;
    const QRect bounds = shape.controlPointRect().adjusted(-rim, -rim, rim, rim).toAlignedRect();

    const QImage image = PaintedImage(Bounded(bounds.size()), [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-bounds.topLeft());
        if (halo) {
            painter.strokePath(shape, RoundPen(*halo, 2 * rim));
        }
        painter.fillPath(shape, ToQColor(colour));
    });
    return {image, bounds.topLeft()};
}

bool Opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) < 255; })) {
            return false;
        }
    }
    return true;
}

/// Paints a shape with rounded corners: `straight` in whole pixels, and `smooth` only within the
/// corners. Qt spreads a large smooth shape over threads, and the frame would wait for them.
template <typename Draw>
void PaintRounded(QPainter& painter, const QRect& area, double radius, QRegion straight,
                  const QBrush& brush, Draw smooth) {
    const int side = static_cast<int>(std::ceil(radius));
    if (2 * side > std::min(area.width(), area.height())) {
        smooth();
        return;
    }
    for (const int x : {area.x(), area.x() + area.width() - side}) {
        for (const int y : {area.y(), area.y() + area.height() - side}) {
            const QRect corner(x, y, side, side);
            straight -= corner;
            painter.save();
            painter.setClipRect(corner, Qt::IntersectClip);
            smooth();
            painter.restore();
        }
    }
    for (const QRect& part : straight) {
        painter.fillRect(part, brush);
    }
}

}  // namespace

void PaintCache::Reset(qsizetype textBytes) {
    pictures_.clear();
    texts_.clear();
    texts_.setMaxCost(textBytes);
}

const QImage& PaintCache::Picture(const PicturePointer& picture, QSize pixels) {
    const std::tuple key(picture.get(), pixels.width(), pixels.height());
    if (const auto kept = pictures_.find(key);
        kept != pictures_.end() && !kept->second.picture.expired()) {
        return kept->second.image;
    }
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.picture.expired(); });

    QImage image = dynamic_cast<const QtPicture&>(*picture).Render(Bounded(pixels));
    if (Opaque(image)) {
        // Copying is quicker than blending.
        image.convertTo(QImage::Format_RGB32);
    }
    return (pictures_[key] = {picture, image}).image;
}

PaintCache::TextImage PaintCache::Text(std::string_view line, const Font& font, Colour colour,
                                       std::optional<Colour> halo) {
    const std::array<QRgb, 4> look{static_cast<QRgb>(font.family),
                                   static_cast<QRgb>(font.size * 64), ToQColor(colour).rgba(),
                                   ToQColor(halo.value_or(kTransparent)).rgba()};
    QByteArray key(reinterpret_cast<const char*>(look.data()), sizeof look);
    key.append(line.data(), static_cast<qsizetype>(line.size()));
    if (const TextImage* kept = texts_.object(key)) {
        return *kept;
    }
    TextImage text = RenderText(line, font, colour, halo);
    texts_.insert(key, std::make_unique<TextImage>(text).release(), text.image.sizeInBytes());
    return text;
}

QRect QtPainter::Snapped(const Rect& area) const {
    const QRectF exact = toDevice_.mapRect(ToQRect(area));
    const QPoint corner = exact.topLeft().toPoint();
    const QPoint beyond = exact.bottomRight().toPoint();
    return {corner, QSize(beyond.x() - corner.x(), beyond.y() - corner.y()).expandedTo({1, 1})};
}

void QtPainter::FillRounded(const QRect& area, double radius, const QBrush& brush) {
    const double pixels = std::min({Pixels(radius), area.width() / 2.0, area.height() / 2.0});
    if (pixels < 1) {
        painter_.fillRect(area, brush);
        return;
    }
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush);
    PaintRounded(painter_, area, pixels, area, brush,
                 [&] { painter_.drawRoundedRect(area, pixels, pixels); });
}

void QtPainter::Fill(const Rect& area, double radius, Colour colour) {
    if (!area.Empty()) {
        FillRounded(Snapped(area), radius, ToQColor(colour));
    }
}

void QtPainter::FillTiled(const Rect& area, double radius, const PicturePointer& tile,
                          double scale) {
    const Size natural = tile->NaturalSize();
    const QRect pixels = Snapped(area);
    const QSize tileSize = (QSizeF(natural.width, natural.height) * Pixels(scale)).toSize();
    const QImage& image = cache_.Picture(tile, tileSize);
    if (radius <= 0) {
        CopyTiles(pixels, image);
        return;
    }
    painter_.setBrushOrigin(pixels.topLeft());
    FillRounded(pixels, radius, image);
}

void QtPainter::CopyTiles(const QRect& area, const QImage& tile) {
    const QRect wanted =
        painter_.hasClipping() ? area & painter_.clipBoundingRect().toAlignedRect() : area;
    const int left = wanted.left() - (wanted.left() - area.left()) % tile.width();
    const int top = wanted.top() - (wanted.top() - area.top()) % tile.height();
    for (int y = top; y <= wanted.bottom(); y += tile.height()) {
        for (int x = left; x <= wanted.right(); x += tile.width()) {
            const QRect part = QRect(QPoint(x, y), tile.size()) & wanted;
            if (!part.isEmpty()) {
                painter_.drawImage(part.topLeft(), tile, part.translated(-x, -y));
            }
        }
    }
}

void QtPainter::Outline(const Rect& area, double radius, double thickness, Colour colour) {
    const double width = std::max(1.0, std::round(Pixels(thickness)));
    const QRect outer = Snapped(area);
    const QRectF middle = QRectF(outer).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const double pixels = std::max(
        0.0, std::min({Pixels(radius) - width / 2, middle.width() / 2, middle.height() / 2}));
    painter_.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    const int inset = static_cast<int>(width);
    const QRegion edges = QRegion(outer) - outer.adjusted(inset, inset, -inset, -inset);
    PaintRounded(painter_, outer, pixels + width / 2, edges, ToQColor(colour),
                 [&] { painter_.drawRoundedRect(middle, pixels, pixels); });
}

void QtPainter::DrawPicture(const Rect& area, const PicturePointer& picture) {
    // The size is rounded by itself, so that one image serves wherever the picture stands.
    const QRectF exact = toDevice_.mapRect(ToQRect(area));
    painter_.drawImage(exact.topLeft().toPoint(), cache_.Picture(picture, exact.size().toSize()));
}

void QtPainter::DrawText(Point start, std::string_view line, const Font& font, Colour colour,
                         std::optional<Colour> halo) {
    if (line.empty() || font.size <= 0) {
        return;
    }
    const auto text = cache_.Text(line, font.Scaled(Pixels(1)), colour, halo);
    painter_.drawImage(toDevice_.map(QPointF(start.x, start.y)).toPoint() + text.offset,
                       text.image);
}

void QtPainter::DrawChevron(const Rect& area, Colour colour) {
    const QRectF box = toDevice_.mapRect(ToQRect(area));
    painter_.setPen(RoundPen(colour, box.width() / 4));
    painter_.drawPolyline(
        QPolygonF({box.topLeft(), QPointF(box.center().x(), box.bottom()), box.topRight()}));
}

void QtPainter::Confine(std::optional<Rect> area) {
    if (area) {
        painter_.save();
        painter_.setClipRect(Snapped(*area), Qt::IntersectClip);
    } else {
        painter_.restore();
    }
}

}  // namespace quorvex::platform
