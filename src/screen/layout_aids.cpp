/*
 * Looks pictures up by graphic id and puts them on components, sizes components to a picture's
 * proportions, and supplies the window look: a repeated picture with a border and rounded corners.
 * Both sizing functions go through `ReferenceSize` first, so they divide only by sizes above zero.
 * The button prefix is one state for the whole program, and a change to it shows only in later
 * calls of `cGraphic_Button::Get`.
 */
#include "screen/layout_aids.h"

#include <cmath>
#include <optional>

#include "foundation/application.h"
#include "foundation/graphic_ids.h"

namespace quorvex {
namespace {

constexpr double kWindowRadius = 40;
constexpr double kWindowBorder = 3;

std::string_view g_szPrefix = "Blue_";

/// The picture's size if it has one; otherwise a fault.
std::optional<ui::Size> ReferenceSize(const platform::PicturePointer& picture, std::string_view F) {
    // A missing picture counts as one without a size, so a single test covers both.
    const ui::Size size = picture ? picture->NaturalSize() : ui::Size{};
    if (size.width <= 0 || size.height <= 0) {
        cF::Null("cImage", F, 10, "oImageOriginal");
        return std::nullopt;
    }
    return size;
}

}  // namespace

void cVisible::Set(ui::Component* o, bool bVisible, bool bIncludeInLayout) {
    if (o != nullptr) {
        o->SetVisible(bVisible);
        // A component that is hidden without `bIncludeInLayout` gives up its room; with it, the
        // gap stays.
        o->SetInLayout(bVisible || bIncludeInLayout);
    }
}

void cWindow::Load(ui::Container& oW, double nPadding) {
    // Without a padding the container keeps its own. `Page::Display` relies on this, since it
    // loads the window look again after `Setup` has padded `W`.
    if (nPadding > 0) {
        oW.SetStyle({.padding = nPadding});
    }
    cGraphic::Fill(oW, cGraphic_App::WindowBackground());
    oW.SetStyle({.border = ui::Border{kWindowBorder, cGraphic_App::WindowBackground_BorderColour()},
                 .radius = kWindowRadius});
}

void cGraphic::Set(ui::PictureView& oImage, std::string_view szGID, double nResizeHeight) {
    const platform::PicturePointer picture = s::GetBitmap(szGID);
    if (picture == nullptr) {
        cF::Null("cGraphic", "SetImage", 11, "oBitmap");
        return;
    }
    oImage.SetPicture(picture);
    if (nResizeHeight != -1) {
        cImage::SetResizeHeight(oImage, picture, nResizeHeight);
    }
}

void cGraphic::Fill(ui::Container& o, std::string_view szGID) {
    if (const platform::PicturePointer tile = s::GetBitmapData(szGID)) {
        o.SetFill(tile);
    }
}

std::string_view cGraphic_App::WindowBackground() {
    return GID::DOTTED_SQUARES_BLUE;
}

ui::Colour cGraphic_App::WindowBackground_BorderColour() {
    return 0x0000FF;
}

std::string cGraphic_Button::Get() {
    return std::string(g_szPrefix);
}

void cGraphic_Button::SetBlue() {
    g_szPrefix = "Blue_";
}

void cGraphic_Button::SetGrey() {
    g_szPrefix = "Grey_";
}

void cImage::Scale(ui::Component& oImageScreen, const platform::PicturePointer& oImageOriginal,
                   int nWidth, int nHeight) {
    const auto reference = ReferenceSize(oImageOriginal, "Scale");
    if (!reference) {
        return;
    }
    // Tries the full width first and turns to the full height if the result is too tall. A 400 x
    // 200 picture in 100 x 30 would be 100 x 50, so it becomes 60 x 30.
    const double height = std::trunc(nWidth * reference->height / reference->width);
    if (height > nHeight) {
        oImageScreen.SetSize(std::trunc(nHeight * reference->width / reference->height), nHeight);
    } else {
        oImageScreen.SetSize(nWidth, height);
    }
}

void cImage::SetResizeHeight(ui::Component& oImageScreen,
                             const platform::PicturePointer& oImageOriginal, double nHeight) {
    if (const auto reference = ReferenceSize(oImageOriginal, "SetResizeHeight")) {
        // Unlike in `Scale`, the width is not cut to a whole number: a 300 x 200 picture at height
        // 25 becomes 37.5 wide.
        oImageScreen.SetSize(nHeight / reference->height * reference->width, nHeight);
    }
}

}  // namespace quorvex
