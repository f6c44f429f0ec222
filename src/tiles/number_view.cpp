/*
 * Lays out a number as runs of digit cells: whole digits, then a point with decimals or a
 * numerator over a denominator. The shape given to the constructor decides which parts exist, and
 * a part that the shape lacks stays null. Each load sets the visibility of the parts from the
 * decoded number and passes the cell codes down to the runs. The first cell that fails stops the
 * load, and the parts after it are not updated.
 */
#include "tiles/number_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "screen/controls.h"
#include "screen/layout_aids.h"
#include "tiles/cell_metrics.h"

namespace quorvex {
namespace {

using ui::Axis;

// The corner radius is half of this, 14, which rounds the ends of the line.
constexpr double kLineThickness = 28;
constexpr double kLineLengthFactor = 1.1;

}  // namespace

DigitRun::DigitRun(std::size_t cellCount, double leftPadding)
    : Box(Axis::Across), cells_(cellCount) {
    for (NI*& digit : cells_) {
        Add(Make<NI>().Keep(digit));
        // Only the first cell gets the left padding, because `std::exchange` hands it over once
        // and leaves 0 for the rest. The negative right padding makes each cell overlap the next.
        digit->SetStyle({.padding = Insets(std::exchange(leftPadding, 0), 0, -cell::kOverlap, 0)});
    }
}

bool DigitRun::Load(CellRun codes) {
    // The codes may be fewer than the cells, but cells past the last code keep what they showed.
    // More codes than cells make `at` throw.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (cells_.at(i)->Load(codes[i])) {
            return true;
        }
    }
    return false;
}

FractionColumn::FractionColumn(const FractionLook& look) : Box(Axis::Down, {.align = Centre}) {
    Box::SetStyle(look.frame);
    // Both runs keep their height when empty, so that the line stays level with the operators.
    Add(Make<DigitRun>(NumberShape::kPartCells).Keep(numerator_).Sized({}, cell::kHeight),
        SpacerDown(look.lineSpacer), Make<QX_FractionLine>(), SpacerDown(look.lineSpacer),
        Make<DigitRun>(NumberShape::kPartCells).Keep(denominator_).Sized({}, cell::kHeight));
}

bool FractionColumn::Load(CellRun numerator, CellRun denominator) {
    return numerator_->Load(numerator) || denominator_->Load(denominator);
}

// The line fills the width of its column, so widening the column is what lengthens the line. If
// the longer run wants 305, the column's content becomes 335 (335.5 rounded down), plus the insets
// of its frame. The height is measured as for any box.
double FractionColumn::MeasureContent(Axis axis) {
    if (axis == Axis::Down) {
        return Box::MeasureContent(axis);
    }
    const double digits = std::max(Wanted(*numerator_, axis), Wanted(*denominator_, axis));
    return std::floor(digits * kLineLengthFactor) + InsetBoth(axis);
}

QX_FractionLine::QX_FractionLine()
    : Box(Axis::Across, {.width = Full,
                         .height = kLineThickness,
                         .background = cell::kInk,
                         .radius = kLineThickness / 2}) {}

NumberView::NumberView(const NumberShape& shape, const FractionLook& fractionLook)
    : Box(Axis::Across, {.verticalAlign = Middle}) {
    Add(Make<DigitRun>(shape.wholeCells).Keep(hInteger));
    if (shape.tail == NumberShape::Tail::Decimals) {
        Add(SpacerAcross(4), DecimalPart().Keep(hDecimal));
    } else if (shape.tail == NumberShape::Tail::Fraction) {
        Add(Make<FractionColumn>(fractionLook).Keep(vFraction));
    }
}

// The spacer of 160 pushes the point down towards the foot of the digits, and the negative widths
// draw the decimals in close to it.
Node<ui::Box> NumberView::DecimalPart() {
    return HB(VB({.padding = Insets(0, cell::kDrop, -4, 0)},  //
                 SpacerDown(160), Make<Symbol>().Keep(point_)),
              SpacerAcross(-20),
              Make<DigitRun>(NumberShape::kPartCells, -cell::kOverlap).Keep(decimals_));
}

bool NumberView::Load(const DecodedNumber& number) {
    // An empty whole part is hidden, yet its run is still loaded so that its cells match the
    // number.
    cVisible::Set(hInteger, number.Integer());
    return hInteger->Load(number.Whole()) || (hDecimal != nullptr && LoadDecimals(number)) ||
           (vFraction != nullptr && LoadFraction(number));
}

bool NumberView::LoadDecimals(const DecodedNumber& number) {
    cVisible::Set(hDecimal, number.Decimal());
    point_->Period();
    return decimals_->Load(number.Decimals());
}

bool NumberView::LoadFraction(const DecodedNumber& number) {
    cVisible::Set(vFraction, number.Fraction());
    return vFraction->Load(number.Numerator(), number.Denominator());
}

}  // namespace quorvex
