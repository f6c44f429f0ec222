#pragma once

#include <optional>
#include <vector>

#include "server/arithmetic/numeral.h"

namespace quorvex::server {

/// `Of` multiplies, as in "half of 8".
enum class Operator { Plus, Minus, Times, Divide, Of };

/// Terms with an operator between each two. Times and divide bind before plus and minus.
struct Expression {
    std::vector<Numeral> terms = {};
    std::vector<Operator> operators = {};
    /// The first term counts hundredths, as in "25%" and "25% of 80".
    bool isPercentage = false;

    /// The result of every step of working it out, the value last. Empty if it divides by zero.
    std::vector<Rational> Steps() const;
    std::optional<Rational> Value() const;
    Notation WrittenIn() const;
    /// A plain number leaves nothing to work out; it can only be compared with another.
    bool IsPlainNumber() const;
};

/// A question with its right answer.
struct Problem {
    Expression question;
    Numeral answer;
    Rational value;
    /// The notation that answers are offered in, even if the right one happens to be whole.
    Notation answerNotation = Notation::Whole;

    /// True also if only the order of the terms differs, as in 3 x 4 and 4 x 3.
    bool Repeats(const Problem& other) const;
};

}  // namespace quorvex::server
