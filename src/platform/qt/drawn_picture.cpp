#include "platform/qt/drawn_picture.h"

#include <QPainter>

namespace quorvex::platform {

QImage PaintedImage(QSize pixels, const std::function<void(QPainter&)>& paint) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::transparent);
    {
        QImage canvas(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                      image.format());
        QPainter painter(&canvas);
        paint(painter);
    }
    return image;
}

std::function<QImage()> DrawnPicture::Renderer(QSize pixels) const {
    return [pixels, natural = NaturalSize(), draw = Drawing()] {
        return PaintedImage(pixels, [&](QPainter& painter) {
            if (natural.width > 0 && natural.height > 0) {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.scale(pixels.width() / natural.width, pixels.height() / natural.height);
                draw(painter);
            }
        });
    };
}

}  // namespace quorvex::platform
