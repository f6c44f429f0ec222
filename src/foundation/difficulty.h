#pragma once

#include <string>

/// Names the difficulties of level tracks and trainings.
namespace quorvex::cDifficulty {

/// Takes one of `TID::DIFFICULTY_...`. Any other value is a fault and gives the empty text.
std::string GetText(int nDifficulty);

}  // namespace quorvex::cDifficulty
