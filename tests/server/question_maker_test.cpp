/*
 * Builds games from seeded dice, writes them to question blocks, and checks the blocks by reading
 * and solving them again independently of the generator. Examine is the core: it makes a game,
 * reads its block once through the board readers and once through ReadPuzzles, solves the puzzles
 * with the support solver, and compares the resulting answer string with the game's own key. The
 * text helpers judge how numbers are written and whether intermediate steps stay positive. The
 * fixture collects record types across the games of one test, while the later tests repeat many
 * games to check distribution, difficulty and limits.
 */
#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "boards/question_readers.h"
#include "protocol/constants.h"
#include "server/questions/curriculum.h"
#include "server/questions/game_maker.h"
#include "server/questions/marking.h"
#include "server/questions/question_block.h"
#include "support/fake_application.h"
#include "support/solver.h"

namespace quorvex::test {
namespace {

using namespace server;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Le;

// Gives 13 forms: one for true or false, which has no orientation or blank, plus 3 styles x 2
// orientations x 2 blank settings. A new style has to be added to the list here, or the topic
// tests will not exercise it.
std::vector<Form> EveryForm() {
    std::vector<Form> forms = {{.style = Style::TrueOrFalse}};
    for (const Style style : {Style::ClickAndMatch, Style::MultipleChoice, Style::MultipleClick}) {
        for (const auto orientation : {Orientation::QuestionsOnTop, Orientation::AnswersOnTop}) {
            forms.push_back({style, orientation, false});
            forms.push_back({style, orientation, true});
        }
    }
    return forms;
}

Puzzle PuzzleFrom(const PairingReader& reader, int n, int topElement, int bottomCount) {
    const bool fillIn = reader.HasFillIns(n);
    // A question tile carries an answer only in a blank game, because the blank may stand on
    // either side of the equation and both sides are then needed to solve it. An answer tile
    // leaves its question empty, and later code relies on that emptiness to tell the two kinds
    // apart.
    const auto tile = [&](bool isQuestion, int e) -> TileRecords {
        if (isQuestion) {
            return {reader.QuestionAt(n, e)->GetQuestion(),
                    fillIn ? reader.AnswerAt(n, e)->GetGQ_Element_Answer() : Bytes()};
        }
        return {{},
                (fillIn ? reader.FillInAt(n, e) : reader.AnswerAt(n, e))->GetGQ_Element_Answer()};
    };
    const bool questionsOnTop = reader.Orientation(n) == TID::TOP_BOTTOM_QUESTIONS_TOP;
    Puzzle puzzle{tile(questionsOnTop, topElement)};
    for (int e = 0; e < bottomCount; ++e) {
        puzzle.bottom.push_back(tile(!questionsOnTop, e));
    }
    return puzzle;
}

// On a slot board puzzle n shows element n on top, and all puzzles share the same bottom tiles, so
// the bottom count equals the question count. The multiple choice overload instead uses element 0
// on top and a separate option count for each question. ReadWith picks among the overloads by
// reader type.
Puzzle PuzzleFrom(const SlotReader& reader, int n, int count) {
    return PuzzleFrom(reader, n, n, count);
}

Puzzle PuzzleFrom(const cQX_GameExtract_MultipleChoice& reader, int n, int /*count*/) {
    return PuzzleFrom(reader, n, 0, reader.GetCount_MultipleChoice(n));
}

// Question and shown answer share the top tile, and the bottom stays empty. The relation between
// them is what makes the statement true or false, so it is filled in only here.
Puzzle PuzzleFrom(const cQX_GameExtract_TrueOrFalse& reader, int n, int /*count*/) {
    return {
        .top = {reader.GetQuestion(n)->GetQuestion(), reader.GetAnswer(n)->GetGQ_Element_Answer()},
        .relation = reader.GetQuestion_Operand(n)};
}

/// What the boards would put on their tiles.
template <typename Reader>
std::vector<Puzzle> ReadWith(const Bytes& block) {
    cBEE stream;
    stream.Setup(block);
    // The count byte has to be taken first: the reader needs it as an argument and starts loading
    // at the byte after it.
    const int count = stream.U8();
    Reader reader;
    EXPECT_FALSE(reader.LoadQuestions(count, stream) || stream.Finished());
    std::vector<Puzzle> puzzles;
    puzzles.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        puzzles.push_back(PuzzleFrom(reader, n, count));
    }
    return puzzles;
}

std::vector<Puzzle> ReadAsTheBoardsDo(Style style, const Bytes& block) {
    switch (style) {
    case Style::ClickAndMatch:
        return ReadWith<cQX_GameExtract_ClickAndMatch>(block);
    case Style::MultipleChoice:
        return ReadWith<cQX_GameExtract_MultipleChoice>(block);
    case Style::MultipleClick:
        return ReadWith<cQX_GameExtract_MultipleClick>(block);
    // Leaving the switch here rather than returning gives the function a return on every path,
    // including a style value outside the enum.
    case Style::TrueOrFalse:
        break;
    }
    return ReadWith<cQX_GameExtract_TrueOrFalse>(block);
}

bool Has(const std::string& text, std::string_view anyOf) {
    return text.find_first_of(anyOf) != std::string::npos;
}

/// The complaint about how the numbers of `text` are written, if there is one.
std::string CheckWriting(const std::string& text, bool isAnswer) {
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word.starts_with('0') && !word.starts_with("0.")) {
            return "a zero, or a leading zero";
        }
        if (Has(word, ".") && word.ends_with('0')) {
            return "a trailing zero";
        }
        if (const std::size_t line = word.find('/'); line != std::string::npos) {
            // stoi stops at the slash, so "6/8" yields 6 here and 8 below. As an answer it is
            // refused because the gcd is 2, and "5/4" because it is not a proper fraction; in a
            // question both are allowed.
            const int top = std::stoi(word);
            const int bottom = std::stoi(word.substr(line + 1));
            if (word.at(line + 1) == '0' ||
                (isAnswer && (top >= bottom || std::gcd(top, bottom) != 1))) {
                return "a fraction that is not in its simplest form";
            }
        }
    }
    return {};
}

// Looks at each step, not just the result: "7 : 2 x 2" ends at 7 but passes through 7/2, which a
// question in whole numbers may not do. A step of zero is refused too. The test for a bottom of 1
// relies on ratios being kept in lowest terms.
std::string CheckWorking(const std::string& question) {
    const bool inWholeNumbers = !Has(question, "./%");
    const Working working = WorkOut(question).value();
    for (const Ratio& step : working.steps) {
        if (step.top <= 0 || (inWholeNumbers && step.bottom != 1)) {
            return "a step that is negative or has a remainder";
        }
    }
    return CheckWriting(question, false);
}

/// A question with its answer, the blank (if any) filled.
struct Equation {
    std::string left;
    std::string right;

    // Puts the same digit in place of each question mark on both sides and works on a copy, so one
    // equation can be tried with all ten digits.
    Equation Filled(char digit) const {
        Equation filled = *this;
        std::ranges::replace(filled.left, '?', digit);
        std::ranges::replace(filled.right, '?', digit);
        return filled;
    }

    // A side that cannot be worked out, such as a division by zero, makes the equation false
    // instead of throwing. That lets Solved try 0 in a divisor.
    bool IsTrue() const {
        const std::optional<Working> a = WorkOut(left);
        const std::optional<Working> b = WorkOut(right);
        return a && b && a->value == b->value;
    }
};

/// Checks every promise that holds for each single game, and counts what it has seen.
class QuestionMakerTest : public ::testing::Test {
protected:
    std::vector<Puzzle> Examine(const GamePlan& plan, Dice& dice) {
        const Game game = MakeGame(plan, dice);
        const Bytes block = QuestionBlock(game);
        const int style = static_cast<int>(plan.form.style);
        std::vector<Puzzle> puzzles = ReadAsTheBoardsDo(plan.form.style, block);
        EXPECT_THAT(application_.faults, IsEmpty());
        EXPECT_TRUE(puzzles == ReadPuzzles(style, block));
        // Slot boards may hold 6 to 12 questions, the others exactly 10. The exact count is
        // written as a range because both branches of the conditional must have the same matcher
        // type.
        EXPECT_THAT(puzzles.size(),
                    plan.form.IsSlotBoard() ? AllOf(Ge(6U), Le(12U)) : AllOf(Ge(10U), Le(10U)));
        std::vector<int> choices;
        std::set<std::string> asked;
        for (const Puzzle& puzzle : puzzles) {
            const std::vector<int> right = RightChoices(puzzle);
            // Later steps index with the single right choice, so an ambiguous or unsolvable puzzle
            // ends the examination here with an empty result.
            if (right.size() != 1) {
                ADD_FAILURE() << right.size() << " right answers: " << Describe(puzzle);
                return {};
            }
            choices.push_back(right.front());
            // With answers on top, the question being asked is the bottom tile that matches, so it
            // can be found only after solving. Repeats are then detected on the text with its
            // blank filled, within this one game.
            const TileRecords& question =
                puzzle.top.question.empty() ? puzzle.bottom.at(right.front()) : puzzle.top;
            EXPECT_TRUE(asked.insert(Solved(question).left).second)
                << "repeats " << Describe(puzzle);
            // The bottom tiles of a slot board are the same for every question.
            ExamineTiles(puzzle, plan.form.IsSlotBoard() && choices.size() > 1);
        }
        // The choices come from solving the tiles and the key from the generator, so a mismatch
        // shows that the block and the key disagree. On slot boards each slot must also be used
        // just once.
        EXPECT_EQ(AnswerString(style, choices), AnswerKey(game).AnswerString());
        if (plan.form.IsSlotBoard()) {
            EXPECT_EQ(std::set(choices.begin(), choices.end()).size(), choices.size());
        }
        return puzzles;
    }

    std::set<int> questionTypes;
    std::set<int> answerTypes;

private:
    // With a blank, exactly one digit may make the equation true: "3 + ?" with "8" leaves only 5.
    // Without a blank the text is returned as it is, and its truth is not tested, since a true or
    // false statement may rightly be false.
    static Equation Solved(const TileRecords& tile) {
        Equation shown{QuestionText(tile.question),
                       tile.answer.empty() ? "" : AnswerText(tile.answer)};
        if (!Has(shown.left + shown.right, "?")) {
            return shown;
        }
        std::string digits = "0123456789";
        std::erase_if(digits, [&](char digit) { return !shown.Filled(digit).IsTrue(); });
        EXPECT_EQ(digits.size(), 1U) << shown.left << " = " << shown.right;
        return shown.Filled(digits.at(0));
    }

    void ExamineTiles(const Puzzle& puzzle, bool topOnly) {
        const bool fillIn = Has(Describe(puzzle), "?");
        ExamineTile(puzzle.top, fillIn);
        // Bottom tiles must differ in value, not merely in text, or two of them could match the
        // same top tile. The pair comparison depends on equal ratios having equal tops and
        // bottoms.
        std::set<std::pair<long long, long long>> values;
        for (std::size_t slot = 0; slot < puzzle.bottom.size() && !topOnly; ++slot) {
            const Ratio value = ExamineTile(puzzle.bottom[slot], fillIn);
            EXPECT_TRUE(values.emplace(value.top, value.bottom).second) << Describe(puzzle);
        }
    }

    Ratio ExamineTile(const TileRecords& tile, bool fillIn) {
        if (!tile.answer.empty()) {
            answerTypes.insert(tile.answer.at(1));
        }
        if (tile.question.empty()) {
            const std::string answer = AnswerText(tile.answer);
            // In a blank game an answer tile holds the missing digit, and 0 is a valid one, so the
            // writing rules that would refuse a zero are skipped.
            EXPECT_EQ(fillIn ? "" : CheckWriting(answer, true), "") << answer;
            return WorkOut(answer).value().value;
        }
        questionTypes.insert(tile.question.at(1));
        const Equation equation = Solved(tile);
        EXPECT_EQ(CheckWorking(equation.left) + CheckWriting(equation.right, true), "")
            << equation.left << " = " << equation.right;
        return WorkOut(equation.left).value().value;
    }

    FakeApplication application_;
};

class EveryTopicTest : public QuestionMakerTest, public ::testing::WithParamInterface<int> {};

// The parameter both seeds the dice and selects the topic. HasFailure stops the inner loop after
// the first bad game, which keeps one defect from flooding the output.
TEST_P(EveryTopicTest, FillsEveryFormOnEveryRungSoundly) {
    Dice dice(GetParam());
    for (int rung = 0; rung < kRungCount; ++rung) {
        const Syllabus syllabus{static_cast<Topic>(GetParam()), static_cast<double>(rung)};
        for (const Form& form : EveryForm()) {
            for (int game = 0; game < 4 && !HasFailure(); ++game) {
                Examine(PlanGame(syllabus, form), dice);
            }
        }
    }
}

TEST_P(EveryTopicTest, HasNoRecipeThatSeldomWorksOut) {
    Dice dice(GetParam());
    for (int rung = 0; rung < kRungCount; ++rung) {
        for (const Recipe& recipe : RecipesOf(static_cast<Topic>(GetParam()), rung)) {
            int drawn = 0;
            for (int draw = 0; draw < 20; ++draw) {
                drawn += recipe.Draw(dice).has_value();
            }
            EXPECT_GE(drawn, 19) << "rung " << rung;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Topics, EveryTopicTest, ::testing::Range(0, kTopicCount));

class EveryTrackTest : public QuestionMakerTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryTrackTest, IsSoundOnEveryLevelAndGrowsHarder) {
    Dice dice(GetParam());
    // Counting the awkward digits is a rough measure, but one that owes nothing to the ladders.
    std::array<std::ptrdiff_t, 2> awkwardDigitsByHalf{};
    for (int level = 0; level <= G::LEVELS_MAXIMUM && !HasFailure(); ++level) {
        const Syllabus syllabus = LevelSyllabus(GetParam(), level);
        Examine(PlanGame(syllabus, dice), dice);
        const Game plain = MakeGame(PlanGame(syllabus, {.style = Style::TrueOrFalse}), dice);
        for (const Puzzle& puzzle : ReadPuzzles(TID::QX_GAME_TRUE_OR_FALSE, QuestionBlock(plain))) {
            // Levels 0 to 124 fall in the first half and 125 to 249 in the second, as 124 x 2 /
            // 250 is 0 and 125 x 2 / 250 is 1. A level of 250 would index past the array and
            // throw. Using the same plain form on each level keeps the two counts comparable.
            awkwardDigitsByHalf.at(level * 2 / 250) +=
                std::ranges::count_if(Describe(puzzle), [](char digit) {
                    return Has("346789", {&digit, 1});
                });
        }
    }
    EXPECT_GT(awkwardDigitsByHalf[1], awkwardDigitsByHalf[0]);
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrackTest, ::testing::Range(0, kTrackCount));

TEST_F(QuestionMakerTest, TrainingsAreSoundAndFitTheirTitles) {
    // What a question of each training contains, and what it never does.
    const std::array<std::pair<const char*, const char*>, kTrainingCount> signs = {{{"x", "+-:./%"},
                                                                                    {"+", "-x:./%"},
                                                                                    {"+-x:", "./%"},
                                                                                    {".", "/%"},
                                                                                    {"-", "+x:./%"},
                                                                                    {"x", "+-:./%"},
                                                                                    {"/", ".%"},
                                                                                    {"%", "./"}}};
    Dice dice(1);
    for (int training = 0; training < kTrainingCount; ++training) {
        for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
            const Syllabus syllabus = TrainingSyllabus(TrainingId(training, difficulty)).value();
            int questions = 0;
            int onTopic = 0;
            for (int game = 0; game < 25 && !HasFailure(); ++game) {
                for (const Puzzle& puzzle : Examine(PlanGame(syllabus, dice), dice)) {
                    // Puzzles with answers on top are left out of both counts, so the majority
                    // test below rests only on questions shown on top. It needs a strict majority:
                    // 13 of 25 passes, 12 does not.
                    if (!puzzle.top.question.empty()) {
                        const std::string question = QuestionText(puzzle.top.question);
                        EXPECT_FALSE(Has(question, signs.at(training).second)) << question;
                        onTopic += Has(question, signs.at(training).first);
                        ++questions;
                    }
                }
            }
            EXPECT_GT(onTopic * 2, questions) << TrainingId(training, difficulty);
        }
    }
}

TEST_F(QuestionMakerTest, EasyTrainingsKeepToOneStepAndNumbersUpToAHundred) {
    Dice dice(2);
    for (int game = 0; game < 400; ++game) {
        const int trainingId = TrainingId(game % kTrainingCount, TID::DIFFICULTY_EASY);
        // The loop binds to a data member of the returned temporary, which keeps the whole game
        // alive until the loop ends.
        for (const Board& board :
             MakeGame(PlanGame(TrainingSyllabus(trainingId).value(), dice), dice).boards) {
            for (const Problem& problem : board.questions) {
                ASSERT_LE(problem.question.terms.size(), 2U);
                ASSERT_TRUE(problem.value <= 100);
            }
        }
    }
}

TEST_F(QuestionMakerTest, QuestionSetsMeetEveryFormAndType) {
    std::vector<Form> missing = EveryForm();
    for (std::uint32_t id = 4000; id <= 4199; ++id) {
        Dice dice(id);
        const GamePlan plan = PlanQuestionSet(id, dice);
        Examine(plan, dice);
        std::erase(missing, plan.form);
    }
    EXPECT_TRUE(missing.empty());
    // The set iterates in ascending order, so this demands exactly these types: a missing one
    // fails, and so does an appearance of 18.
    EXPECT_THAT(questionTypes,
                ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19));
    EXPECT_THAT(answerTypes, ElementsAre(0, 1, 2, 3, 4));
}

double AsNumber(const std::string& text) {
    const Ratio value = WorkOut(text).value().value;
    return static_cast<double>(value.top) / static_cast<double>(value.bottom);
}

TEST_F(QuestionMakerTest, NeitherPlaceNorSizeGivesTheAnswerAway) {
    Dice dice(3);
    const GamePlan plan = PlanGame({Topic::Addition, 3.5}, Form());
    ASSERT_EQ(plan.optionCount, 4);
    std::array<int, 4> byPlace{};
    std::array<int, 4> bySize{};
    for (int game = 0; game < 200; ++game) {
        for (const Puzzle& puzzle : Examine(plan, dice)) {
            const double right = AsNumber(QuestionText(puzzle.top.question));
            int smaller = 0;
            for (const TileRecords& option : puzzle.bottom) {
                const double value = AsNumber(AnswerText(option.answer));
                EXPECT_NEAR(value, right, std::max(3.0, right / 2)) << Describe(puzzle);
                // Counts the options below the right value, so 0 means the right answer is the
                // smallest and 3 the largest. The tolerance above keeps wrong options plausible:
                // within 3 of a right answer of 4, within 20 of 40.
                smaller += value < right;
            }
            ++byPlace.at(RightChoices(puzzle).front());
            ++bySize.at(smaller);
        }
    }
    // 200 games of 10 questions give 2000 puzzles, so each of the four places and size ranks
    // expects about 500; the band allows 80 either way.
    EXPECT_THAT(byPlace, ::testing::Each(AllOf(Ge(420), Le(580))));
    EXPECT_THAT(bySize, ::testing::Each(AllOf(Ge(420), Le(580))));
}

TEST_F(QuestionMakerTest, SlotsAreShuffledEvenly) {
    Dice dice(4);
    const GamePlan plan = PlanGame({Topic::Addition, 0}, {.style = Style::ClickAndMatch});
    std::array<int, 6> firstQuestionsSlot{};
    for (int game = 0; game < 1200; ++game) {
        ++firstQuestionsSlot.at(MakeGame(plan, dice).solution.front());
    }
    // 1200 games over six slots give about 200 each. The array has six entries, so a plan with
    // more slots would throw at the count above.
    EXPECT_THAT(firstQuestionsSlot, ::testing::Each(AllOf(Ge(150), Le(250))));
}

TEST_F(QuestionMakerTest, AboutHalfOfTheStatementsOfEachKindAreTrue) {
    Dice dice(5);
    const GamePlan plan = PlanGame({Topic::MixedWholeNumbers, 2.5}, {.style = Style::TrueOrFalse});
    std::map<int, std::array<double, 2>> verdictsByRelation;
    for (int game = 0; game < 300; ++game) {
        int trueCount = 0;
        for (const Puzzle& puzzle : Examine(plan, dice)) {
            const int verdict = RightChoices(puzzle).front();
            ++verdictsByRelation[puzzle.relation.value()].at(verdict);
            trueCount += verdict;
        }
        // Balance is required within each game as well as for each relation over all games, so
        // neither the running tally nor the relation shown hints at the verdict.
        EXPECT_THAT(trueCount, AllOf(Ge(4), Le(6)));
    }
    EXPECT_EQ(verdictsByRelation.size(), 3U);
    for (const auto& [relation, verdicts] : verdictsByRelation) {
        EXPECT_NEAR(verdicts[1] / (verdicts[0] + verdicts[1]), 0.5, 0.08) << relation;
    }
}

TEST_F(QuestionMakerTest, StartsAgainWhenEarlyBlanksLeaveNoDigitForTheLast) {
    Dice dice(7);
    // Halves of numbers up to 20: about one board in a thousand gets stuck.
    const GamePlan plan =
        PlanGame({Topic::Fractions, 0}, {.style = Style::ClickAndMatch, .fillIn = true});
    // At that rate 4000 games should meet about four stuck boards; a much shorter run could pass
    // without reaching the restart.
    for (int game = 0; game < 4000; ++game) {
        ASSERT_NO_THROW(MakeGame(plan, dice));
    }
}

TEST_F(QuestionMakerTest, GivesUpOnAPlanThatCannotBeFilled) {
    Dice dice(6);
    // There are only ten digits to fill blanks with.
    GamePlan plan = PlanGame({Topic::Addition, 0}, {.style = Style::MultipleClick, .fillIn = true});
    plan.questionCount = 11;
    EXPECT_THROW(MakeGame(plan, dice), std::runtime_error);
}

TEST(SolverTest, KnowsPrecedenceAndEveryNotation) {
    // The second case gives 20 - 3 - 1 = 16, so division comes first and subtraction runs left to
    // right. The negative case matters because CheckWorking can refuse negative steps only if the
    // solver reports them.
    const std::vector<std::pair<std::string, Ratio>> cases = {
        {"2 + 3 x 4", {14, 1}},   {"20 - 12 : 4 - 1", {16, 1}}, {"0.05 + 1.2", {5, 4}},
        {"2 1/2 : 3/4", {10, 3}}, {"15% of 30", {9, 2}},        {"2/3 of 12", {8, 1}},
        {"3 - 5", {-2, 1}}};
    for (const auto& [text, value] : cases) {
        EXPECT_TRUE(WorkOut(text).value().value == value) << text;
    }
    EXPECT_FALSE(WorkOut("8 : 0"));
}

}  // namespace
}  // namespace quorvex::test
