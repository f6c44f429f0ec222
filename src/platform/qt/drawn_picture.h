#pragma once

#include <functional>
#include <string>

#include "platform/qt/qt_picture.h"

class QPainter;

namespace quorvex::platform {

/// A picture made of shapes, which are drawn afresh for each size.
class DrawnPicture : public QtPicture {
public:
    std::function<QImage()> Renderer(QSize pixels) const final;
    std::string Caption() const override { return {}; }

private:
    /// Readies what drawing the picture at its natural size needs of the game's thread, and hands
    /// back the drawing, which may then run on any thread.
    virtual std::function<void(QPainter&)> Drawing() const = 0;
};

/// A new premultiplied image of that many pixels, transparent before `paint` draws on it. An image
/// keeps the engine of its last painter, and the engine's working buffers, for as long as the image
/// lives: as much again as a small image's own pixels. This one is painted through a second image
/// on the same pixels, which takes the engine with it when it goes.
QImage PaintedImage(QSize pixels, const std::function<void(QPainter&)>& paint);

}  // namespace quorvex::platform
