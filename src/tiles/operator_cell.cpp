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
/// The hook of the "f" reaches out towards the next number.
constexpr double kRoomAfterOf = 20;

struct OperatorLook {
    int code;
    const char* text;
    double fontSize;
    platform::Colour colour;
    /// From the top of the cell.
    double baseline;
    double roomAfter = 0;
};

/// The font draws each sign at a height of its own: `middle` is that of its centre, in ems.
constexpr OperatorLook Sign(int code, const char* text, double middle, double fontSize = 230) {
    return {code, text, fontSize, kOperatorColour, cell::kMiddle + middle * fontSize};
}

constexpr OperatorLook Word(int code, const char* text, double roomAfter = 0) {
    return {code, text, 230, kOperatorColour, cell::kBaseline, roomAfter};
}

constexpr std::array kOperators{
    Sign(TID::OPERAND_MULTIPLICATION, "x", 0.266),
    Sign(TID::OPERAND_ADDITION, "+", 0.304),
    Sign(TID::OPERAND_SUBTRACTION, "-", 0.306, 310),  // The hyphen is short for a minus sign.
    Word(TID::OPERAND_PERCENTAGE, "%"),
    Sign(TID::OPERAND_EQUALS, "=", 0.303),
    Sign(TID::OPERAND_GREATER_THAN, ">", 0.254),
    Sign(TID::OPERAND_LESS_THAN, "<", 0.254),
    Sign(TID::OPERAND_DIVISION, "÷", 0.284),
    Word(TID::OPERAND_OF, "of", kRoomAfterOf),
    Word(TID::OPERAND_PERCENTAGE_OF, "% of", kRoomAfterOf),
    OperatorLook{TID::OPERAND_PERIOD, ".", 240, cell::kInk, cell::kBaseline},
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
    const double top = look->baseline - platform::Font{.size = look->fontSize}.Ascent();
    SetStyle({.padding = Insets(0, top, look->roomAfter, 0)});
    return false;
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
