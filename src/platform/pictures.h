#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"

namespace quorvex::platform {

/// A picture that stays sharp at whatever size it is painted. It never changes, so any number of
/// components may share one.
class Picture {
public:
    virtual ~Picture() = default;

    /// The picture's own size, in design units.
    virtual Size NaturalSize() const = 0;
    /// The colour that most of it has, by which text on top of it is kept readable.
    virtual Colour Tone() const = 0;
    /// The words on it (a button's caption), or a short description of a button's sign.
    virtual std::string Caption() const = 0;
};

using PicturePointer = std::shared_ptr<const Picture>;

/// A grid of 0xAARRGGBB pixels, fully transparent to begin with.
class Bitmap {
public:
    Bitmap(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t Pixel(int x, int y) const { return pixels_.at(Index(x, y)); }
    void SetPixel(int x, int y, std::uint32_t argb) { pixels_.at(Index(x, y)) = argb; }

private:
    std::size_t Index(int x, int y) const {
        // A coordinate outside the picture would land on a neighbouring row.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            throw std::out_of_range("pixel outside the picture");
        }
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

/// Where pictures come from.
class Pictures {
public:
    virtual ~Pictures() = default;

    /// The embedded picture of that name ("QX_App.png", "Button_Play.png"), or null.
    virtual PicturePointer Find(std::string_view name) = 0;
    /// A picture of a shape drawn in one ink on transparency, each pixel `pixelSize` design units
    /// square. Its outline is smoothed, so that it shows no stairs when painted large.
    virtual PicturePointer FromGlyph(const Bitmap& glyph, double pixelSize) = 0;
};

}  // namespace quorvex::platform
