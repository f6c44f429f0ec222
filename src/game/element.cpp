/*
 * Keeps question and answer chunks as raw bytes with the type code read out beside them, and
 * decides whether a block's fill-in kind brings answers with it.
 */
#include "game/element.h"

#include <cstdint>
#include <utility>

#include "foundation/fault.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

// The code is the second byte, read as signed, so 0xFF gives -1.
int TypeCode(const Bytes& chunk) {
    return static_cast<std::int8_t>(chunk.at(1));
}

}  // namespace

// `type_` is declared before `chunk_` and so is initialised first; swapping the two members would
// read the code from a chunk already moved away.
sQX_GQ_Element_Question::sQX_GQ_Element_Question(Bytes chunk)
    : type_(TypeCode(chunk)), chunk_(std::move(chunk)) {}

sQX_GQ_Element_Answer::sQX_GQ_Element_Answer() : type_(TID::QX_ANSWER_NOT_SET) {}

sQX_GQ_Element_Answer::sQX_GQ_Element_Answer(Bytes chunk)
    : type_(TypeCode(chunk)), chunk_(std::move(chunk)) {}

void sQX_GQ_Element_Answer::Create_TrueOrFalse(int nTrueOrFalse) {
    type_ = TID::QX_ANSWER_TRUE_OR_FALSE;
    // Holds the type code at offset 0 and the value at offset 1, with no length byte in front.
    chunk_ = {static_cast<std::uint8_t>(type_), static_cast<std::uint8_t>(nTrueOrFalse)};
}

bool cQX_GQ_FITB::Calculate(int nFITB) {
    if (nFITB < TID::QX_GQ_FITB_NONE || nFITB > TID::QX_GQ_FITB_DECIMAL2) {
        cF::UN("cQX_GQ_FITB", "Calculate", 10, nFITB);
        return false;
    }
    return nFITB != TID::QX_GQ_FITB_NONE;
}

}  // namespace quorvex
