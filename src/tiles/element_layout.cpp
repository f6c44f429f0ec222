/*
 * Builds one row of number views and operator cells from an element type, then refills that row
 * for each chunk. The constructor settles how many cells there are and how they are spaced. `Load`
 * decodes the whole chunk before it touches a cell, then pairs slots with cells by index. The row
 * holds its type by reference, so the type must outlive it.
 */
#include "tiles/element_layout.h"

#include "protocol/type_ids.h"
#include "screen/controls.h"
#include "tiles/cell_metrics.h"

namespace quorvex {
namespace {

/// How an operator stands between its two numbers.
struct OperatorSpacing {
    std::optional<double> spacerBefore{};
    double rightPadding = 0;
    std::optional<double> spacerAfter{};
};

// The tail of the first number decides for the whole row, and a fixed operator overrides it.
OperatorSpacing SpacingOf(const ElementType& type) {
    const NumberShape::Tail tail = type.numbers.front().tail;
    if (type.fixedOperator || tail == NumberShape::Tail::Fraction) {
        return {};
    }
    if (tail == NumberShape::Tail::Decimals) {
        return {.spacerBefore = 20, .spacerAfter = 8};
    }
    if (type.code == TID::QX_QUESTION_I4I4I4) {
        return {.spacerBefore = 10, .rightPadding = -cell::kOverlap};
    }
    return {.rightPadding = -cell::kOverlap};
}

}  // namespace

ElementLayout::ElementLayout(const ElementType& type, const FractionLook& fractionLook)
    : Box(ui::Axis::Across, {.verticalAlign = Middle}), type_(type) {
    for (const NumberShape& shape : type.numbers) {
        Add(Make<NumberView>(shape, fractionLook).Keep(numbers_.emplace_back()));
        const bool last = numbers_.size() == type.numbers.size();
        // Two numbers get one operator, added after the first. A single number gets one only if
        // the type's operator is fixed. With two numbers the list is no longer empty at the last,
        // so a fixed operator is not added twice.
        if (!last || (type.fixedOperator && operators_.empty())) {
            AddOperator();
        }
    }
}

void ElementLayout::AddOperator() {
    const OperatorSpacing spacing = SpacingOf(type_);
    if (spacing.spacerBefore) {
        Add(SpacerAcross(*spacing.spacerBefore));
    }
    Add(HB({.padding = Insets(0, 0, spacing.rightPadding, 0)},
           Make<Operand>().Keep(operators_.emplace_back())));
    if (spacing.spacerAfter) {
        Add(SpacerAcross(*spacing.spacerAfter));
    }
}

bool ElementLayout::Load(ByteView chunk, std::optional<ByteView> fillIn) {
    const std::optional<DecodedElement> element = DecodeElement(type_, chunk, fillIn);
    if (!element) {
        return true;
    }
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        if (numbers_[i]->Load(element->slots.at(i))) {
            return true;
        }
    }
    for (std::size_t i = 0; i < operators_.size(); ++i) {
        if (operators_[i]->Load(element->slots.at(i).operatorAfter.value())) {
            return true;
        }
    }
    return false;
}

}  // namespace quorvex
