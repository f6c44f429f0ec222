/*
 * Holds the tables of question recipes, one Ladder for a topic and one row in it for a rung, and
 * looks them up. The functions in the unnamed namespace build the tables; RecipesOf calls them
 * once, on its first use, and from then on hands out references into the stored result. A recipe
 * gives ranges for its terms rather than a finished question, so moving a bound changes what a
 * rung can ask.
 */
#include "server/arithmetic/ladders.h"

#include <array>

namespace quorvex::server {
namespace {

using namespace recipes;
using Ladder = std::array<std::vector<Recipe>, kRungCount>;

// A rung must offer enough different answers to fill a board, and enough different digits to fill
// one with blanks.

// clang-format off
Ladder TimesTables() {
    // Position decides the rung, not the number in the comment: a row left out moves the later
    // ones down and still compiles, with an empty list at the end. Rung 0 reaches 18 different
    // answers, since 10 and 20 turn up in both tables. A value listed twice, like the 5 in rung 1,
    // takes two of the four entries.
    return {{
        /* 0 */ {(OneOf({2, 10}) * Whole(1, 10)).EitherWay()},
        /* 1 */ {(OneOf({2, 5, 5, 10}) * Whole(2, 10)).EitherWay()},
        /* 2 */ {(OneOf({3, 4, 5}) * Whole(2, 10)).EitherWay()},
        /* 3 */ {(OneOf({3, 4, 6, 8}) * Whole(3, 10)).EitherWay()},
        /* 4 */ {(OneOf({6, 7, 8, 9, 11}) * Whole(3, 9)).EitherWay()},
        /* 5 */ {(OneOf({6, 7, 8, 9, 12}) * OneOf({4, 6, 7, 8, 9, 11, 12})).EitherWay()},
        /* 6 */ {(OneOf({7, 8, 9, 11, 12}) * Whole(11, 12)).EitherWay(),
                 (Whole(13, 16) * Whole(3, 9)).EitherWay()},
        /* 7 */ {(Whole(13, 19) * OneOf({6, 7, 8, 9, 11, 12})).EitherWay()},
    }};
}

// The bounds alone would let in sums that are too large for a rung, and the conditions narrow
// them: 9 + 9 lies within the first ranges of rung 0 until UpTo(10) rules it out, as does 68 + 48
// = 116 in rung 2 until UpTo(99). Large terms move in round steps, given by the third argument, so
// that 12500 + 2600 still ends in two zeros.
Ladder Addition() {
    return {{
        /* 0 */ {(Whole(1, 9) + Whole(1, 9)).UpTo(10),
                 (Whole(2, 10) + Whole(1, 3)).EitherWay()},
        /* 1 */ {(Whole(4, 9) + Whole(3, 9)).WithCarry(),
                 (Whole(10, 17) + Whole(2, 8)).UpTo(20),
                 (Whole(10, 70, 10) + Whole(10, 50, 10)).UpTo(100)},
        /* 2 */ {(Whole(13, 89) + Whole(3, 9)).WithCarry(),
                 (Whole(11, 68) + Whole(10, 48)).WithoutCarry().UpTo(99),
                 Whole(2, 9) + Whole(2, 9) + Whole(2, 9)},
        /* 3 */ {(Whole(14, 69) + Whole(13, 49)).WithCarry().UpTo(100),
                 Whole(11, 40) + Whole(3, 9) + Whole(3, 9),
                 Whole(110, 490, 10) + Whole(20, 90, 10)},
        /* 4 */ {(Whole(35, 99) + Whole(25, 99)).WithCarry(),
                 Whole(101, 499) + Whole(11, 59),
                 Whole(3, 9) + Whole(3, 9) + Whole(3, 9) + Whole(3, 9)},
        /* 5 */ {(Whole(125, 899) + Whole(35, 99)).WithCarry(),
                 Whole(11, 39) + Whole(11, 39) + Whole(11, 29),
                 (Whole(1200, 6900, 100) + Whole(600, 2900, 100)).WithCarry(),
                 Whole(3, 9) + Whole(3, 9) + Whole(3, 9) + Whole(3, 9) + Whole(3, 9)},
        /* 6 */ {(Whole(125, 699) + Whole(125, 499)).WithCarry(),
                 Whole(23, 79) + Whole(23, 79) + Whole(13, 59),
                 (Whole(12500, 79500, 500) + Whole(2500, 9900, 100)).WithCarry()},
        /* 7 */ {(Whole(1125, 4999) + Whole(265, 999)).WithCarry(),
                 Whole(13, 69) + Whole(13, 69) + Whole(13, 49) + Whole(13, 49),
                 Whole(11000, 49000, 1000) + Whole(2500, 9500, 500) + Whole(550, 950, 50),
                 Whole(10000, 19000, 1000) + Whole(550, 950, 50) + Whole(55, 95, 5) + Whole(6, 9)},
    }};
}

// In the chains of rungs 4 to 7 the bounds themselves keep the result above zero. The least is 120
// - 69 - 49 = 2 in rung 6 and 150 - 59 - 49 - 39 = 3 in rung 7. That leaves almost no slack:
// raising an upper bound of a later term there, or lowering the first term, can take the result to
// zero or below.
Ladder Subtraction() {
    return {{
        /* 0 */ {Whole(3, 10) - Whole(1, 8),
                 Whole(5, 12) - Whole(1, 3)},
        /* 1 */ {(Whole(13, 19) - Whole(2, 8)).WithoutCarry(),
                 (Whole(11, 16) - Whole(3, 9)).WithCarry(),
                 Whole(30, 100, 10) - Whole(10, 60, 10)},
        /* 2 */ {(Whole(21, 95) - Whole(3, 9)).WithCarry(),
                 (Whole(35, 99) - Whole(10, 56)).WithoutCarry(),
                 Whole(12, 20) - Whole(2, 7) - Whole(2, 6)},
        /* 3 */ {(Whole(41, 95) - Whole(13, 49)).WithCarry(),
                 OneOf({100}) - Whole(11, 89),
                 Whole(210, 690, 10) - Whole(30, 90, 10)},
        /* 4 */ {(Whole(102, 175) - Whole(25, 89)).WithCarry(),
                 Whole(50, 99) - Whole(11, 29) - Whole(4, 9),
                 Whole(410, 950, 10) - Whole(120, 390, 10)},
        /* 5 */ {(Whole(203, 965) - Whole(35, 99)).WithCarry(),
                 OneOf({500, 1000}) - Whole(111, 489),
                 Whole(40, 99) - Whole(4, 9) - Whole(4, 9) - Whole(4, 9)},
        /* 6 */ {(Whole(412, 965) - Whole(126, 399)).WithCarry(),
                 Whole(120, 199) - Whole(23, 69) - Whole(13, 49),
                 (Whole(21000, 95000, 1000) - Whole(2500, 9900, 100)).WithCarry()},
        /* 7 */ {(Whole(1102, 4965) - Whole(265, 999)).WithCarry(),
                 Whole(150, 299) - Whole(23, 59) - Whole(13, 49) - Whole(13, 39),
                 Whole(20000, 90000, 10000) - Whole(2500, 9500, 500) - Whole(150, 950, 50)},
    }};
}

// Difficulty rises through larger factors and through more of them. Three factors run from 2 x 2 x
// 2 = 8 to 5 x 5 x 5 = 125 in rung 3, and four from 2 x 3 x 2 x 3 = 36 to 6 x 7 x 5 x 6 = 1260 in
// rung 6. The five-digit factors there go in steps of 500, so their products end in two zeros.
Ladder Multiplication() {
    return {{
        /* 0 */ {(OneOf({2}) * Whole(1, 10)).EitherWay(),
                 Whole(1, 5) * Whole(2, 3)},
        /* 1 */ {(OneOf({2, 5, 10}) * Whole(2, 10)).EitherWay(),
                 Whole(2, 5) * Whole(3, 5)},
        /* 2 */ {(Whole(3, 6) * Whole(3, 9)).EitherWay(),
                 Whole(11, 25) * OneOf({2, 10}),
                 Whole(20, 50, 10) * Whole(2, 5)},
        /* 3 */ {Whole(6, 9) * Whole(6, 9),
                 Whole(12, 25) * Whole(3, 5),
                 Whole(2, 5) * Whole(2, 5) * Whole(2, 5)},
        /* 4 */ {Whole(13, 39) * Whole(3, 7),
                 Whole(30, 90, 10) * Whole(20, 90, 10),
                 Whole(3, 9) * Whole(2, 5) * Whole(3, 6)},
        /* 5 */ {Whole(23, 79) * Whole(4, 9),
                 Whole(110, 350, 10) * Whole(3, 9),
                 (Whole(12, 36) * OneOf({11, 20, 25, 50})).EitherWay()},
        /* 6 */ {Whole(112, 399) * Whole(3, 8),
                 Whole(12, 25) * Whole(12, 19),
                 Whole(11000, 25000, 500) * Whole(3, 8),
                 Whole(2, 6) * Whole(3, 7) * Whole(2, 5) * Whole(3, 6)},
        /* 7 */ {Whole(236, 899) * Whole(6, 9),
                 Whole(23, 59) * Whole(12, 29),
                 Whole(12, 25) * Whole(4, 9) * Whole(3, 7)},
    }};
}

// Giving takes the range of the quotient, not of the number being divided, so that the division
// comes out even: a quotient of 7 and a divisor of 5 ask 35 / 5. The dividend follows from both
// ranges, and widening either one widens it too. In rung 7 it reaches 399 x 9 = 3591 and 39 x 25 =
// 975.
Ladder Division() {
    return {{
        /* 0 */ {Giving(Whole(1, 10)) / OneOf({2, 2, 10})},
        /* 1 */ {Giving(Whole(2, 10)) / OneOf({2, 5, 5, 10})},
        /* 2 */ {Giving(Whole(2, 12)) / Whole(3, 5)},
        /* 3 */ {Giving(Whole(3, 12)) / Whole(4, 9),
                 Giving(Whole(13, 49)) / OneOf({2, 10})},
        /* 4 */ {Giving(Whole(6, 12)) / Whole(6, 12),
                 Giving(Whole(13, 29)) / Whole(3, 5),
                 Giving(Whole(20, 90, 10)) / Whole(3, 9)},
        /* 5 */ {Giving(Whole(13, 39)) / Whole(4, 9),
                 Giving(Whole(4, 19)) / OneOf({15, 20, 25, 30, 50})},
        /* 6 */ {Giving(Whole(32, 99)) / Whole(6, 9),
                 Giving(Whole(6, 15)) / Whole(12, 19),
                 Giving(Whole(3000, 9000, 500)) / Whole(4, 9)},
        /* 7 */ {Giving(Whole(112, 399)) / Whole(6, 9),
                 Giving(Whole(13, 39)) / Whole(12, 25)},
    }};
}

// The last recipe in rungs 0 to 3 is a lone number, the kind that Expression::IsPlainNumber picks
// out. From rung 4 on, all recipes have two operators or more. Overloaded operators keep their C++
// precedence, so a product is grouped before a sum here just as Expression::Steps works it out:
// the first recipe of rung 4 runs from 3 + 3 x 3 = 12 to 20 + 9 x 9 = 101.
Ladder MixedWholeNumbers() {
    return {{
        /* 0 */ {(Whole(1, 9) + Whole(1, 9)).UpTo(10),
                 Whole(3, 10) - Whole(1, 8),
                 Whole(1, 10) * OneOf({2}),
                 Whole(5, 30)},
        /* 1 */ {(Whole(4, 15) + Whole(3, 9)).UpTo(20),
                 Whole(11, 20) - Whole(2, 9),
                 (OneOf({2, 5, 10}) * Whole(2, 10)).EitherWay(),
                 Giving(Whole(2, 10)) / OneOf({2, 10}),
                 Whole(21, 99)},
        /* 2 */ {Whole(13, 69) + Whole(4, 19),
                 Whole(21, 69) - Whole(4, 15),
                 (Whole(3, 5) * Whole(3, 10)).EitherWay(),
                 Giving(Whole(2, 10)) / Whole(3, 5),
                 Whole(5, 12) + Whole(3, 9) - Whole(2, 9),
                 Whole(101, 999)},
        /* 3 */ {(Whole(14, 69) + Whole(13, 49)).WithCarry().UpTo(100),
                 (Whole(41, 95) - Whole(13, 49)).WithCarry(),
                 Whole(4, 9) * Whole(6, 9),
                 Giving(Whole(3, 9)) / Whole(4, 9),
                 Whole(2, 6) * Whole(3, 6) + Whole(2, 9),
                 Whole(1001, 9899)},
        /* 4 */ {Whole(3, 20) + Whole(3, 9) * Whole(3, 9),
                 Whole(4, 9) * Whole(4, 9) - Whole(3, 19),
                 Giving(Whole(3, 9)) / Whole(3, 9) + Whole(5, 29),
                 Whole(25, 69) + Whole(13, 39) - Whole(11, 29)},
        /* 5 */ {Whole(50, 99) - Whole(3, 9) * Whole(4, 9),
                 Whole(20, 59) - Giving(Whole(4, 12)) / Whole(4, 9),
                 Whole(12, 19) * Whole(3, 6) + Whole(11, 39),
                 Whole(3, 9) * Whole(3, 9) + Whole(2, 6) * Whole(3, 9)},
        /* 6 */ {Whole(7, 12) * Whole(6, 9) - Whole(3, 9) * Whole(4, 9),
                 Whole(6, 12) * Whole(6, 9) + Giving(Whole(4, 12)) / Whole(4, 9),
                 Whole(23, 49) * Whole(3, 7) - Whole(15, 59),
                 Whole(2, 9) * Whole(3, 9) + Whole(2, 9) * Whole(3, 9) - Whole(3, 9)},
        /* 7 */ {Whole(13, 29) * Whole(4, 9) - Whole(6, 12) * Whole(6, 9),
                 Giving(Whole(12, 25)) / Whole(4, 9) + Whole(12, 19) * Whole(4, 9),
                 Whole(21, 79) + Whole(6, 12) * Whole(6, 9) - Giving(Whole(4, 12)) / Whole(4, 9),
                 Whole(10000, 30000, 5000) - Whole(150, 950, 50) * Whole(4, 9)},
    }};
}

// The arguments count tenths, hundredths or thousandths: Tenths(5, 55, 10) runs 0.5, 1.5 and on to
// 5.5. UpTo({9, 10}) is the fraction 9/10, not two limits, and holds the sum below 1 where the
// bounds would allow 0.8 + 0.5. With Giving the quotient is chosen, as the 12 in 4.8 / 0.4;
// without it the dividend is, as in 1.1 / 100 = 0.011.
Ladder Decimals() {
    return {{
        /* 0 */ {(Tenths(1, 8) + Tenths(1, 5)).UpTo({9, 10}),
                 Whole(1, 9) + Tenths(1, 9)},
        /* 1 */ {Tenths(3, 9) - Tenths(1, 6),
                 Tenths(5, 55, 10) + Whole(1, 4),
                 Tenths(5, 45, 10) + Tenths(5, 15, 10)},
        /* 2 */ {Tenths(4, 9) + Tenths(4, 9),
                 Tenths(11, 49) + Tenths(1, 9),
                 Whole(1, 5) - Tenths(1, 9),
                 Tenths(2, 49) * OneOf({10})},
        /* 3 */ {Tenths(11, 59) + Tenths(11, 39),
                 Tenths(31, 99) - Tenths(3, 29),
                 Tenths(2, 9) * Whole(2, 6),
                 Giving(Tenths(2, 24)) / OneOf({2})},
        /* 4 */ {Hundredths(15, 295, 10) + Tenths(3, 29),
                 Whole(1, 10) - Hundredths(15, 95, 10),
                 Tenths(11, 39) * Whole(2, 6),
                 Giving(Tenths(2, 12)) / Whole(2, 9),
                 Tenths(3, 29) + Tenths(3, 19) + Tenths(2, 9)},
        /* 5 */ {Hundredths(111, 599) + Hundredths(15, 99),
                 Tenths(21, 99) - Hundredths(15, 195, 10),
                 Tenths(2, 9) * Tenths(2, 12),
                 Hundredths(11, 999) * OneOf({10, 100}),
                 Tenths(11, 999) / OneOf({10, 100}),
                 Tenths(21, 79) + Tenths(11, 39) - Tenths(5, 29)},
        /* 6 */ {Hundredths(411, 999) - Hundredths(115, 399),
                 Tenths(23, 99) * Whole(4, 9),
                 Giving(Whole(3, 15)) / Tenths(2, 9),
                 Tenths(11, 59) + Tenths(3, 9) * Whole(3, 9),
                 Tenths(11, 49) + Tenths(11, 39) + Tenths(3, 9) - Tenths(3, 29)},
        /* 7 */ {Tenths(12, 49) * Tenths(11, 25),
                 Giving(Tenths(12, 49)) / Tenths(3, 9),
                 Thousandths(125, 2875, 250) + Hundredths(115, 499),
                 Tenths(12, 39) * Whole(3, 8) - Tenths(3, 9) * Whole(3, 9)},
    }};
}

// The lists in braces are denominators. A recipe without an operator asks for the same value in
// another form. The one answered as a decimal in rung 5 lists divisors of 100, so that two
// decimals are enough, as in 3/20 = 0.15; thirds would have no finite decimal. The chains in rungs
// 6 and 7 that end by subtracting sixths or twelfths can be worked out wholly in twelfths.
Ladder Fractions() {
    return {{
        /* 0 */ {ShareOf(UnitFraction({2}), Whole(2, 20, 2))},
        /* 1 */ {ShareOf(UnitFraction({2}), Whole(8, 24, 2)),
                 ShareOf(UnitFraction({3, 4}), Whole(3, 20)),
                 (Fraction({3, 4, 5, 5}) + LikeFraction()).UpTo(1)},
        /* 2 */ {ShareOf(UnitFraction({3, 4, 5, 10}), Whole(8, 40)),
                 (Fraction({5, 7, 9, 11}) + LikeFraction()).UpTo(1),
                 Fraction({5, 7, 9, 11}) - LikeFraction(),
                 OneOf({1}) - Fraction({3, 4, 5, 6, 8})},
        /* 3 */ {ShareOf(Fraction({3, 4, 5, 10}), Whole(8, 40)),
                 UnreducedFraction(4, {2, 3, 4, 5}),
                 TopHeavyFraction(3, {2, 3, 4, 5}),
                 Fraction({4, 5, 6, 8, 10}) + LikeFraction()},
        /* 4 */ {ShareOf(Fraction({5, 6, 7, 8, 9}), Whole(18, 72)),
                 UnreducedFraction(8, {3, 4, 5, 7, 8}),
                 (Fraction({2, 4}) + Fraction({8})).EitherWay(),
                 Fraction({2, 3}) - Fraction({6, 12}),
                 Fraction({5, 7, 9}) + LikeFraction() + LikeFraction()},
        /* 5 */ {(Fraction({2, 4}) + Fraction({3, 5})).EitherWay(),
                 Fraction({2, 3, 4, 5}) * Fraction({3, 4, 5, 8}),
                 MixedNumber(4, {3, 5, 7, 8}) - LikeFraction(),
                 Fraction({3, 4, 5, 8}) * Whole(2, 9),
                 Fraction({4, 5, 10, 20, 25}).AnsweredAs(Notation::Decimal)},
        /* 6 */ {(Fraction({3, 6, 9}) - Fraction({4, 5})).EitherWay(),
                 Fraction({3, 4, 5, 8}) / Fraction({2, 3, 4, 5}),
                 MixedNumber(3, {2, 4}) + MixedNumber(3, {3, 6, 8}),
                 Fraction({2, 3}) + Fraction({4}) - Fraction({6, 12}),
                 Fraction({7, 9, 11}) + LikeFraction() + LikeFraction() - LikeFraction()},
        /* 7 */ {MixedNumber(6, {3, 5}) - MixedNumber(2, {2, 4}),
                 MixedNumber(3, {2, 3, 4}) * MixedNumber(2, {2, 3, 5}),
                 MixedNumber(4, {2, 3, 4}) / Fraction({3, 4, 5, 8}),
                 Fraction({2, 3, 4}) + Fraction({2, 3}) * Fraction({2, 4}),
                 Fraction({2}) + Fraction({3}) + Fraction({4}) - Fraction({6, 12})},
    }};
}

// The second range of PercentOf is stepped to suit the percentages, so that the result is whole
// unless AnsweredAs asks for decimals. In rung 6, 15% of 60 is 9, but a step of 10 would let in
// 15% of 70 = 10.5. In rung 7, 15% of 14 = 2.1 needs its decimal answer. Percent has no second
// range and asks for the percentage itself: 37% is 0.37 and 104% is 1 1/25.
Ladder Percentages() {
    return {{
        /* 0 */ {PercentOf(OneOf({50, 50, 50, 100}), Whole(2, 20, 2))},
        /* 1 */ {PercentOf(OneOf({50}), Whole(8, 24, 2)),
                 PercentOf(OneOf({50}), Whole(20, 100, 20)),
                 PercentOf(OneOf({10}), Whole(10, 100, 10))},
        /* 2 */ {PercentOf(OneOf({50}), Whole(22, 100, 2)),
                 PercentOf(OneOf({25}), Whole(4, 48, 4)),
                 PercentOf(OneOf({10}), Whole(20, 300, 10))},
        /* 3 */ {PercentOf(OneOf({25, 75}), Whole(8, 48, 4)),
                 PercentOf(OneOf({20, 30, 40}), Whole(10, 90, 10)),
                 PercentOf(OneOf({1, 2, 5}), Whole(200, 900, 100)),
                 Percent(OneOf({10, 20, 25, 50, 75}), Notation::Fraction)},
        /* 4 */ {PercentOf(Whole(20, 90, 10), Whole(20, 150, 10)),
                 PercentOf(OneOf({5, 25, 75}), Whole(40, 240, 20)),
                 Percent(Whole(2, 99), Notation::Decimal),
                 Percent(Whole(10, 90, 10), Notation::Fraction)},
        /* 5 */ {PercentOf(OneOf({15, 35, 45, 110, 150}), Whole(40, 200, 20)),
                 PercentOf(Whole(3, 12), Whole(200, 900, 100)),
                 PercentOf(OneOf({5, 10, 20, 25}), Whole(10000, 60000, 2000)),
                 Percent(Whole(5, 95, 10), Notation::Fraction)},
        /* 6 */ {PercentOf(Whole(15, 95, 10), Whole(60, 480, 20)),
                 PercentOf(Whole(12, 48, 4), Whole(25, 275, 50)),
                 PercentOf(Whole(3, 15), Whole(11000, 45000, 1000)),
                 Percent(Whole(104, 296, 4), Notation::Fraction)},
        /* 7 */ {PercentOf(Whole(11, 39), Whole(30, 190, 10)).AnsweredAs(Notation::Decimal),
                 PercentOf(Whole(115, 195, 10), Whole(60, 480, 20)),
                 PercentOf(Whole(15, 85, 10), Whole(12000, 48000, 2000)),
                 PercentOf(Whole(15, 75, 10), Whole(14, 98, 2)).AnsweredAs(Notation::Decimal),
                 Percent(Whole(10025, 25000, 25), Notation::Fraction)},
    }};
}
// clang-format on

}  // namespace

// The tables live until the program ends, so the returned reference stays valid. C++ lets one
// thread build a local static while others wait.
const std::vector<Recipe>& RecipesOf(Topic topic, int rung) {
    // In the order of Topic.
    static const std::array<Ladder, kTopicCount> ladders = {
        TimesTables(),       Addition(), Subtraction(), Multiplication(), Division(),
        MixedWholeNumbers(), Decimals(), Fractions(),   Percentages()};
    // The topic serves as a plain index, so swapping two entries above would compile and mix up
    // their questions. A topic or rung out of range throws std::out_of_range, and so does a
    // negative rung, which turns into a huge index.
    return ladders.at(static_cast<std::size_t>(topic)).at(rung);
}

}  // namespace quorvex::server
