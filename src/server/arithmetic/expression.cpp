/*
 * Works out an expression from left to right in Rational values. Steps does the evaluation and
 * Value takes its last entry, so an expression that cannot be worked out is an empty list in one
 * and nullopt in the other.
 */
#include "server/arithmetic/expression.h"

#include <algorithm>

namespace quorvex::server {

std::vector<Rational> Expression::Steps() const {
    std::vector<Rational> steps;
    steps.reserve(2 * terms.size());
    // `total` holds the finished sum and `product` the factors still open, which join the sum at
    // the next plus or minus. 2 + 3 x 4 gives the steps 2, 12 and 14.
    Rational total;
    Rational product;
    int sign = 1;
    for (std::size_t index = 0; index < terms.size(); ++index) {
        const Operator before = index == 0 ? Operator::Plus : operators.at(index - 1);
        const std::optional<Rational> term = terms[index].Value();
        if (!term || (before == Operator::Divide && *term == 0)) {
            return {};
        }
        if (before == Operator::Plus || before == Operator::Minus) {
            if (index > 0) {
                total = total + product * sign;
                steps.push_back(total);
            }
            sign = before == Operator::Plus ? 1 : -1;
            // 25% of 80 starts from 1/4; `Of` then takes the multiplying branch and gives 20.
            product = index == 0 && isPercentage ? *term / 100 : *term;
        } else {
            product = before == Operator::Divide ? product / *term : product * *term;
            steps.push_back(product);
        }
    }
    steps.push_back(total + product * sign);
    return steps;
}

std::optional<Rational> Expression::Value() const {
    const std::vector<Rational> steps = Steps();
    return steps.empty() ? std::nullopt : std::optional(steps.back());
}

Notation Expression::WrittenIn() const {
    Notation notation = Notation::Whole;
    for (const Numeral& term : terms) {
        notation = std::max(notation, term.WrittenIn());
    }
    return notation;
}

bool Expression::IsPlainNumber() const {
    return terms.size() == 1 && !isPercentage && WrittenIn() == Notation::Whole;
}

bool Problem::Repeats(const Problem& other) const {
    // The operators are not compared; the value is what tells 3 + 4 from 3 x 4.
    return value == other.value &&
           std::ranges::is_permutation(question.terms, other.question.terms);
}

}  // namespace quorvex::server
