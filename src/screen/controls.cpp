/*
 * Builds the boxes, rules, texts, fields and pictures that screens are declared with. A box kind
 * is a constant that holds a direction and a default style: calling it makes a box from these,
 * lays the caller's style over them and then adds the children. Looks that need a picture are not
 * applied at once. They wait in a hook until the component joins the display, and the hook then
 * goes through `cWindow` or `cGraphic`.
 */
#include "screen/controls.h"

namespace quorvex {
namespace {

constexpr double kRuleThickness = 4;

constexpr BoxStyle kFrame{
    .align = Centre, .verticalAlign = Middle, .padding = 10, .border = ui::Border{3, 0x000000}};

// Covers the whole design area and keeps `top` units free above the content. With `Middle`, the
// children are centred in what is left: a `top` of 100 puts their centre 50 units below that of
// the area.
constexpr BoxStyle DesignArea(ui::Align verticalAlign, double top) {
    return {.width = DIM::APP_WIDTH,
            .height = DIM::APP_HEIGHT,
            .align = Centre,
            .verticalAlign = verticalAlign,
            .padding = Insets(0, top, 0, 0)};
}

}  // namespace

constexpr BoxKind HB{ui::Axis::Across, {}};
constexpr BoxKind VB{ui::Axis::Down, {}};
constexpr BoxKind HW{ui::Axis::Across, kFrame};
constexpr BoxKind VW{ui::Axis::Down, kFrame};
constexpr BoxKind TBC{ui::Axis::Down, DesignArea(Middle, kTitleBarHeight)};
constexpr BoxKind TBC_Top{ui::Axis::Down, DesignArea(Top, kTitleBarHeight + 60)};
constexpr BoxKind TBC_Play{ui::Axis::Down, DesignArea(Middle, 0)};
constexpr BoxKind Plate{ui::Axis::Across,
                        {.align = Centre,
                         .verticalAlign = Middle,
                         .padding = Insets(40, 4),
                         .background = palette::kPaper,
                         .radius = 30}};

Node<ui::Box> BoxKind::Empty(const BoxStyle& style) const {
    auto box = Make<ui::Box>(direction, defaults);
    box->SetStyle(style);
    return box;
}

Node<ui::Box> Framed(Node<ui::Box> box, double padding) {
    // The hook refers to the box itself, not to the parameter `box`, which is gone by the time
    // that the hook runs.
    box->WhenOnDisplay([&framed = *box, padding] { cWindow::Load(framed, padding); });
    return box;
}

Node<ui::Box> Tiled(std::string_view szGID, Node<ui::Box> box) {
    // The id is copied into the hook, because the text behind `szGID` need not live until the box
    // joins the display.
    box->WhenOnDisplay([&tiled = *box, id = std::string(szGID)] { cGraphic::Fill(tiled, id); });
    return box;
}

Node<ui::Component> Spacer(ui::Length width, ui::Length height) {
    return Make<ui::Component>().Sized(width, height);
}

Node<ui::Canvas> HorizontalRule(ui::Length width, ui::Colour colour) {
    return Make<Canvas>(BoxStyle{.width = width, .height = kRuleThickness, .background = colour});
}

Node<ui::Canvas> VerticalRule(ui::Length height, ui::Colour colour) {
    return Make<Canvas>(BoxStyle{.width = kRuleThickness, .height = height, .background = colour});
}

Node<ui::Label> Text(std::string text, const ui::TextStyle& style) {
    return Make<ui::Label>(std::move(text), style);
}

Node<ui::Label> Text_Title(std::string text, ui::TextStyle style) {
    // The style is a copy, so the caller's stays as it was; a family set there is replaced.
    style.family = FontFamily::FF_Title;
    return Text(std::move(text), style);
}

Node<ui::Label> Figures(std::string text, ui::TextStyle style) {
    style.family = FontFamily::FF_Score;
    return Text(std::move(text), style);
}

Node<ui::TextField> TextInput(const ui::FieldStyle& style) {
    return Make<ui::TextField>(ui::TextField::Lines::One, style);
}

Node<ui::TextField> TextArea(const ui::FieldStyle& style) {
    return Make<ui::TextField>(ui::TextField::Lines::Several, style);
}

Node<ui::PictureView> Image(std::string_view szGID, double height) {
    auto image = Make<ui::PictureView>();
    image->WhenOnDisplay(
        [&view = *image, id = std::string(szGID), height] { cGraphic::Set(view, id, height); });
    return image;
}

}  // namespace quorvex
