#pragma once

#include <string_view>

#include "platform/pictures.h"

namespace quorvex {

/// The embedded picture of a graphic id. A button's picture is found only after the prefix of the
/// button style. Any other id is a fault and gives null.
platform::PicturePointer LookUpPicture(std::string_view szGID);

}  // namespace quorvex
