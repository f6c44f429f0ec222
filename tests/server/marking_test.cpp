/*
 * Checks the score formula and, with a three-question key that KeyOf builds in each style, how
 * answers are written as a string, marked and refused.
 */
#include "server/questions/marking.h"

#include <gmock/gmock.h>

namespace quorvex::server {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

AnswerKey KeyOf(Style style) {
    const bool isStatements = style == Style::TrueOrFalse;
    return AnswerKey({.form = {.style = style},
                      .boards = {{.answers = std::vector<Numeral>(3)}},
                      .solution = isStatements ? std::vector{1, 0, 1} : std::vector{2, 0, 1}});
}

// The values fit 999 * (right + bonus) / (questions + 1), where the bonus falls from 1 at no time
// to 0 at 100 seconds: 999 * 7.75 / 11 = 703.8409. Further decimals are cut, not rounded, so 999 /
// 7 gives 142.7142. Without a right answer the score is 0 in spite of the bonus.
TEST(ScoreTest, FollowsTheFormula) {
    EXPECT_EQ(Score(10, 10, 0), 999'0000);
    EXPECT_EQ(Score(7, 10, 25'000), 703'8409);
    EXPECT_EQ(Score(12, 12, 100'000), 922'1538);
    EXPECT_EQ(Score(1, 6, 2'000'000'000), 142'7142);
    EXPECT_EQ(Score(0, 10, 1), 0);
    EXPECT_GT(Score(8, 10, 99'000), Score(7, 10, 0));
}

TEST(AnswerKeyTest, MarksEachStyleInItsOwnLetters) {
    // The solution 2, 0, 1 reads CAB in letters. ClickAndMatch puts the question's letter before
    // each answer: AC, BA, CB.
    const std::vector<std::tuple<Style, std::string, std::string>> cases = {
        {Style::ClickAndMatch, "ACBACB", "ACBBCA"},
        {Style::MultipleChoice, "201", "222"},
        {Style::MultipleClick, "CAB", "CBA"},
        {Style::TrueOrFalse, "101", "110"}};
    for (const auto& [style, allRight, firstRight] : cases) {
        const AnswerKey key = KeyOf(style);
        EXPECT_EQ(key.AnswerString(), allRight);
        EXPECT_THAT(key.Mark(allRight), Optional(ElementsAre(true, true, true)));
        EXPECT_THAT(key.Mark(firstRight), Optional(ElementsAre(true, false, false)));
    }
}

TEST(AnswerKeyTest, RefusesWhatNoBoardCouldHaveSent) {
    // Pairs must come in question order, and matching and clicking use each answer once, whereas
    // MultipleChoice accepts 222 above.
    const std::vector<std::pair<Style, std::string>> cases = {
        {Style::ClickAndMatch, "ACBAC"},  {Style::ClickAndMatch, "BAACCB"},
        {Style::ClickAndMatch, "ACBCCC"}, {Style::MultipleChoice, ""},
        {Style::MultipleChoice, "203"},   {Style::MultipleChoice, "20\xff"},
        {Style::MultipleClick, "CAD"},    {Style::MultipleClick, "CAA"},
        {Style::MultipleClick, "cab"},    {Style::TrueOrFalse, "102"},
        {Style::TrueOrFalse, "1011"}};
    for (const auto& [style, answers] : cases) {
        EXPECT_FALSE(KeyOf(style).Mark(answers)) << answers;
    }
}

}  // namespace
}  // namespace quorvex::server
