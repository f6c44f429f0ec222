/*
 * Estimates the width of a statement from its digits, signs and margins, and compares it with the
 * width of the game. The constants are rounded up, so the estimate errs towards refusing a
 * statement.
 */
#include "server/questions/tile_width.h"

#include <algorithm>

#include "protocol/constants.h"

namespace quorvex::server {
namespace {

// What the game's tiles take, in design units, rounded up.
constexpr int kDigitWidth = 184;
constexpr int kPointWidth = 70;
constexpr int kFractionLineMargin = 50;
constexpr int kOperatorWidth = 170;
constexpr int kOfWidth = 260;
constexpr int kPercentWidth = 260;
/// The margins of the two tiles, and the sign between them.
constexpr int kStatementFrameWidth = 640;

// The numerator stands above the denominator, so only the longer one adds width. 3.25 takes 3 x
// 184 + 70 = 622.
int Width(const Numeral& number) {
    const std::size_t digits = number.whole.size() + number.decimals.size() +
                               std::max(number.numerator.size(), number.denominator.size());
    return static_cast<int>(digits) * kDigitWidth + (number.decimals.empty() ? 0 : kPointWidth) +
           (number.denominator.empty() ? 0 : kFractionLineMargin);
}

int Width(const Expression& question) {
    int width = question.isPercentage ? kPercentWidth : 0;
    for (const Numeral& term : question.terms) {
        width += Width(term);
    }
    for (const Operator joint : question.operators) {
        width += joint == Operator::Of ? kOfWidth : kOperatorWidth;
    }
    return width;
}

}  // namespace

// For 12 + 3 and the answer 15 the sum is 640 + 722 + 368 = 1730. An exact fit still counts.
bool StatementFits(const Expression& question, const Numeral& answer) {
    return kStatementFrameWidth + Width(question) + Width(answer) <= DIM::GAME_WIDTH;
}

}  // namespace quorvex::server
