#pragma once

#include "platform/pictures.h"

// Every button is the same drawing with another caption.
namespace quorvex::platform {

/// The picture of that name ("Button_Play.png"), or null.
PicturePointer MakeButtonPicture(std::string_view name);

std::vector<std::string_view> ButtonPictureNames();

}  // namespace quorvex::platform
