/*
 * Makes premultiplied images and paints on them, in separate steps so that one thread can allocate
 * an image and another can draw it.
 */
#include "platform/qt/qt_picture.h"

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
    // Declared before the painter, so that the painter ends before the image it paints on is
    // destroyed.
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

}  // namespace quorvex::platform
