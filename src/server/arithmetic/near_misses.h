#pragma once

#include <vector>

#include "server/arithmetic/dice.h"
#include "server/arithmetic/expression.h"

namespace quorvex::server {

/// `count` wrong answers, all different, that a small slip would give. Any number of them may lie
/// below the right one, so that picking the middle value does not pay.
std::vector<Numeral> NearMisses(const Problem& problem, int count, Dice& dice);

}  // namespace quorvex::server
