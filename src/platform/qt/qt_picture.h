#pragma once

#include <functional>

#include <QImage>
#include <QSize>

#include "platform/pictures.h"

namespace quorvex::platform {

/// A picture as the Qt painter needs it. Every `Picture` that `QtPictures` hands out is one.
class QtPicture : public Picture {
public:
    /// Readies the drawing of the picture, stretched to that many device pixels, into a new
    /// premultiplied image. What needs the game's thread, its fonts, is done here; the drawing
    /// handed back needs nothing of the picture, and may run on any thread.
    virtual std::function<QImage()> Renderer(QSize pixels) const = 0;

    /// Draws it at once. The painter keeps the result, so this runs once for each size.
    QImage Render(QSize pixels) const { return Renderer(pixels)(); }
};

}  // namespace quorvex::platform
