#pragma once

#include <span>
#include <string>

#include "foundation/combo_lists.h"

namespace quorvex {

/// One of the trainings: its number, from 0, and the two lines that describe it.
struct sQX_Training {
    int nTrainingID_ZeroBase = 0;
    std::string szDescription1{};
    std::string szDescription2{};
};

/// The catalogue of the trainings, in pages that count from 1.
namespace cQX_List_Training {

inline constexpr int kPerPage = 4;

int Pages();
std::span<const sQX_Training> Page(int nPage);

}  // namespace cQX_List_Training

/// Names one training at one difficulty towards the server.
namespace cQX_TrainingID {

constexpr int Create(int nTrainingID_ZeroBase, int nDifficulty) {
    return 1000 + nTrainingID_ZeroBase * 100 + nDifficulty;
}

}  // namespace cQX_TrainingID

/// The difficulties of a training, as its combo box lists them.
namespace cQX_List_Training_Difficulty {

/// An item's id is its difficulty, and its text ends in the number of plays, if there were any.
ComboList Get(int nTrainingID_ZeroBase);

}  // namespace cQX_List_Training_Difficulty

}  // namespace quorvex
