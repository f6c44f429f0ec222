/*
 * Turns the raw bytes of a question or answer into numbers, digit cells and operators, driven by
 * tables of element types. A caller looks up a type by its code and passes it to `DecodeElement`,
 * which checks the length, reads the cells and operators, and then fills in a blank if an answer
 * came along. The tables state how many cells each number has, and both the expected length and
 * the reading order are worked out from them. Malformed chunks end in an empty result, and an
 * empty chunk throws.
 */
#include "game/element_decoder.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/fault.h"
#include "game/question_log.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

using Tail = NumberShape::Tail;

constexpr std::size_t kPartCells = NumberShape::kPartCells;

// The letter says what a number is (integer, decimal, mixed fraction, percentage, plain number),
// the figures how many cells each of its parts has.
constexpr NumberShape I1{1};
constexpr NumberShape I4{4};
constexpr NumberShape I8{8};
constexpr NumberShape D44{4, Tail::Decimals};
constexpr NumberShape F444{4, Tail::Fraction};
constexpr NumberShape P4{4};
constexpr NumberShape P8{8};
constexpr NumberShape R4{4};
constexpr NumberShape R9{9};

// Offset 0 holds the chunk's own length.
constexpr std::size_t kTypeOffset = 1;
constexpr std::size_t kFirstCellOffset = 2;

// Reads the byte as signed, which is how 0xFF becomes `kNoDigit` (-1) and 0xFE becomes
// `kBlankDigit` (-2).
int SignedByte(ByteView chunk, std::size_t offset) {
    if (offset >= chunk.size()) {
        throw std::out_of_range("Read past the end of an element chunk");
    }
    return static_cast<std::int8_t>(chunk[offset]);
}

// The length byte counts itself. As it is read as signed, no chunk longer than 127 bytes can
// match. An empty chunk throws here, before any other check.
bool HasItsStatedLength(ByteView chunk) {
    return SignedByte(chunk, 0) == std::ssize(chunk);
}

bool AnyShown(CellRun cells) {
    return std::ranges::any_of(cells, [](CellCode cell) { return cell != kNoDigit; });
}

// Three numbers need two operators. The type must have at least one number, or the unsigned
// subtraction would wrap round.
std::size_t OperatorBytes(const ElementType& type) {
    return type.fixedOperator ? 0 : type.numbers.size() - 1;
}

// For two numbers of shape `D44` this is 2 leading bytes, 1 operator and twice 8 cells, 19 in all.
std::size_t ChunkLength(const ElementType& type) {
    std::size_t length = kFirstCellOffset + OperatorBytes(type);
    for (const NumberShape& shape : type.numbers) {
        length += shape.CellCount();
    }
    return length;
}

// Expects a chunk of at least `ChunkLength` bytes. One offset runs through all cells first and
// then through the operators, so the two loops must keep this order.
DecodedElement ReadNumbers(const ElementType& type, ByteView chunk) {
    DecodedElement element;
    std::size_t offset = kFirstCellOffset;
    for (const NumberShape& shape : type.numbers) {
        DecodedNumber& number = element.slots.at(element.count++);
        number.shape = shape;
        for (std::size_t cell = 0; cell < shape.CellCount(); ++cell) {
            number.cells.at(cell) = static_cast<CellCode>(SignedByte(chunk, offset++));
        }
    }
    // Must come before the loop below: for a type without a fixed operator this stores nothing,
    // and the loop then sets the first operator from the chunk. With a fixed operator the loop has
    // no turns and the value stays.
    element.slots.front().operatorAfter = type.fixedOperator;
    // Stops one short of the last number, which therefore has no operator after it.
    for (DecodedNumber& number : element.Numbers().first(OperatorBytes(type))) {
        number.operatorAfter = SignedByte(chunk, offset++);
    }
    return element;
}

// Searches from left to right and changes one cell at most; further blanks stay, and an element
// without a blank is left as it is.
void FillFirstBlank(DecodedElement& element, CellCode digit) {
    for (DecodedNumber& number : element.Numbers()) {
        // Limits the search to the cells that the shape uses; the rest of the array is not part of
        // the number.
        const auto cells = std::span(number.cells).first(number.shape.CellCount());
        if (const auto blank = std::ranges::find(cells, kBlankDigit); blank != cells.end()) {
            *blank = digit;
            return;
        }
    }
}

/// False if the fill-in answer cannot be used. Only single digits can be filled in.
bool ApplyFillIn(const ElementType& type, ByteView fillIn, DecodedElement& element) {
    constexpr std::string_view CN = "cQX_FITB_Answer";
    if (!HasItsStatedLength(fillIn)) {
        return false;
    }
    // A chunk of one byte that states length 1 passes the check above but has no type code.
    if (fillIn.size() <= kTypeOffset) {
        cGQ_Error::Error_ReadByte(CN, "Load", 10);
        return false;
    }
    const int answerType = SignedByte(fillIn, kTypeOffset);
    if (answerType != TID::QX_ANSWER_I1) {
        cF::UN(CN, "Load", 12, answerType);
        // This type leaves the blanks in place and the question still decodes; other types that
        // are not a single digit make it fail.
        if (answerType == TID::QX_ANSWER_NOT_USED) {
            return true;
        }
        cGQ_Error::Error_FITB_Insert(type.CN, "FITB_Insert", 10, answerType);
        return false;
    }
    if (fillIn.size() <= kFirstCellOffset) {
        cGQ_Error::Error_ReadByte("cQX_GQ_Answer_I1", "Load", 10);
        return false;
    }
    FillFirstBlank(element, static_cast<CellCode>(SignedByte(fillIn, kFirstCellOffset)));
    return true;
}

}  // namespace

std::size_t NumberShape::CellCount() const {
    // `D44` gives 4 + 4 = 8 cells and `F444` gives 4 + 2 * 4 = 12, which is all that the `cells`
    // array of a number can hold.
    const std::size_t tailParts = tail == Tail::Fraction ? 2 : tail == Tail::Decimals ? 1 : 0;
    return wholeCells + tailParts * kPartCells;
}

std::span<const ElementType> QuestionTypes() {
    using namespace TID;
    // Static, so the spans returned and the pointers found in them stay valid between calls. A new
    // row may have at most five numbers of at most twelve cells each; beyond that `ReadNumbers`
    // throws at its checked accesses.
    static const ElementType types[] = {
        {"cQX_Question_D44D44", QX_QUESTION_D44D44, {D44, D44}},
        {"cQX_Question_D44D44D44", QX_QUESTION_D44D44D44, {D44, D44, D44}},
        {"cQX_Question_D44D44D44D44", QX_QUESTION_D44D44D44D44, {D44, D44, D44, D44}},
        {"cQX_Question_F444", QX_QUESTION_F444, {F444}},
        {"cQX_Question_F444F444", QX_QUESTION_F444F444, {F444, F444}},
        {"cQX_Question_F444F444F444", QX_QUESTION_F444F444F444, {F444, F444, F444}},
        {"cQX_Question_F444F444F444F444", QX_QUESTION_F444F444F444F444, {F444, F444, F444, F444}},
        {"cQX_Question_I4I4", QX_QUESTION_I4I4, {I4, I4}},
        {"cQX_Question_I4I4I4", QX_QUESTION_I4I4I4, {I4, I4, I4}},
        {"cQX_Question_I4I4I4I4", QX_QUESTION_I4I4I4I4, {I4, I4, I4, I4}},
        {"cQX_Question_I4I4I4I4I4", QX_QUESTION_I4I4I4I4I4, {I4, I4, I4, I4, I4}},
        {"cQX_Question_I8I8", QX_QUESTION_I8I8, {I8, I8}},
        {"cQX_Question_I8I8I8", QX_QUESTION_I8I8I8, {I8, I8, I8}},
        {"cQX_Question_I8I8I8I8", QX_QUESTION_I8I8I8I8, {I8, I8, I8, I8}},
        {"cQX_Question_P4", QX_QUESTION_P4, {P4}, OPERAND_PERCENTAGE},
        {"cQX_Question_P4I4", QX_QUESTION_P4I4, {P4, I4}, OPERAND_PERCENTAGE_OF},
        {"cQX_Question_P4I8", QX_QUESTION_P4I8, {P4, I8}, OPERAND_PERCENTAGE_OF},
        {"cQX_Question_P8", QX_QUESTION_P8, {P8}, OPERAND_PERCENTAGE},
        {"cQX_Question_R4", QX_QUESTION_R4, {R4}},
        // Shares its code with the row above, so no chunk finds it until it has a code of its own.
        {"cQX_Question_R9", QX_QUESTION_R9, {R9}},
    };
    return types;
}

std::span<const ElementType> AnswerTypes() {
    using namespace TID;
    static const ElementType types[] = {
        {"cQX_Answer_D44", QX_ANSWER_D44, {D44}},     //
        {"cQX_Answer_F444", QX_ANSWER_F444, {F444}},  //
        {"cQX_Answer_I1", QX_ANSWER_I1, {I1}},        //
        {"cQX_Answer_I4", QX_ANSWER_I4, {I4}},        //
        {"cQX_Answer_I8", QX_ANSWER_I8, {I8}},
    };
    return types;
}

// The pointer leads into the caller's table and is good only as long as that table lives.
const ElementType* FindElementType(std::span<const ElementType> types, int code) {
    const auto found = std::ranges::find(types, code, &ElementType::code);
    return found == types.end() ? nullptr : &*found;
}

// This and the other part getters return views into this number's own cells, so they must not
// outlive it.
CellRun DecodedNumber::Whole() const {
    return CellRun(cells).first(shape.wholeCells);
}

CellRun DecodedNumber::Decimals() const {
    return shape.tail == Tail::Decimals ? CellRun(cells).subspan(shape.wholeCells, kPartCells)
                                        : CellRun();
}

CellRun DecodedNumber::Numerator() const {
    return shape.tail == Tail::Fraction ? CellRun(cells).subspan(shape.wholeCells, kPartCells)
                                        : CellRun();
}

CellRun DecodedNumber::Denominator() const {
    // The denominator lies behind the numerator: with four whole cells it takes cells 8 to 11.
    return shape.tail == Tail::Fraction
               ? CellRun(cells).subspan(shape.wholeCells + kPartCells, kPartCells)
               : CellRun();
}

bool DecodedNumber::Integer() const {
    return AnyShown(Whole());
}

bool DecodedNumber::Decimal() const {
    return AnyShown(Decimals());
}

// One visible cell in either half is enough, so a fraction with only its numerator filled still
// counts.
bool DecodedNumber::Fraction() const {
    return AnyShown(Numerator()) || AnyShown(Denominator());
}

std::optional<DecodedElement> DecodeElement(const ElementType& type, ByteView chunk,
                                            std::optional<ByteView> fillIn) {
    // Compares the stated length with the real one; whether that is enough for the type is checked
    // next.
    if (!HasItsStatedLength(chunk)) {
        return std::nullopt;
    }
    // Only a chunk that is too short is refused. With 5 bytes, offsets 0 to 4 are there and the
    // point number is 14, for the missing byte at offset 5.
    if (chunk.size() < ChunkLength(type)) {
        // The point number tells which byte was the first to be missing: 10 is the type code.
        cGQ_Error::Error_ReadByte(type.CN, "Load", 9 + static_cast<int>(chunk.size()));
        return std::nullopt;
    }
    DecodedElement element = ReadNumbers(type, chunk);
    // An unusable fill-in answer discards the whole element, even though its numbers have been
    // read.
    if (fillIn && !ApplyFillIn(type, *fillIn, element)) {
        return std::nullopt;
    }
    return element;
}

}  // namespace quorvex
