#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "protocol/bytes.h"

namespace quorvex {

/// What one digit position shows: one of the two codes below, or else a glyph.
using CellCode = std::int8_t;
using CellRun = std::span<const CellCode>;

inline constexpr CellCode kNoDigit = -1;
inline constexpr CellCode kBlankDigit = -2;

/// How the cells of one number are grouped.
struct NumberShape {
    /// The cells in each of a number's decimals, numerator and denominator.
    static constexpr std::size_t kPartCells = 4;

    enum class Tail { None, Decimals, Fraction };

    std::size_t wholeCells = 0;
    /// What follows the whole cells.
    Tail tail = Tail::None;

    std::size_t CellCount() const;
};

/// One type of question or answer: the numbers it is made of and where its operators come from.
struct ElementType {
    /// As it appears in the game-question log.
    std::string_view CN;
    int code = 0;
    std::vector<NumberShape> numbers;
    /// The sign after a percentage, whose chunk carries no operators. Every other type has one
    /// operator byte between each two numbers.
    std::optional<int> fixedOperator = std::nullopt;
};

std::span<const ElementType> QuestionTypes();
std::span<const ElementType> AnswerTypes();
/// The first of the types with that code, or null.
const ElementType* FindElementType(std::span<const ElementType> types, int code);

/// One number of a question or an answer, with the operator that follows it.
struct DecodedNumber {
    NumberShape shape;
    std::array<CellCode, 3 * NumberShape::kPartCells> cells{};
    /// One of `TID::OPERAND_*` in a sound chunk.
    std::optional<int> operatorAfter;

    // Each is empty where the shape has no such part.
    CellRun Whole() const;
    CellRun Decimals() const;
    CellRun Numerator() const;
    CellRun Denominator() const;

    // A part is shown if any of its cells holds a digit or a blank.
    bool Integer() const;
    bool Decimal() const;
    bool Fraction() const;
};

/// The numbers of one question or answer, from left to right.
struct DecodedElement {
    std::array<DecodedNumber, 5> slots;
    std::size_t count = 0;

    std::span<const DecodedNumber> Numbers() const { return std::span(slots).first(count); }
    std::span<DecodedNumber> Numbers() { return std::span(slots).first(count); }
};

/// Reads a chunk as the given type and puts the fill-in answer's digit, if there is one, into the
/// first blank. A chunk is its own length, a type code, the cells of each number in turn and then
/// the operators; cells and operators are passed on unchecked and surplus bytes are ignored.
///
/// Gives nothing if either chunk is malformed, and throws std::out_of_range if either is empty.
std::optional<DecodedElement> DecodeElement(const ElementType& type, ByteView chunk,
                                            std::optional<ByteView> fillIn = std::nullopt);

}  // namespace quorvex
