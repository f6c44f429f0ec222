#pragma once

#include <functional>

#include <QImage>
#include <QSize>

#include "platform/pictures.h"

class QPainter;

namespace quorvex::platform {

/// A picture as the Qt painter needs it. Every `Picture` that `QtPictures` hands out is one.
class QtPicture : public Picture {
public:
    /// Readies the drawing of the picture, stretched to that many device pixels, on a transparent
    /// image of that size. What needs the game's thread, its fonts, is done here; the drawing
    /// handed back needs nothing of the picture, and may run on any thread.
    virtual std::function<void(QPainter&)> Renderer(QSize pixels) const = 0;

    /// Draws it at once into a new premultiplied image. The painter keeps the result, so this runs
    /// once for each size.
    QImage Render(QSize pixels) const;
};

/// A new premultiplied image of that many pixels, not cleared yet. Its memory comes from the
/// allocator of the thread that calls this, which keeps it for as long as the image lives.
QImage Canvas(QSize pixels);

/// Clears the canvas to transparent and has `paint` draw on it, on any thread. An image keeps the
/// engine of its last painter, and the engine's working buffers, for as long as the image lives:
/// as much again as a small image's own pixels. This paints through a second image on the same
/// pixels, which takes the engine with it when it goes.
void PaintOn(QImage& canvas, const std::function<void(QPainter&)>& paint);

/// `PaintOn` a new `Canvas`.
QImage PaintedImage(QSize pixels, const std::function<void(QPainter&)>& paint);

}  // namespace quorvex::platform
