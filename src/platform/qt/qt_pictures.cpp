/*
 * Supplies pictures by name, from SVG resources or as drawn buttons, and makes pictures out of
 * bitmap glyphs. Named pictures are made on first request and shared from then on, while each
 * glyph request makes a new one. The picture classes give a natural size, a tone and a
 * self-contained drawing, which the painter's cache turns into images at the sizes it needs. The
 * object installs itself as the program's source of pictures and clears that place when destroyed.
 */
#include "platform/qt/qt_pictures.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "platform/qt/button_pictures.h"
#include "platform/qt/drawn_picture.h"
#include "platform/qt/glyph_outline.h"
#include "platform/services.h"

namespace quorvex::platform {
namespace {

/// A drawing in assets/pictures.
struct Artwork {
    std::string_view name;
    // The resource's name without folder or extension; two names may share one, as "background"
    // shows.
    const char* file;
    Colour tone;
};

constexpr Artwork kArtworks[] = {
    // Tiles, which repeat without a seam.
    {"QX_App.png", "background", 0x14213D},
    {"QX_Game_Back.jpg", "game_background", 0x1F6F78},
    {"QX_GQ_Bottom.png", "question_bottom", 0xD0B0D4},
    {"QX_GQ_Selected.png", "question_selected", 0xFFC53D},
    {"QX_GQ_Top.png", "question_top", 0x8FA8D8},
    {"QX_SelectTitle.png", "select_title", 0x1473E6},
    {"QX_TitleBar.png", "title_bar", 0xEEF3FC},
    {"DottedSquares_Blue.png", "dotted_squares_blue", 0x2B50A8},
    {"DottedSquares_Gold.png", "dotted_squares_gold", 0xB8860B},
    {"DottedSquares_Grey.png", "dotted_squares_grey", 0x566074},
    {"Shading_Blue.png", "shading_blue", 0x2B50A8},
    {"TitleBar_Play.png", "background", 0x14213D},

    {"QX_Logo_Home.png", "logo", kTransparent},
    {"Symbol_Addition.png", "symbol_addition", kTransparent},
    {"Symbol_Period.png", "symbol_period", kTransparent},
    {"Wifi.jpg", "wifi", 0x2B50A8},
    {"JQ.png", "app_jonqual", 0x1F6F78},
    {"WX.png", "app_wexmoor", 0x2A1F55},
    {"QX.png", "app_quorvex", 0x14213D},
    {"Morvane1.png", "sponsor_1", 0xFBF3E4},
    {"Morvane2.png", "sponsor_2", 0xFDE3C8},
    {"Morvane3.png", "sponsor_3", 0x14213D},
    {"Morvane4.png", "sponsor_4", 0xCFE8E4},
    {"Morvane5.png", "sponsor_5", 0xFBF3E4},
};

class SvgPicture : public DrawnPicture {
public:
    SvgPicture(const char* file, Colour tone)
        : file_(QStringLiteral(":/assets/pictures/%1.svg").arg(file)),
          size_(QSvgRenderer(file_).viewBoxF().size()),
          tone_(tone) {}

    Size NaturalSize() const override { return {size_.width(), size_.height()}; }
    Colour Tone() const override { return tone_; }

private:
    // A renderer is for one thread at a time, and the drawings are small: each reads its own.
    std::function<void(QPainter&)> Drawing() const override {
        return [file = file_](QPainter& painter) {
            QSvgRenderer drawing(file);
            // The bounds are the view box itself, the units of NaturalSize(), so fitting to device
            // pixels is not done here.
            drawing.render(&painter, drawing.viewBoxF());
        };
    }

    // Must stay ahead of the size, whose initializer reads it.
    QString file_;
    QSizeF size_;
    Colour tone_;
};

/// The colour of the glyph's most opaque pixel.
QRgb InkOf(const Bitmap& glyph) {
    // The alpha is the highest byte of a QRgb, so the greatest number is the most opaque pixel:
    // 0xFF000000 beats 0x80FFFFFF. Equal alphas are decided by red, then green, then blue. A glyph
    // without pixels gives 0, fully transparent.
    QRgb ink = 0;
    for (int y = 0; y < glyph.Height(); ++y) {
        for (int x = 0; x < glyph.Width(); ++x) {
            ink = std::max(ink, glyph.Pixel(x, y));
        }
    }
    return ink;
}

class GlyphPicture : public DrawnPicture {
public:
    // Scales the outline from bitmap pixels to the natural size: a glyph of 12 by 16 with a pixel
    // size of 2.5 measures 30 by 40.
    GlyphPicture(const Bitmap& glyph, double pixelSize)
        : outline_(QTransform::fromScale(pixelSize, pixelSize).map(GlyphOutline(glyph))),
          size_{glyph.Width() * pixelSize, glyph.Height() * pixelSize},
          ink_(InkOf(glyph)) {}

    Size NaturalSize() const override { return size_; }
    Colour Tone() const override { return kTransparent; }

private:
    // A copy of a path shares its data, in which drawing it makes what it needs the first time:
    // two drawings of the outline at two sizes, side by side, would make that at once. Each
    // drawing therefore gets an outline of its own.
    std::function<void(QPainter&)> Drawing() const override {
        QPainterPath outline;
        // A new path starts with the odd-even rule, and addPath() does not bring the other path's
        // rule along.
        outline.setFillRule(outline_.fillRule());
        outline.addPath(outline_);
        return [outline, ink = ink_](QPainter& painter) {
            painter.fillPath(outline, QColor::fromRgba(ink));
        };
    }

    QPainterPath outline_;
    Size size_;
    QRgb ink_;
};

PicturePointer MakePicture(std::string_view name) {
    const Artwork* artwork = std::ranges::find(kArtworks, name, &Artwork::name);
    if (artwork == std::end(kArtworks)) {
        // Names outside the table are left to the buttons, which may know none such and give null.
        return MakeButtonPicture(name);
    }
    return std::make_shared<SvgPicture>(artwork->file, artwork->tone);
}

}  // namespace

QtPictures::QtPictures() {
    Installed().pictures = this;
}

QtPictures::~QtPictures() {
    Installed().pictures = nullptr;
}

// Repeated requests get the same object, and so the painter's cache, which goes by a picture's
// address, finds the images it has already drawn.
PicturePointer QtPictures::Find(std::string_view name) {
    if (const auto known = found_.find(name); known != found_.end()) {
        return known->second;
    }
    PicturePointer picture = MakePicture(name);
    // An unknown name is not remembered, so it is looked up anew each time.
    if (picture) {
        found_.emplace(name, picture);
    }
    return picture;
}

// The caller should hold on to the result: once the last pointer to it goes, the painter's cache
// treats its images as missing.
PicturePointer QtPictures::FromGlyph(const Bitmap& glyph, double pixelSize) {
    return std::make_shared<GlyphPicture>(glyph, pixelSize);
}

std::vector<std::string_view> QtPictures::Names() {
    std::vector<std::string_view> names = ButtonPictureNames();
    std::ranges::transform(kArtworks, std::back_inserter(names), &Artwork::name);
    return names;
}

// A QPixmap needs the QGuiApplication, so that must exist before this is called.
QIcon ApplicationIcon() {
    return QPixmap::fromImage(SvgPicture("icon", kTransparent).Render({128, 128}));
}

}  // namespace quorvex::platform
