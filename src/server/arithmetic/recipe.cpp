/*
 * Draws random arithmetic questions and keeps the first that meets the recipe's limits. Draw
 * repeats two stages: DrawExpression asks each term source in turn, from left to right, and Solve
 * checks the steps and the answer. Either stage can give nothing, which costs one try. The setters
 * and operators return changed copies, so a recipe can be reused as a building block. Their order
 * matters, because joining keeps the left side's settings and drops most of the right side's.
 */
#include "server/arithmetic/recipe.h"

#include <algorithm>
#include <numeric>

namespace quorvex::server {
namespace {

// Bounds the loop in Draw, so that limits which are rarely or never met end in nothing and not in
// an endless search.
constexpr int kTriesPerDraw = 64;

// Reads the whole part only, so decimals and fractions do not count.
int DigitSum(const Numeral& number) {
    int sum = 0;
    for (const char digit : number.whole) {
        sum += digit - '0';
    }
    return sum;
}

/// Every carry takes ten from one column and gives one to the next, which shows in the digit sums.
bool Carries(const Expression& question, const Numeral& answer) {
    // 27 + 15 = 42 carries: 9 + 6 is 15, but 42 has digit sum 6. 23 + 14 = 37 does not: 5 + 5 is
    // 10, as is 3 + 7. For 42 - 15 = 27 the borrow shows as 6 - 6 against 9.
    const int sign = question.operators.at(0) == Operator::Plus ? 1 : -1;
    return DigitSum(question.terms.at(0)) + sign * DigitSum(question.terms.at(1)) !=
           DigitSum(answer);
}

/// As in 7 + 5 - 5, which only looks like work.
bool CancelsOut(const Expression& question) {
    for (std::size_t index = 0; index < question.operators.size(); ++index) {
        // Operator `index` stands before term `index + 1`, the one taken away. A count above one
        // means the same numeral occurs elsewhere, at any place, so 5 + 7 - 5 is caught too.
        if (question.operators[index] == Operator::Minus &&
            std::ranges::count(question.terms, question.terms.at(index + 1)) > 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

Recipe::Recipe(TermSource source, Notation notation)
    : terms_{{std::move(source)}}, answerNotation_(notation) {}

std::optional<Problem> Recipe::Draw(Dice& dice) const {
    for (int tries = 0; tries < kTriesPerDraw; ++tries) {
        if (std::optional<Expression> question = DrawExpression(dice)) {
            if (std::optional<Problem> problem = Solve(std::move(*question))) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

std::optional<Expression> Recipe::DrawExpression(Dice& dice) const {
    std::vector<Numeral> drawn;
    drawn.reserve(terms_.size());
    for (std::size_t index = 0; index < terms_.size(); ++index) {
        // The source sees the left neighbour as drawn, before any multiplication below. The first
        // term gets an empty Numeral.
        std::optional<Numeral> term =
            terms_[index].source(dice, drawn.empty() ? Numeral() : drawn.back());
        if (!term) {
            return std::nullopt;
        }
        // Makes a division exact by working backwards: with 7 drawn as the quotient and 4 as the
        // divisor, the 7 is replaced by 28, and 28 / 4 gives 7 again.
        if (index > 0 && terms_[index - 1].timesNext) {
            const std::optional<Numeral> dividend = Numeral::Write(
                drawn.back().Value().value() * term->Value().value(), answerNotation_);
            if (!dividend) {
                return std::nullopt;
            }
            drawn.back() = *dividend;
        }
        drawn.push_back(std::move(*term));
    }
    // Shuffling waits until all terms are drawn, since sources and the dividend depend on the
    // left-to-right order. The operators keep their places.
    if (eitherWay_) {
        dice.Shuffle(drawn);
    }
    return Expression{std::move(drawn), operators_, isPercentage_};
}

std::optional<Problem> Recipe::Solve(Expression question) const {
    const std::vector<Rational> steps = question.Steps();
    // Even among decimals, 7 divided by 2 would leave a child wondering about a remainder.
    const bool looksWhole = question.WrittenIn() == Notation::Whole && !question.isPercentage;
    const auto isSound = [&](Rational step) {
        // When the question looks whole, each step must be whole, whatever the answer notation.
        // Otherwise a step need only be writable in that notation.
        return step > 0 && Numeral::Write(step, looksWhole ? Notation::Whole : answerNotation_);
    };
    if (steps.empty() || !std::ranges::all_of(steps, isSound)) {
        return std::nullopt;
    }
    const Rational value = steps.back();
    // Cannot be empty here: the last step passed `isSound`, and a whole value can be written in
    // each notation.
    Numeral answer = Numeral::Write(value, answerNotation_).value();
    // The limit applies to the final value only, not to steps on the way. `carries_` has three
    // states: unset accepts both kinds, true or false demands one.
    if ((largestAnswer_ && value > *largestAnswer_) || CancelsOut(question) ||
        (carries_ && *carries_ != Carries(question, answer))) {
        return std::nullopt;
    }
    return Problem{std::move(question), std::move(answer), value, answerNotation_};
}

template <typename Setting, typename Value>
Recipe Recipe::With(Setting Recipe::*setting, Value value) const {
    Recipe changed = *this;
    changed.*setting = value;
    return changed;
}

Recipe Recipe::UpTo(Rational largestAnswer) const {
    return With(&Recipe::largestAnswer_, largestAnswer);
}

Recipe Recipe::AnsweredAs(Notation notation) const {
    return With(&Recipe::answerNotation_, notation);
}

Recipe Recipe::EitherWay() const {
    return With(&Recipe::eitherWay_, true);
}

Recipe Recipe::WithCarry() const {
    return With(&Recipe::carries_, true);
}

Recipe Recipe::WithoutCarry() const {
    return With(&Recipe::carries_, false);
}

Recipe Recipe::AsPercentage() const {
    return With(&Recipe::isPercentage_, true);
}

// Marks only the first term, so it has to be applied to the quotient before the divisor is joined
// on.
Recipe Recipe::TimesNextTerm() const {
    Recipe changed = *this;
    changed.terms_.at(0).timesNext = true;
    return changed;
}

Recipe Recipe::Join(Operator joint, const Recipe& right) const {
    // The result starts as a copy of the left side, so its limit, carry rule, percentage and
    // shuffle settings survive while the right side's are lost. The answer takes the later of the
    // two notations in the enum: Whole with Decimal gives Decimal.
    Recipe joined = AnsweredAs(std::max(answerNotation_, right.answerNotation_));
    joined.terms_.insert(joined.terms_.end(), right.terms_.begin(), right.terms_.end());
    joined.operators_.push_back(joint);
    joined.operators_.insert(joined.operators_.end(), right.operators_.begin(),
                             right.operators_.end());
    return joined;
}

Recipe operator+(const Recipe& left, const Recipe& right) {
    return left.Join(Operator::Plus, right);
}

Recipe operator-(const Recipe& left, const Recipe& right) {
    return left.Join(Operator::Minus, right);
}

Recipe operator*(const Recipe& left, const Recipe& right) {
    return left.Join(Operator::Times, right);
}

Recipe operator/(const Recipe& left, const Recipe& right) {
    return left.Join(Operator::Divide, right);
}

namespace recipes {
namespace {

int DrawInSteps(Dice& dice, int lowest, int highest, int step) {
    // `highest` comes up only if whole steps reach it: from 5 to 12 in steps of 3 gives 5, 8 or
    // 11.
    return lowest + step * dice.Between(0, (highest - lowest) / step);
}

Recipe Decimal(int lowest, int highest, int step, int unitsInOne) {
    return {[=](Dice& dice, const Numeral&) {
                const Rational value(DrawInSteps(dice, lowest, highest, step), unitsInOne);
                // A whole value, such as 10 tenths, gives nothing and so costs Draw a try.
                return value.IsWhole() ? std::nullopt : Numeral::Write(value, Notation::Decimal);
            },
            Notation::Decimal};
}

Numeral Over(std::int64_t numerator, std::int64_t denominator) {
    return {.numerator = std::to_string(numerator), .denominator = std::to_string(denominator)};
}

/// A term that `write` makes out of a fraction below one in lowest terms.
template <typename Write>
Recipe FromFraction(std::vector<int> denominators, Write write) {
    return {[denominators = std::move(denominators), write](Dice& dice, const Numeral&) {
                const int denominator = dice.Pick(denominators);
                int numerator = dice.Between(1, denominator - 1);
                // Steps down to the nearest numerator without a common factor: 10 over 12 passes 9
                // and 8 and stops at 7. It ends at 1 at the latest. Denominators must be at least
                // 2 for a numerator to exist.
                while (std::gcd(numerator, denominator) != 1) {
                    --numerator;
                }
                return write(dice, numerator, denominator);
            },
            Notation::Fraction};
}

}  // namespace

Recipe Whole(int lowest, int highest, int step) {
    return {[=](Dice& dice, const Numeral&) {
                return Numeral::Write(DrawInSteps(dice, lowest, highest, step), Notation::Whole);
            },
            Notation::Whole};
}

Recipe OneOf(std::vector<int> numbers) {
    return {[numbers = std::move(numbers)](Dice& dice, const Numeral&) {
                return Numeral::Write(dice.Pick(numbers), Notation::Whole);
            },
            Notation::Whole};
}

Recipe Tenths(int lowest, int highest, int step) {
    return Decimal(lowest, highest, step, 10);
}

Recipe Hundredths(int lowest, int highest, int step) {
    return Decimal(lowest, highest, step, 100);
}

Recipe Thousandths(int lowest, int highest, int step) {
    return Decimal(lowest, highest, step, 1000);
}

Recipe Fraction(std::vector<int> denominators) {
    return FromFraction(std::move(denominators),
                        [](Dice&, int top, int bottom) { return Over(top, bottom); });
}

Recipe UnitFraction(std::vector<int> denominators) {
    return FromFraction(std::move(denominators),
                        [](Dice&, int, int bottom) { return Over(1, bottom); });
}

Recipe LikeFraction() {
    return {[](Dice& dice, const Numeral& previous) {
                // Unit keeps the denominator as written, so after 4/6 this is 6, not 3. The term
                // to the left must therefore have a unit below one. The new fraction is not
                // reduced: 2/8 may follow 3/8.
                const auto bottom = static_cast<int>(previous.Unit().Denominator());
                return Over(dice.Between(1, bottom - 1), bottom);
            },
            Notation::Fraction};
}

Recipe MixedNumber(int largestWhole, std::vector<int> denominators) {
    return FromFraction(std::move(denominators), [=](Dice& dice, int top, int bottom) {
        return Numeral::Write(Rational(top, bottom) + dice.Between(1, largestWhole),
                              Notation::Fraction);
    });
}

Recipe TopHeavyFraction(int largestWhole, std::vector<int> denominators) {
    return FromFraction(std::move(denominators), [=](Dice& dice, int top, int bottom) {
        return Over(top + bottom * dice.Between(1, largestWhole), bottom);
    });
}

Recipe UnreducedFraction(int largestFactor, std::vector<int> denominators) {
    return FromFraction(std::move(denominators), [=](Dice& dice, int top, int bottom) {
        const int factor = dice.Between(2, largestFactor);
        // Written directly with Over, because Numeral::Write would reduce 6/8 back to 3/4.
        return Over(top * factor, bottom * factor);
    });
}

Recipe Giving(const Recipe& quotient) {
    return quotient.TimesNextTerm();
}

Recipe Percent(const Recipe& percentage, Notation answeredAs) {
    return percentage.AsPercentage().AnsweredAs(answeredAs);
}

Recipe PercentOf(const Recipe& percentage, const Recipe& amount) {
    // The percentage flag is set on the left side, the one whose settings Join keeps.
    return percentage.AsPercentage().Join(Operator::Of, amount);
}

Recipe ShareOf(const Recipe& fraction, const Recipe& amount) {
    // The notation is set after joining, as Join would choose Fraction again. Solve then rejects
    // amounts that do not divide: 3/4 of 20 gives 15, 3/4 of 10 is dropped.
    return fraction.Join(Operator::Of, amount).AnsweredAs(Notation::Whole);
}

}  // namespace recipes
}  // namespace quorvex::server
