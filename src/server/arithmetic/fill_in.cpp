#include "server/arithmetic/fill_in.h"

#include <algorithm>

namespace quorvex::server {
namespace {

/// Most blanks go into the question, where the player has to work backwards.
constexpr double kChanceOfBlankInAnswer = 0.2;

void AddDigits(std::vector<char*>& digits, Numeral& number) {
    for (std::string* part :
         {&number.whole, &number.decimals, &number.numerator, &number.denominator}) {
        // The 0 of 0.7 asks nothing.
        if (*part != "0") {
            for (char& digit : *part) {
                digits.push_back(&digit);
            }
        }
    }
}

/// Every digit of `equation` that could be left out, the preferred ones first.
std::vector<char*> Places(Problem& equation, Dice& dice) {
    std::vector<char*> first;
    std::vector<char*> second;
    for (Numeral& term : equation.question.terms) {
        AddDigits(first, term);
    }
    AddDigits(second, equation.answer);
    if (dice.Chance(kChanceOfBlankInAnswer)) {
        first.swap(second);
    }
    dice.Shuffle(first);
    dice.Shuffle(second);
    first.insert(first.end(), second.begin(), second.end());
    // Nor does the 0 of a round number ask much.
    std::stable_partition(first.begin(), first.end(),
                          [](const char* digit) { return *digit != '0'; });
    return first;
}

/// `place` lies inside `equation`, and is left as it was.
bool HasOneSolution(const Problem& equation, char& place) {
    const char right = place;
    int solutions = 0;
    for (place = '0'; place <= '9'; ++place) {
        const std::optional<Rational> value = equation.question.Value();
        solutions += value && value == equation.answer.Value();
    }
    place = right;
    return solutions == 1;
}

bool TakesZero(const Numeral& number) {
    return !number.whole.starts_with(kBlank) && !number.decimals.ends_with(kBlank) &&
           !number.numerator.starts_with(kBlank) && !number.denominator.starts_with(kBlank);
}

}  // namespace

std::optional<FillIn> LeaveBlank(const Problem& problem, DigitSet taken, Dice& dice) {
    Problem equation = problem;
    for (char* place : Places(equation, dice)) {
        const int digit = *place - '0';
        if (!taken.test(digit) && HasOneSolution(equation, *place)) {
            *place = kBlank;
            return FillIn{std::move(equation), digit};
        }
    }
    return std::nullopt;
}

std::vector<int> WrongDigits(const FillIn& fillIn, int count, Dice& dice) {
    const Problem& equation = fillIn.equation;
    const bool takesZero =
        TakesZero(equation.answer) && std::ranges::all_of(equation.question.terms, TakesZero);
    const int lowest =
        std::clamp(fillIn.digit - dice.Between(0, count), takesZero ? 0 : 1, 9 - count);
    std::vector<int> digits;
    for (int digit = lowest; digit <= lowest + count; ++digit) {
        if (digit != fillIn.digit) {
            digits.push_back(digit);
        }
    }
    return digits;
}

}  // namespace quorvex::server
