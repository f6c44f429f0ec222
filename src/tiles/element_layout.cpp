#include "tiles/element_layout.h"

#include "screen/controls.h"

namespace quorvex {
namespace {

constexpr double kGapBeforePercentSign = 10;

}  // namespace

ElementLayout::ElementLayout(const ElementType& type)
    : Box(ui::Axis::Across, {.verticalAlign = Middle, .gap = kOperatorGap}), type_(type) {
    for (const NumberShape& shape : type.numbers) {
        const bool first = numbers_.empty();
        auto number = Make<NumberView>(shape).Keep(numbers_.emplace_back());
        if (first && type.fixedOperator) {
            Add(HB({.gap = kGapBeforePercentSign}, std::move(number), NewOperator()));
        } else if (numbers_.size() < type.numbers.size()) {
            Add(std::move(number), NewOperator());
        } else {
            Add(std::move(number));
        }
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

void ElementLayout::StyleFractions(const BoxStyle& style) {
    for (const NumberView* number : numbers_) {
        if (FractionColumn* fraction = number->Fraction()) {
            fraction->SetStyle(style);
        }
    }
}

Node<Operand> ElementLayout::NewOperator() {
    return Make<Operand>().Keep(operators_.emplace_back());
}

}  // namespace quorvex
