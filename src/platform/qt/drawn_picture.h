#pragma once

#include <functional>
#include <string>

#include "platform/qt/qt_picture.h"

namespace quorvex::platform {

/// A picture made of shapes, which are drawn afresh for each size.
class DrawnPicture : public QtPicture {
public:
    std::function<void(QPainter&)> Renderer(QSize pixels) const final;
    std::string Caption() const override { return {}; }

private:
    /// Readies what drawing the picture at its natural size needs of the game's thread, and hands
    /// back the drawing, which may then run on any thread.
    virtual std::function<void(QPainter&)> Drawing() const = 0;
};

}  // namespace quorvex::platform
