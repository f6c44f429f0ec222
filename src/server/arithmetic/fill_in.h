#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "server/arithmetic/dice.h"
#include "server/arithmetic/expression.h"

namespace quorvex::server {

using DigitSet = std::bitset<10>;

/// An equation with one digit left out. No other digit makes it true.
struct FillIn {
    Problem equation;
    int digit = 0;
};

/// Leaves out one digit of `problem` that is not among `taken`. Nothing if there is none.
std::optional<FillIn> LeaveBlank(const Problem& problem, DigitSet taken, Dice& dice);

/// `count` wrong digits, at most eight, that lie next to the right one. Never 0 for a blank
/// where nobody would write it.
std::vector<int> WrongDigits(const FillIn& fillIn, int count, Dice& dice);

}  // namespace quorvex::server
