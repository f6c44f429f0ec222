#pragma once

#include <QImage>
#include <QSize>

#include "platform/pictures.h"

namespace quorvex::platform {

/// A picture as the Qt painter needs it. Every `Picture` that `QtPictures` hands out is one.
class QtPicture : public Picture {
public:
    /// Draws the picture, stretched to that many device pixels, into a new premultiplied image.
    /// The painter keeps the result, so this runs once for each size.
    virtual QImage Render(QSize pixels) const = 0;
};

}  // namespace quorvex::platform
