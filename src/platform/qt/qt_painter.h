#pragma once

#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include "platform/painter.h"

namespace quorvex::platform {

/// Pictures and lines of text, each drawn once at the size at which the device shows it.
class PaintCache {
public:
    struct TextImage {
        QImage image;
        QPoint offset;  ///< From the start of the baseline to the image's corner.
    };

    /// Forgets everything, and from now on keeps at most that many bytes of text.
    void Reset(qsizetype textBytes);

    const QImage& Picture(const PicturePointer& picture, QSize pixels);
    /// The font's size is in device pixels.
    TextImage Text(std::string_view line, const Font& font, Colour colour,
                   std::optional<Colour> halo);

    /// Draws, before they are asked for, the pictures and texts that `paint` asks a `QtPainter` of
    /// this cache for and that are not kept yet, spread over threads: the first frame of a screen
    /// needs a dozen of them.
    void Prepare(const QTransform& toDevice, const std::function<void(Painter&)>& paint);

private:
    using PictureKey = std::tuple<const platform::Picture*, int, int>;
    struct PictureImage {
        std::weak_ptr<const platform::Picture> picture;
        QImage image;
    };
    class Gatherer;

    const QImage* KeptPicture(const PictureKey& key) const;
    const QImage& KeepPicture(const PictureKey& key, const PicturePointer& picture, QImage image);
    void KeepText(const QByteArray& key, const TextImage& text);

    std::map<PictureKey, PictureImage> pictures_;
    QCache<QByteArray, TextImage> texts_;
};

/// Paints with a QPainter, on whole device pixels.
class QtPainter : public Painter {
public:
    /// `toDevice` takes stage pixels to device pixels, which are also the units of `painter`.
    QtPainter(QPainter& painter, const QTransform& toDevice, PaintCache& cache)
        : painter_(painter), toDevice_(toDevice), cache_(cache) {}

    void Fill(const Rect& area, double radius, Colour colour) override;
    void FillTiled(const Rect& area, double radius, const PicturePointer& tile,
                   double scale) override;
    void Outline(const Rect& area, double radius, double thickness, Colour colour) override;
    void DrawPicture(const Rect& area, const PicturePointer& picture) override;
    void DrawText(Point start, std::string_view line, const Font& font, Colour colour,
                  std::optional<Colour> halo) override;
    void DrawChevron(const Rect& area, Colour colour) override;
    void Confine(std::optional<Rect> area) override;

private:
    double Pixels(double stagePixels) const { return stagePixels * toDevice_.m11(); }
    QRect Snapped(const Rect& area) const;
    /// Much quicker than a brush, which Qt spreads over threads that the frame then waits for.
    void CopyTiles(const QRect& area, const QImage& tile);
    void FillRounded(const QRect& area, double radius, const QBrush& brush);

    QPainter& painter_;
    QTransform toDevice_;
    PaintCache& cache_;
};

inline QRectF ToQRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline QColor ToQColor(Colour colour) {
    QColor converted(colour.rgb);
    converted.setAlphaF(static_cast<float>(colour.opacity));
    return converted;
}

}  // namespace quorvex::platform
