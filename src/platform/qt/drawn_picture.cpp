/*
 * Fits a drawing made at its natural size to the pixels asked for.
 */
#include "platform/qt/drawn_picture.h"

#include <QPainter>

namespace quorvex::platform {

std::function<void(QPainter&)> DrawnPicture::Renderer(QSize pixels) const {
    // The size and the drawing are taken now, not when the function runs, so it needs nothing from
    // the picture later.
    return [pixels, natural = NaturalSize(), draw = Drawing()](QPainter& painter) {
        // An empty picture paints nothing, which also keeps the divisions below from dividing by
        // zero.
        if (natural.width > 0 && natural.height > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(pixels.width() / natural.width, pixels.height() / natural.height);
            draw(painter);
        }
    };
}

}  // namespace quorvex::platform
