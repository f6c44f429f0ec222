#pragma once

#include <vector>

#include "server/arithmetic/recipe.h"

namespace quorvex::server {

enum class Topic {
    TimesTables,
    Addition,
    Subtraction,
    Multiplication,
    Division,
    MixedWholeNumbers,
    Decimals,
    Fractions,
    Percentages,
};
inline constexpr int kTopicCount = 9;

/// Every topic is a ladder. Rungs 0 and 1 suit a seven-year-old, 2 and 3 a nine-year-old, 4 and 5
/// a twelve-year-old, and 6 and 7 stretch a quick adult: each with ten seconds a question at most.
inline constexpr int kRungCount = 8;

/// The kinds of question on one rung, all equally likely.
const std::vector<Recipe>& RecipesOf(Topic topic, int rung);

}  // namespace quorvex::server
