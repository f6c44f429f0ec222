#pragma once

#include <functional>
#include <map>

#include <QIcon>

#include "platform/pictures.h"

namespace quorvex::platform {

/// The embedded pictures, each read when it is first asked for. Buttons go by their plain graphic
/// ids, without a style prefix. It is the platform's source of pictures while it lives.
class QtPictures : public Pictures {
public:
    QtPictures();
    ~QtPictures() override;
    QtPictures(const QtPictures&) = delete;
    QtPictures& operator=(const QtPictures&) = delete;

    PicturePointer Find(std::string_view name) override;
    PicturePointer FromGlyph(const Bitmap& glyph, double pixelSize) override;

    /// The name of every picture.
    static std::vector<std::string_view> Names();

private:
    std::map<std::string, PicturePointer, std::less<>> found_;
};

/// The icon of the game's window.
QIcon ApplicationIcon();

}  // namespace quorvex::platform
