#pragma once

#include <optional>
#include <string_view>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/pictures.h"
#include "platform/text.h"

namespace quorvex::platform {

/// Paints on the stage. Every measure is in stage pixels; the result is sharp at the device's.
class Painter {
public:
    virtual ~Painter() = default;

    virtual void Fill(const Rect& area, double radius, Colour colour) = 0;
    /// Repeats the picture from the area's top-left corner, at `scale` times its natural size.
    virtual void FillTiled(const Rect& area, double radius, const PicturePointer& tile,
                           double scale) = 0;
    /// Draws a line along the inside of the area's edge, at least one device pixel thick.
    virtual void Outline(const Rect& area, double radius, double thickness, Colour colour) = 0;
    virtual void DrawPicture(const Rect& area, const PicturePointer& picture) = 0;
    /// Draws one line of text from a point on its baseline, with a thin halo if one is given.
    virtual void DrawText(Point start, std::string_view line, const Font& font, Colour colour,
                          std::optional<Colour> halo) = 0;
    /// Draws a "v" that fills the area.
    virtual void DrawChevron(const Rect& area, Colour colour) = 0;
    /// Confines the calls that follow to the area; with none, lifts that again.
    virtual void Confine(std::optional<Rect> area) = 0;
};

}  // namespace quorvex::platform
