/*
 * Encodes expressions and answers as the byte records that tiles show. The numbers are matched
 * against a table of types, the first type with room for them all is taken, and the digits are
 * laid into its fixed cells with padding. Operators follow after the last number. Since the first
 * match wins, the order of the table entries decides the result.
 */
#include "server/questions/records.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "protocol/digit_shapes.h"
#include "protocol/type_ids.h"

namespace quorvex::server {
namespace {

// Pads a part that has fewer digits than cells. A blank, in contrast, is a position of the number
// itself. Both values lie outside the digits 0 to 9.
constexpr std::uint8_t kEmptyCell = 0xFF;
constexpr std::uint8_t kBlankCell = 0xFE;

/// How many cells each part of a number has. Numerator and denominator have as many each.
struct Cells {
    std::size_t whole = 0;
    std::size_t decimals = 0;
    std::size_t fraction = 0;

    // An absent part fits any layout, so a whole number fits the decimal and fraction layouts as
    // well; only the table order gives it a narrower one.
    bool Holds(const Numeral& number) const {
        return number.whole.size() <= whole && number.decimals.size() <= decimals &&
               std::max(number.numerator.size(), number.denominator.size()) <= fraction;
    }
};

constexpr Cells kI1{.whole = 1};
constexpr Cells kI4{.whole = 4};
constexpr Cells kI8{.whole = 8};
constexpr Cells kD44{.whole = 4, .decimals = 4};
// Takes 12 cells, since the fraction's 4 count for the numerator and again for the denominator.
constexpr Cells kF444{.whole = 4, .fraction = 4};

// The code is written as one byte. The terms are matched by position, and their number must equal
// that of the expression.
struct RecordType {
    int code;
    std::vector<Cells> terms;
};

// Each table has its narrowest types first.

const std::vector<RecordType> kAnswerTypes = {
    {TID::QX_ANSWER_I1, {kI1}},   {TID::QX_ANSWER_I4, {kI4}},     {TID::QX_ANSWER_I8, {kI8}},
    {TID::QX_ANSWER_D44, {kD44}}, {TID::QX_ANSWER_F444, {kF444}},
};

// Kept apart from the chains because the layouts alone cannot tell them apart: two terms of four
// cells would match either table.
const std::vector<RecordType> kPercentageTypes = {
    {TID::QX_QUESTION_P4, {kI4}},
    {TID::QX_QUESTION_P8, {kI8}},
    {TID::QX_QUESTION_P4I4, {kI4, kI4}},
    {TID::QX_QUESTION_P4I8, {kI4, kI8}},
};

// The terms of a type share one layout, so a single long number widens the others: 12345 + 6 needs
// two terms of eight cells. Five terms fit only if each is a whole number of at most four digits.
const std::vector<RecordType> kChainTypes = {
    {TID::QX_QUESTION_R4, {kI4}},
    {TID::QX_QUESTION_I4I4, {kI4, kI4}},
    {TID::QX_QUESTION_I4I4I4, {kI4, kI4, kI4}},
    {TID::QX_QUESTION_I4I4I4I4, {kI4, kI4, kI4, kI4}},
    {TID::QX_QUESTION_I4I4I4I4I4, {kI4, kI4, kI4, kI4, kI4}},
    {TID::QX_QUESTION_I8I8, {kI8, kI8}},
    {TID::QX_QUESTION_I8I8I8, {kI8, kI8, kI8}},
    {TID::QX_QUESTION_I8I8I8I8, {kI8, kI8, kI8, kI8}},
    {TID::QX_QUESTION_D44D44, {kD44, kD44}},
    {TID::QX_QUESTION_D44D44D44, {kD44, kD44, kD44}},
    {TID::QX_QUESTION_D44D44D44D44, {kD44, kD44, kD44, kD44}},
    {TID::QX_QUESTION_F444, {kF444}},
    {TID::QX_QUESTION_F444F444, {kF444, kF444}},
    {TID::QX_QUESTION_F444F444F444, {kF444, kF444, kF444}},
    {TID::QX_QUESTION_F444F444F444F444, {kF444, kF444, kF444, kF444}},
};

/// In the order of `Operator`.
constexpr std::array<std::uint8_t, 5> kOperatorCodes = {
    TID::OPERAND_ADDITION, TID::OPERAND_SUBTRACTION, TID::OPERAND_MULTIPLICATION,
    TID::OPERAND_DIVISION, TID::OPERAND_OF};

void AppendDigits(Bytes& record, const std::string& digits) {
    for (const char digit : digits) {
        record.push_back(digit == kBlank ? kBlankCell : static_cast<std::uint8_t>(digit - '0'));
    }
}

// `digits` must not be longer than `cells`, or the unsigned difference wraps around. `Record`
// ensures it by choosing a type whose cells hold the numbers.
void AppendEmptyCells(Bytes& record, const std::string& digits, std::size_t cells) {
    record.insert(record.end(), cells - digits.size(), kEmptyCell);
}

// Whole numbers and both parts of a fraction are padded on the left, decimals on the right, so
// digits stay next to the point. In four and four cells, 3.25 becomes FF FF FF 3 2 5 FF FF.
void AppendNumber(Bytes& record, const Numeral& number, const Cells& cells) {
    const auto appendAtRight = [&record](const std::string& digits, std::size_t count) {
        AppendEmptyCells(record, digits, count);
        AppendDigits(record, digits);
    };
    appendAtRight(number.whole, cells.whole);
    AppendDigits(record, number.decimals);
    AppendEmptyCells(record, number.decimals, cells.decimals);
    appendAtRight(number.numerator, cells.fraction);
    appendAtRight(number.denominator, cells.fraction);
}

Bytes Record(const std::vector<RecordType>& types, std::span<const Numeral> terms,
             std::span<const Operator> operators = {}) {
    const auto type = std::ranges::find_if(types, [&terms](const RecordType& candidate) {
        return std::ranges::equal(candidate.terms, terms, &Cells::Holds);
    });
    if (type == types.end()) {
        throw std::invalid_argument("no type of record holds these numbers");
    }
    // The leading zero holds the place of the length, which is known only at the end.
    Bytes record = {0, static_cast<std::uint8_t>(type->code)};
    for (std::size_t index = 0; index < terms.size(); ++index) {
        AppendNumber(record, terms[index], type->terms[index]);
    }
    for (const Operator joint : operators) {
        record.push_back(kOperatorCodes.at(static_cast<std::size_t>(joint)));
    }
    // The length counts itself and the type: 12 + 3 in two terms of four cells gives 2 + 8 + 1 =
    // 11.
    record.front() = static_cast<std::uint8_t>(record.size());
    return record;
}

}  // namespace

Bytes QuestionRecord(const Expression& question) {
    // The tile of a percentage draws "% of" by itself.
    return question.isPercentage ? Record(kPercentageTypes, question.terms)
                                 : Record(kChainTypes, question.terms, question.operators);
}

Bytes AnswerRecord(const Numeral& answer) {
    return Record(kAnswerTypes, {&answer, 1});
}

Bytes GameGlyphBlock() {
    Bytes block = {TID::QX_NUMBER_IMAGE_48x70, 0};
    const ByteView shapes = DigitShapes();
    block.insert(block.end(), shapes.begin(), shapes.end());
    return block;
}

}  // namespace quorvex::server
