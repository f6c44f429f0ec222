#pragma once

#include <string>
#include <string_view>

#include "protocol/constants.h"
#include "screen/layout_aids.h"
#include "ui/containers.h"
#include "ui/label.h"
#include "ui/picture_view.h"
#include "ui/text_field.h"

// The styled containers and controls that screens are declared with, so that a screen reads like
// its picture:
//
//     Add(TBC(Text("Join Code", {.size = 170}),
//             TextInput({.width = 1700, .maxChars = 15}).Keep(iCode),
//             Button(GID::BUTTON_JOIN, 240).OnTap([this] { ckJoin(); })));
//
// Every measure is in design units. Pictures are looked up when a component joins the display.
namespace quorvex {

using ui::BoxStyle;
using ui::Canvas;
using ui::FontFamily;
using ui::Full;
using ui::Insets;
using ui::Make;
using ui::Node;
using ui::Percent;
namespace palette = ui::palette;

inline constexpr ui::Align Left = ui::Align::Start;
inline constexpr ui::Align Centre = ui::Align::Centre;
inline constexpr ui::Align Right = ui::Align::End;
inline constexpr ui::Align Top = ui::Align::Start;
inline constexpr ui::Align Middle = ui::Align::Centre;
inline constexpr ui::Align Bottom = ui::Align::End;

/// The title bar's height. The top-level boxes keep their content clear of it.
inline constexpr double kTitleBarHeight = G::TITLE_BAR_HEIGHT;

/// A kind of box: called with children, and optionally a style before them, it makes one.
struct BoxKind {
    template <class... Kinds>
    Node<ui::Box> operator()(const BoxStyle& style, Node<Kinds>... children) const {
        Node<ui::Box> box = Empty(style);
        box->Add(std::move(children)...);
        return box;
    }

    template <class First, class... Kinds>
    Node<ui::Box> operator()(Node<First> first, Node<Kinds>... others) const {
        return (*this)(BoxStyle{}, std::move(first), std::move(others)...);
    }

    Node<ui::Box> operator()() const { return Empty({}); }

    Node<ui::Box> Empty(const BoxStyle& style) const;

    ui::Axis direction;
    BoxStyle defaults;
};

/// A row and a column.
extern const BoxKind HB, VB;
/// A row and a column in a black frame, with their children centred.
extern const BoxKind HW, VW;
/// A screen's top-level column: it covers the design area, and centres its children under the title
/// bar. `TBC_Top` starts them at the top; `TBC_Play` centres them between the two play bars.
extern const BoxKind TBC, TBC_Top, TBC_Play;
/// A row on a light plate, for texts whose colour would be lost on the dark surfaces.
extern const BoxKind Plate;

/// Gives a box the framed window look.
Node<ui::Box> Framed(Node<ui::Box> box, double padding = 0);
/// Fills a box with a repeated picture.
Node<ui::Box> Tiled(std::string_view szGID, Node<ui::Box> box);

/// Empty room. A negative size draws the neighbours together.
Node<ui::Component> Spacer(ui::Length width, ui::Length height);
inline Node<ui::Component> SpacerAcross(ui::Length width) {
    return Spacer(width, 0);
}
inline Node<ui::Component> SpacerDown(ui::Length height) {
    return Spacer(0, height);
}

Node<ui::Canvas> HorizontalRule(ui::Length width = Full, ui::Colour colour = {0x8EA8D8, 0.6});
Node<ui::Canvas> VerticalRule(ui::Length height = Full, ui::Colour colour = {0x8EA8D8, 0.6});

Node<ui::Label> Text(std::string text, const ui::TextStyle& style = {});
Node<ui::Label> Text_Title(std::string text, ui::TextStyle style = {});
/// A text in the font for scores, times, counts and codes.
Node<ui::Label> Figures(std::string text, ui::TextStyle style = {});

Node<ui::TextField> TextInput(const ui::FieldStyle& style = {});
Node<ui::TextField> TextArea(const ui::FieldStyle& style = {});
/// For `FieldStyle::allowed`: the characters that the wire can carry.
constexpr bool FitsOneByte(char32_t character) {
    return character <= 0xFF;
}

/// Without a height, the picture keeps its natural size.
Node<ui::PictureView> Image(std::string_view szGID, double height = -1);

}  // namespace quorvex
