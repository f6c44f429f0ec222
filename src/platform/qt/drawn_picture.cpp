#include "platform/qt/drawn_picture.h"

#include <QPainter>

namespace quorvex::platform {

QImage Canvas(QSize pixels) {
    return {pixels, QImage::Format_ARGB32_Premultiplied};
}

void PaintOn(QImage& canvas, const std::function<void(QPainter&)>& paint) {
    if (canvas.isNull()) {
        return;
    }
    canvas.fill(Qt::transparent);
    QImage second(canvas.bits(), canvas.width(), canvas.height(), canvas.bytesPerLine(),
                  canvas.format());
    QPainter painter(&second);
    paint(painter);
}

QImage PaintedImage(QSize pixels, const std::function<void(QPainter&)>& paint) {
    QImage image = Canvas(pixels);
    PaintOn(image, paint);
    return image;
}

QImage QtPicture::Render(QSize pixels) const {
    return PaintedImage(pixels, Renderer(pixels));
}

std::function<void(QPainter&)> DrawnPicture::Renderer(QSize pixels) const {
    return [pixels, natural = NaturalSize(), draw = Drawing()](QPainter& painter) {
        if (natural.width > 0 && natural.height > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(pixels.width() / natural.width, pixels.height() / natural.height);
            draw(painter);
        }
    };
}

}  // namespace quorvex::platform
