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
    explicit DigitRun(std::size_t cellCount);

    /// True at the first cell that cannot be drawn.
    bool Load(CellRun codes);

private:
    std::vector<NI*> cells_;
};

/// A numerator over a denominator, with a line a tenth longer than the longer of the two.
class FractionColumn : public ui::Box {
public:
    FractionColumn();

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
    explicit NumberView(const NumberShape& shape);

    /// The number must have the view's shape. True at the first cell that cannot be drawn.
    bool Load(const DecodedNumber& number);

    /// Null unless the shape has a fraction.
    FractionColumn* Fraction() const { return vFraction; }

private:
    bool LoadDecimals(const DecodedNumber& number);
    bool LoadFraction(const DecodedNumber& number);

    DigitRun* hInteger = nullptr;
    ui::Box* hDecimal = nullptr;
    Symbol* point_ = nullptr;
    DigitRun* decimals_ = nullptr;
    FractionColumn* vFraction = nullptr;
};

}  // namespace quorvex
