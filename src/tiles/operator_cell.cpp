#include "tiles/operator_cell.h"

#include <algorithm>
#include <array>

#include "foundation/fault.h"
#include "foundation/graphic_ids.h"
#include "protocol/type_ids.h"
#include "screen/controls.h"
#include "screen/layout_aids.h"
#include "tiles/cell_metrics.h"

namespace quorvex {
namespace {

constexpr platform::Colour kOperatorColour{0x0077FF};
/// On either side of an operator, which must stand further from a digit than the next digit does.
constexpr double kMargin = 52;
// The font draws each sign at a height of its own. This is that of the middle of "=", in ems.
constexpr double kEqualsMiddle = 0.303;

struct OperatorLook {
    int code;
    const char* text;
    double fontSize;
    platform::Colour colour;
    /// From the top of the cell.
    double baseline;
    double marginBefore = kMargin;
    double marginAfter = kMargin;

    Insets Padding() const {
        return {marginBefore, baseline - platform::Font{.size = fontSize}.Ascent(), marginAfter, 0};
    }
};

/// `middle` is the height of the sign's centre above its baseline, in ems.
constexpr OperatorLook Sign(int code, const char* text, double middle, double fontSize = 200,
                            platform::Colour colour = kOperatorColour) {
    return {code, text, fontSize, colour, cell::kMiddle + middle * fontSize};
}

constexpr OperatorLook Word(int code, const char* text, double marginBefore, double marginAfter) {
    return {code, text, 230, kOperatorColour, cell::kBaseline, marginBefore, marginAfter};
}

constexpr std::array kOperators{
    Sign(TID::OPERAND_MULTIPLICATION, "x", 0.266),
    Sign(TID::OPERAND_ADDITION, "+", 0.304),
    Sign(TID::OPERAND_SUBTRACTION, "−", 0.311),  // A hyphen is too short to be seen at a glance.
    Word(TID::OPERAND_PERCENTAGE, "%", 0, 0),
    Sign(TID::OPERAND_EQUALS, "=", kEqualsMiddle),
    Sign(TID::OPERAND_GREATER_THAN, ">", 0.254),
    Sign(TID::OPERAND_LESS_THAN, "<", 0.254),
    Sign(TID::OPERAND_DIVISION, "÷", 0.284),
    // The hook of the "f" reaches out towards the next number.
    Word(TID::OPERAND_OF, "of", kMargin, kMargin + 12),
    Word(TID::OPERAND_PERCENTAGE_OF, "% of", 0, kMargin + 12),
    OperatorLook{TID::OPERAND_PERIOD, ".", 240, cell::kInk, cell::kBaseline, 0, 0},
};

constexpr double kAdditionHeight = 150;
constexpr double kPeriodHeight = 60;

}  // namespace

Operand::Operand() : Box(ui::Axis::Across, {.height = cell::kHeight}) {
    Add(Text("").Keep(tOperand));
}

bool Operand::Load(int code) {
    const auto look = std::ranges::find(kOperators, code, &OperatorLook::code);
    if (look == kOperators.end()) {
        cF::UN("Operand", "Load", 10, code);
        return true;
    }
    tOperand->SetText(look->text);
    tOperand->SetFontSize(look->fontSize);
    tOperand->SetColour(look->colour);
    SetStyle({.padding = look->Padding()});
    return false;
}

Node<ui::Box> EqualsSign() {
    constexpr OperatorLook kLook = Sign(TID::OPERAND_EQUALS, "=", kEqualsMiddle, 140, cell::kInk);
    return HB({.height = cell::kHeight, .padding = kLook.Padding()},
              Text(kLook.text, {.size = kLook.fontSize, .colour = kLook.colour}));
}

Symbol::Symbol() : Box(ui::Axis::Across) {
    Add(Make<ui::PictureView>().Keep(picture_));
}

bool Symbol::Op(int code) {
    if (code != TID::OPERAND_ADDITION) {
        return true;
    }
    cGraphic::Set(*picture_, GID::SYMBOL_ADDITION, kAdditionHeight);
    return false;
}

bool Symbol::Period() {
    cGraphic::Set(*picture_, GID::SYMBOL_PERIOD, kPeriodHeight);
    return false;
}

}  // namespace quorvex
