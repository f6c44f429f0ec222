#pragma once

#include <string>

#include "platform/qt/qt_picture.h"

class QPainter;

namespace quorvex::platform {

/// A picture made of shapes, which are drawn afresh for each size.
class DrawnPicture : public QtPicture {
public:
    QImage Render(QSize pixels) const final;
    std::string Caption() const override { return {}; }

private:
    /// Draws the picture at its natural size.
    virtual void Draw(QPainter& painter) const = 0;
};

}  // namespace quorvex::platform
