#pragma once

#include "ui/containers.h"
#include "ui/label.h"
#include "ui/picture_view.h"

namespace quorvex {

/// An operator, as text. The cell is as high as a number cell: signs are centred on the digits
/// beside it, and words stand on their baseline.
class Operand : public ui::Box {
public:
    Operand();

    /// Shows one of `TID::OPERAND_*`. Any other code is a fault, changes nothing and gives true.
    bool Load(int code);
    bool Op(int code) { return Load(code); }

private:
    ui::Label* tOperand = nullptr;
};

/// The "=" between a question and its answer, level with the operators.
ui::Node<ui::Box> EqualsSign();

/// An operator, as a picture: the decimal point or the addition sign.
class Symbol : public ui::Box {
public:
    Symbol();

    /// Shows `TID::OPERAND_ADDITION`. Any other code changes nothing and gives true.
    bool Op(int code);
    /// Shows the decimal point, and gives false.
    bool Period();

private:
    ui::PictureView* picture_ = nullptr;
};

}  // namespace quorvex
