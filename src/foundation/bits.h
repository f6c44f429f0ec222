#pragma once

namespace quorvex {

/// Sets and clears single bits. A bit number outside 0 to 31 changes nothing.
namespace cBitNumber {

int SetBit(int n, int bit);
int ClearBit(int n, int bit);

}  // namespace cBitNumber

/// Packs the choice of a training into the one number that its commands send.
namespace cTrainingID_Bytes {

/// The parts are expected in 0 to 255 and fill a byte each, the training id the highest.
int Create(int nTrainingID_ZeroBase, int nDifficulty, int nCategory, int nGroup);

}  // namespace cTrainingID_Bytes

/// A user's preferences, as the bits of a 16-bit number.
namespace cPreferenceFlags {

inline constexpr int kMailingList = 0;
inline constexpr int kCompetitionEmails = 1;
inline constexpr int kSendErrorMessages = 2;
inline constexpr int kSound = 3;
inline constexpr int kMusic = 4;

bool CheckBitSet(int nPreferenceFlags, int nBitNumber);
/// The position of the bit's answer in the Yes/No combo list.
int GetItemNumber(int nPreferenceFlags, int nBitNumber);
/// All bits set: what an editor starts from before one `Update` for each of its combos.
int Update_Initialise();
/// Sets the bit for the item "Yes" and clears it for any other.
int Update(int nPreferenceFlags, int nComboList_ItemID, int nBitNumber);

}  // namespace cPreferenceFlags

}  // namespace quorvex
