#pragma once

#include <string>
#include <string_view>

#include "ui/containers.h"
#include "ui/picture_view.h"

namespace quorvex {

/// Visibility together with room in the layout. A null component is left alone.
namespace cVisible {

/// What is visible is always in the layout.
void Set(ui::Component* o, bool bVisible, bool bIncludeInLayout = false);
inline void Show(ui::Component* o) {
    Set(o, true);
}
inline void Hide(ui::Component* o) {
    Set(o, false);
}

}  // namespace cVisible

/// The framed window look. It follows the box's size, so once is enough; see also `Framed`.
namespace cWindow {

void Load(ui::Container& oW, double nPadding = 0);

}  // namespace cWindow

/// Pictures by graphic id.
namespace cGraphic {

/// With a height, the control takes that and the width that keeps the picture's proportions.
void Set(ui::PictureView& oImage, std::string_view szGID, double nResizeHeight = -1);
/// Repeats the picture over the container, whatever size that takes.
void Fill(ui::Container& o, std::string_view szGID);

}  // namespace cGraphic

/// The product's window look.
namespace cGraphic_App {

std::string_view WindowBackground();
ui::Colour WindowBackground_BorderColour();

}  // namespace cGraphic_App

/// The prefix that goes before a button's graphic id. Only the blue buttons are embedded.
namespace cGraphic_Button {

std::string Get();
void SetBlue();
void SetGrey();

}  // namespace cGraphic_Button

/// Sizes a control to a picture's proportions. A missing or empty picture is a fault.
namespace cImage {

/// The largest whole size that fits.
void Scale(ui::Component& oImageScreen, const platform::PicturePointer& oImageOriginal, int nWidth,
           int nHeight);
void SetResizeHeight(ui::Component& oImageScreen, const platform::PicturePointer& oImageOriginal,
                     double nHeight);

}  // namespace cImage
}  // namespace quorvex
