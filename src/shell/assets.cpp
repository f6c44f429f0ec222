/*
 * Finds an embedded picture by its graphic id, less the current button style's prefix, and reports
 * a fault if there is none.
 */
#include "shell/assets.h"

#include <string>

#include "foundation/fault.h"
#include "platform/services.h"
#include "screen/layout_aids.h"

namespace quorvex {

platform::PicturePointer LookUpPicture(std::string_view szGID) {
    const std::string style = cGraphic_Button::Get();
    const bool styled = szGID.starts_with(style);
    const std::string_view name = styled ? szGID.substr(style.size()) : szGID;

    platform::PicturePointer picture;
    // Both must hold or neither: an unstyled "Button_" name is refused, and so is a styled name of
    // another sort.
    if (styled == name.starts_with("Button_")) {
        picture = platform::GetPictures().Find(name);
    }
    if (!picture) {
        cF::Error("", "GetBitmap", 10, "Unable to graphic: " + std::string(szGID));
    }
    return picture;
}

}  // namespace quorvex
