#pragma once

#include "protocol/bytes.h"

/// How often the player has played each training: a total for each, and a count for each item
/// (difficulty, category and group) of those whose detail has been fetched. Trainings are numbered
/// from 0.
namespace quorvex::cDB_Training_PlayCount {

/// A local play does not take an item's count beyond this.
inline constexpr int PLAY_COUNT_ITEM_LIMIT = 250;

/// Takes the product's dimensions, then clears.
void Initialise(int nSID);
/// Forgets every total and every item count.
void Clear();

/// Replaces the totals: three bytes for each training.
void LoadAll(ByteView baBinary);
/// Holds a training's item counts, one byte each, in place of any held before, and makes them
/// the current ones. The training's total becomes their sum.
void LoadItem(int nTrainingID_ZeroBase, ByteView baBinary);
/// `LoadItem` for a training that has never been played.
void Zero(int nTrainingID_ZeroBase);
/// Makes the training's counts the current ones, if they are held.
bool BufferCheckAndLoad(int nTrainingID_ZeroBase);

/// Adds a play to the training's total and to the item's current count.
void IncrementLocal(int nTrainingID_ZeroBase, int nDifficulty, int nCategory, int nGroup);

int GetAll(int nTrainingID_ZeroBase);
// These three add up the current counts, whichever training is named.
int GetDifficulty(int nTrainingID_ZeroBase, int nDifficulty);
int GetCategory(int nTrainingID_ZeroBase, int nDifficulty, int nCategory);
int GetGroup(int nTrainingID_ZeroBase, int nDifficulty, int nCategory, int nGroup);

}  // namespace quorvex::cDB_Training_PlayCount
