#pragma once

#include <QPainterPath>

#include "platform/pictures.h"

namespace quorvex::platform {

/// The smooth shape that a glyph's opaque pixels stand for, in units of its pixels.
QPainterPath GlyphOutline(const Bitmap& glyph);

}  // namespace quorvex::platform
