#pragma once

#include <cstddef>
#include <vector>

#include "game/element_decoder.h"
#include "tiles/number_cell.h"
#include "tiles/operator_cell.h"

namespace quorvex {

/// A row of number cells, in which those without a digit close up.
class DigitRun : public ui::Box {
public:
    /// `leftPadding` is that of the first cell.
    explicit DigitRun(std::size_t cellCount, double leftPadding = 0);

    /// True at the first cell that cannot be drawn.
    bool Load(CellRun codes);

private:
    std::vector<NI*> cells_;
};

/// What sets the fractions of answers apart from those of questions.
struct FractionLook {
    /// Between the line and each of the two numbers.
    double lineSpacer = 0;
    ui::BoxStyle frame{};
};

/// A numerator over a denominator, with a line a tenth longer than the longer of the two.
class FractionColumn : public ui::Box {
public:
    explicit FractionColumn(const FractionLook& look);

    /// True at the first cell that cannot be drawn.
    bool Load(CellRun numerator, CellRun denominator);

protected:
    double MeasureContent(ui::Axis axis) override;

private:
    DigitRun* numerator_ = nullptr;
    DigitRun* denominator_ = nullptr;
};

/// The line between a numerator and its denominator, as long as their column is wide.
class QX_FractionLine : public ui::Box {
public:
    QX_FractionLine();
};

/// One number: its whole digits and, if its shape has them, its point and decimals or its
/// fraction. A part without any digit takes no room.
class NumberView : public ui::Box {
public:
    NumberView(const NumberShape& shape, const FractionLook& fractionLook);

    /// The number must have the view's shape. True at the first cell that cannot be drawn.
    bool Load(const DecodedNumber& number);

private:
    ui::Node<ui::Box> DecimalPart();
    bool LoadDecimals(const DecodedNumber& number);
    bool LoadFraction(const DecodedNumber& number);

    DigitRun* hInteger = nullptr;
    ui::Box* hDecimal = nullptr;
    Symbol* point_ = nullptr;
    DigitRun* decimals_ = nullptr;
    FractionColumn* vFraction = nullptr;
};

}  // namespace quorvex
