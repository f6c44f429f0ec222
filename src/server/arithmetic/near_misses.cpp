/*
 * Makes wrong answers that resemble real slips. Several small functions append candidates to one
 * shared list without checking their sign, repeats or whether they equal the right answer.
 * NearMisses shuffles that list, adds plain offsets as a fallback and does the filtering while it
 * picks. Grain sets the size of a believable miscount, for the fallback too.
 */
#include "server/arithmetic/near_misses.h"

#include <algorithm>
#include <numeric>

namespace quorvex::server {
namespace {

using Values = std::vector<Rational>;

bool Uses(const Expression& question, Operator wanted) {
    return std::ranges::count(question.operators, wanted) > 0;
}

/// Whether the sum is one in units of `unit`, and its answer not just a multiple of it by chance.
bool IsWorkedIn(const Problem& problem, Rational unit) {
    const std::vector<Numeral>& terms = problem.question.terms;
    const auto multipleOf = [](Rational size) {
        return [size](const Numeral& term) { return (term.Value().value() / size).IsWhole(); };
    };
    // 30 x 4 = 120 counts in tens, as it makes 12 units and 30 is a multiple of 10. 25 x 4 = 100
    // does not: neither term is a multiple of 10.
    const Rational units = problem.value / unit;
    return units.IsWhole() && ((units >= 3 && std::ranges::all_of(terms, multipleOf(unit))) ||
                               (units >= 12 && std::ranges::any_of(terms, multipleOf(10))));
}

/// The step in which a miscount goes: 1 for 17, 100 for 2400, 0.1 for 3.5, 1/12 for 1/4 + 1/3.
Rational Grain(const Problem& problem) {
    std::int64_t unitsInOne = problem.answer.Unit().Denominator();
    for (const Numeral& term : problem.question.terms) {
        // Terms in another notation are left out, or the 1/2 in half of 8 would halve the step of
        // a whole answer.
        if (term.WrittenIn() == problem.answerNotation) {
            unitsInOne = std::lcm(unitsInOne, term.Unit().Denominator());
        }
    }
    Rational grain(1, unitsInOne);
    while (problem.answerNotation != Notation::Fraction && IsWorkedIn(problem, grain * 10)) {
        grain = grain * 10;
    }
    return grain;
}

void AddEitherSide(Values& slips, Rational value, Rational offset) {
    slips.push_back(value - offset);
    slips.push_back(value + offset);
}

/// Long answers mostly keep their last digit, or it alone would give the right one away.
void AddMiscounts(Values& slips, const Problem& problem) {
    const Rational grain = Grain(problem);
    const bool inColumns = problem.answerNotation != Notation::Fraction;
    std::vector<int> offsets = {1, 2, 3};
    // With a grain of 1, 84 gets 74, 82, 83, 85, 86 and 94, while 17 gets the values from 14 to
    // 20.
    if (inColumns && problem.value >= grain * 300) {
        offsets = {2, 10, 20, 100};
    } else if (inColumns && problem.value >= grain * 25) {
        offsets = {1, 2, 10};
    }
    for (const int offset : offsets) {
        AddEitherSide(slips, problem.value, grain * offset);
    }
}

/// The entries next to the right one in the times table of each factor.
void AddTableNeighbours(Values& slips, const Problem& problem) {
    const Expression& question = problem.question;
    if (question.operators != std::vector{Operator::Times} ||
        question.WrittenIn() != Notation::Whole) {
        return;
    }
    for (const Numeral& factor : question.terms) {
        const Rational size = factor.Value().value();
        // 30 x 4 has a grain of 10, so 90 and 150 are added, but not 116 and 124, whose last digit
        // would stand out.
        if ((size / Grain(problem)).IsWhole()) {
            AddEitherSide(slips, problem.value, size);
        }
    }
}

void AddMisplacedPoint(Values& slips, const Problem& problem) {
    const Expression& question = problem.question;
    // 0.3 x 4 = 1.2 gives 12 and 0.12.
    if (problem.answerNotation == Notation::Decimal && !Uses(question, Operator::Plus) &&
        !Uses(question, Operator::Minus)) {
        slips.push_back(problem.value * 10);
        slips.push_back(problem.value / 10);
    }
}

/// Working from left to right, as if times did not bind before plus and minus.
void AddWrongOrder(Values& slips, const Problem& problem) {
    const Expression& question = problem.question;
    if (question.terms.size() != 3 || question.operators.back() != Operator::Times) {
        return;
    }
    const Expression firstTwo{{question.terms[0], question.terms[1]}, {question.operators[0]}};
    const Rational wrong = firstTwo.Value().value() * question.terms[2].Value().value();
    // 3 + 4 x 5 = 23 gives 35, but 20 + 3 x 9 = 47 does not give 207, which is too far off to
    // tempt.
    if (wrong < problem.value * 3) {
        slips.push_back(wrong);
    }
}

void AddFractionSlips(Values& slips, const Problem& problem) {
    const Expression& question = problem.question;
    if (problem.answerNotation != Notation::Fraction) {
        return;
    }
    if (problem.value > 1) {
        AddEitherSide(slips, problem.value, 1);
    } else if (question.terms.size() == 1 || Grain(problem) >= Rational(1, 4)) {
        const std::int64_t top = problem.value.Numerator();
        const std::int64_t bottom = problem.value.Denominator();
        // 3/4 gives 3/5, 3/6 and 4/5.
        slips.emplace_back(top, bottom + 1);
        slips.emplace_back(top, bottom + 2);
        slips.emplace_back(top + 1, bottom + 1);
    }
    if (question.operators == std::vector{Operator::Plus} && problem.value < 2) {
        // Adding the bottoms as well as the tops.
        const Rational left = question.terms.at(0).Value().value();
        const Rational right = question.terms.at(1).Value().value();
        // 1/2 + 1/3 gives 2/5.
        slips.emplace_back(left.Numerator() + right.Numerator(),
                           left.Denominator() + right.Denominator());
    }
}

}  // namespace

std::vector<Numeral> NearMisses(const Problem& problem, int count, Dice& dice) {
    Values slips;
    for (const auto add :
         {AddMiscounts, AddTableNeighbours, AddMisplacedPoint, AddWrongOrder, AddFractionSlips}) {
        add(slips, problem);
    }
    dice.Shuffle(slips);
    // A last resort, so that there are always enough.
    for (int offset = 1; offset <= count; ++offset) {
        // These go in after the shuffle, so the likelier slips are tried before them.
        AddEitherSide(slips, problem.value, Grain(problem) * offset);
    }

    std::vector<Numeral> misses;
    const auto takeUntil = [&](int total, std::strong_ordering side) {
        for (const Rational slip : slips) {
            // A slip equal to the right answer is neither less nor greater, so neither call takes
            // it.
            if (std::ssize(misses) < total && slip > 0 && (slip <=> problem.value) == side) {
                const std::optional<Numeral> miss = Numeral::Write(slip, problem.answerNotation);
                if (miss && std::ranges::count(misses, *miss) == 0) {
                    misses.push_back(*miss);
                }
            }
        }
    };
    // The number of misses below the right answer is drawn at random and the rest come from above,
    // so its rank among the choices gives nothing away. If too few positive slips lie below, the
    // second call makes up for them, since its total counts the misses already taken.
    takeUntil(dice.Between(0, count), std::strong_ordering::less);
    takeUntil(count, std::strong_ordering::greater);
    return misses;
}

}  // namespace quorvex::server
