/*
 * Does all bit work through two helpers, one that shifts unsigned values and one that turns a bit
 * number into a mask.
 */
#include "foundation/bits.h"

#include <cstdint>

#include "foundation/combo_lists.h"

namespace quorvex {
namespace {

/// Unsigned, so that whatever does not fit wraps round instead of overflowing.
std::uint32_t Shifted(int value, int bits) {
    return static_cast<std::uint32_t>(value) << bits;
}

// Bit 3 gives 8. Shifting by -1 or 32 would be undefined, so these give 0, with which setting and
// clearing return n as it was and testing says false.
int Mask(int bit) {
    return bit >= 0 && bit < 32 ? static_cast<int>(Shifted(1, bit)) : 0;
}

}  // namespace

int cBitNumber::SetBit(int n, int bit) {
    return n | Mask(bit);
}

int cBitNumber::ClearBit(int n, int bit) {
    return n & ~Mask(bit);
}

int cTrainingID_Bytes::Create(int nTrainingID_ZeroBase, int nDifficulty, int nCategory,
                              int nGroup) {
    // Parts 1, 2, 3, 4 give 0x01020304, or 16909060. They are added, so a group of 256 would raise
    // the category by one.
    return static_cast<int>(Shifted(nTrainingID_ZeroBase, 24) + Shifted(nDifficulty, 16) +
                            Shifted(nCategory, 8) + Shifted(nGroup, 0));
}

bool cPreferenceFlags::CheckBitSet(int nPreferenceFlags, int nBitNumber) {
    return (nPreferenceFlags & Mask(nBitNumber)) != 0;
}

int cPreferenceFlags::GetItemNumber(int nPreferenceFlags, int nBitNumber) {
    return cComboList_YesNo::GetItemNumber(CheckBitSet(nPreferenceFlags, nBitNumber)
                                               ? ID_Combo::LIST_ITEM_ID_YES_NO_YES
                                               : ID_Combo::LIST_ITEM_ID_YES_NO_NO);
}

int cPreferenceFlags::Update_Initialise() {
    // Bits without a combo stay set: answering No to all five flags leaves 0xFFE0.
    return 0xFFFF;
}

int cPreferenceFlags::Update(int nPreferenceFlags, int nComboList_ItemID, int nBitNumber) {
    return nComboList_ItemID == ID_Combo::LIST_ITEM_ID_YES_NO_YES
               ? cBitNumber::SetBit(nPreferenceFlags, nBitNumber)
               : cBitNumber::ClearBit(nPreferenceFlags, nBitNumber);
}

}  // namespace quorvex
