#include "platform/qt/drawn_picture.h"

#include <QPainter>

namespace quorvex::platform {

QImage DrawnPicture::Render(QSize pixels) const {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    const Size natural = NaturalSize();
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::transparent);
    if (natural.width > 0 && natural.height > 0) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixels.width() / natural.width, pixels.height() / natural.height);
        Draw(painter);
    }
    return image;
}

}  // namespace quorvex::platform
