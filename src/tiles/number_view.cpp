#include "tiles/number_view.h"

#include <algorithm>
#include <cmath>

#include "screen/controls.h"
#include "screen/layout_aids.h"
#include "tiles/cell_metrics.h"

namespace quorvex {
namespace {

using ui::Axis;

constexpr double kLineThickness = 28;
constexpr double kLineLengthFactor = 1.1;
/// The line lies in the empty margins of the cells above and below it.
constexpr double kLineGap = -kLineThickness / 2;
constexpr double kGapBeforeFraction = 12;

constexpr BoxStyle kPointColumn{.height = cell::kHeight,
                                .verticalAlign = Bottom,
                                .padding = Insets(4, 0, 4, cell::kHeight - cell::kBaseline)};

}  // namespace

DigitRun::DigitRun(std::size_t cellCount) : Box(Axis::Across, {.gap = 0}), cells_(cellCount) {
    for (NI*& cell : cells_) {
        Add(Make<NI>().Keep(cell));
    }
}

bool DigitRun::Load(CellRun codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (cells_.at(i)->Load(codes[i])) {
            return true;
        }
    }
    return false;
}

FractionColumn::FractionColumn() : Box(Axis::Down, {.align = Centre, .gap = kLineGap}) {
    // Both runs keep their height when empty, so that the line stays level with the operators.
    Add(Make<DigitRun>(NumberShape::kPartCells).Keep(numerator_).Sized({}, cell::kHeight),
        Make<QX_FractionLine>(),
        Make<DigitRun>(NumberShape::kPartCells).Keep(denominator_).Sized({}, cell::kHeight));
}

bool FractionColumn::Load(CellRun numerator, CellRun denominator) {
    return numerator_->Load(numerator) || denominator_->Load(denominator);
}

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

NumberView::NumberView(const NumberShape& shape)
    : Box(Axis::Across, {.verticalAlign = Middle, .gap = 0}) {
    Add(Make<DigitRun>(shape.wholeCells).Keep(hInteger));
    if (shape.tail == NumberShape::Tail::Decimals) {
        Add(HB({.gap = 0},  //
               HB(kPointColumn, Make<Symbol>().Keep(point_)),
               Make<DigitRun>(NumberShape::kPartCells).Keep(decimals_))
                .Keep(hDecimal));
    } else if (shape.tail == NumberShape::Tail::Fraction) {
        SetStyle({.gap = kGapBeforeFraction});
        Add(Make<FractionColumn>().Keep(vFraction));
    }
}

bool NumberView::Load(const DecodedNumber& number) {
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
