#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "server/arithmetic/dice.h"
#include "server/arithmetic/expression.h"

namespace quorvex::server {

/// One kind of question, written as it looks: `(Whole(1, 9) + Whole(1, 9)).UpTo(10)`.
class Recipe {
public:
    /// Draws one term, or nothing to ask for another try. It is given the term to its left.
    using TermSource = std::function<std::optional<Numeral>(Dice&, const Numeral& previous)>;

    Recipe(TermSource source, Notation notation);

    /// A problem whose every step is exact and above zero. Nothing if the dice gave none in time.
    std::optional<Problem> Draw(Dice& dice) const;

    Recipe UpTo(Rational largestAnswer) const;
    Recipe AnsweredAs(Notation notation) const;
    /// The two terms come in either order.
    Recipe EitherWay() const;
    /// For a sum or difference of two whole numbers: some column carries or borrows, or none does.
    Recipe WithCarry() const;
    Recipe WithoutCarry() const;

    /// `*this`, then `joint`, then `right`.
    Recipe Join(Operator joint, const Recipe& right) const;
    /// The first term becomes a percentage.
    Recipe AsPercentage() const;
    /// The first term is multiplied by the one after it, so that dividing by that one is exact.
    Recipe TimesNextTerm() const;

private:
    struct Term {
        TermSource source;
        bool timesNext = false;
    };

    std::optional<Expression> DrawExpression(Dice& dice) const;
    std::optional<Problem> Solve(Expression question) const;
    template <typename Setting, typename Value>
    Recipe With(Setting Recipe::*setting, Value value) const;

    std::vector<Term> terms_;
    std::vector<Operator> operators_;
    Notation answerNotation_;
    std::optional<Rational> largestAnswer_;
    std::optional<bool> carries_;
    bool isPercentage_ = false;
    bool eitherWay_ = false;
};

/// The words that recipes are written in. Every range includes both its ends.
namespace recipes {

Recipe Whole(int lowest, int highest, int step = 1);
Recipe OneOf(std::vector<int> numbers);
/// Decimals, never whole, counted in tenths, hundredths or thousandths: `Tenths(1, 25)` runs from
/// 0.1 to 2.5.
Recipe Tenths(int lowest, int highest, int step = 1);
Recipe Hundredths(int lowest, int highest, int step = 1);
Recipe Thousandths(int lowest, int highest, int step = 1);

/// A fraction below one, in lowest terms, over one of `denominators`.
Recipe Fraction(std::vector<int> denominators);
/// One over one of `denominators`.
Recipe UnitFraction(std::vector<int> denominators);
/// A fraction below one with the denominator of the term before it.
Recipe LikeFraction();
Recipe MixedNumber(int largestWhole, std::vector<int> denominators);
Recipe TopHeavyFraction(int largestWhole, std::vector<int> denominators);
/// A `Fraction` with top and bottom multiplied by 2 to `largestFactor`.
Recipe UnreducedFraction(int largestFactor, std::vector<int> denominators);

/// A dividend that the term after it divides into `quotient`.
Recipe Giving(const Recipe& quotient);
Recipe Percent(const Recipe& percentage, Notation answeredAs);
Recipe PercentOf(const Recipe& percentage, const Recipe& amount);
/// A fraction of an amount that comes out whole.
Recipe ShareOf(const Recipe& fraction, const Recipe& amount);

}  // namespace recipes

Recipe operator+(const Recipe& left, const Recipe& right);
Recipe operator-(const Recipe& left, const Recipe& right);
Recipe operator*(const Recipe& left, const Recipe& right);
Recipe operator/(const Recipe& left, const Recipe& right);

}  // namespace quorvex::server
