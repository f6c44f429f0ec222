#pragma once

#include <optional>
#include <vector>

#include "game/element_decoder.h"
#include "tiles/number_view.h"

namespace quorvex {

/// The row of numbers and operators that draws every element of one type.
class ElementLayout : public ui::Box {
public:
    ElementLayout(const ElementType& type, const FractionLook& fractionLook);

    /// Decodes and draws a chunk. True on failure, which may leave the row partly redrawn.
    bool Load(ByteView chunk, std::optional<ByteView> fillIn);
    const ElementType& Type() const { return type_; }

private:
    void AddOperator();

    const ElementType& type_;
    std::vector<NumberView*> numbers_;
    /// Each follows the number of the same index.
    std::vector<Operand*> operators_;
};

}  // namespace quorvex
