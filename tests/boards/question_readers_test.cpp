/*
 * Feeds packed game blocks and answer strings to the readers and checks which question, answer and
 * fill-in records they hand out for the player's choice and for the right one. Load opens a stream
 * each for the game, the player's steps and the right steps, then lets LoadAll read them; a result
 * of true means a fault. ExpectPage turns the records back into element numbers, so expectations
 * can be written as small triples. Faults gather in the fake application, where the tests look for
 * them.
 */
#include "boards/question_readers.h"

#include <gmock/gmock.h>

#include "support/fake_application.h"
#include "support/question_blocks.h"

namespace quorvex {
namespace {

using test::ChoiceBlock;
using test::NumberedChoice;
using test::NumberedSlots;
using test::SlotBlock;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kQuestionsTop = TID::TOP_BOTTOM_QUESTIONS_TOP;
constexpr int kAnswersTop = TID::TOP_BOTTOM_ANSWERS_TOP;
constexpr int kNone = -1;

/// The element numbers of the question, the answer and the fill-in answer of one review tile.
using Tile = std::array<int, 3>;

// The first two fields say how to build the game; ExpectPage compares only the two tiles.
struct Page {
    int orientation;
    bool fillIns;
    Tile correct;
    Tile user;
};

class QuestionReaders : public testing::Test {
protected:
    static bool Load(bQX_GameExtract& reader, const Bytes& block, std::string_view user = "",
                     std::string_view correct = "") {
        const auto open = [](cBEE& stream, const Bytes& bytes) {
            // Reading the leading count here leaves the stream at its first record before LoadAll
            // takes over.
            stream.Setup(bytes);
            return stream.U8();
        };
        cBEE questions;
        cBEE userSteps;
        cBEE correctSteps;
        const int count = open(questions, block);
        open(userSteps, test::AnswersBlock(count, user));
        open(correctSteps, test::AnswersBlock(count, correct));
        return reader.LoadAll(count, questions, userSteps, correctSteps);
    }

    static void ExpectPage(const PairingReader& reader, int n, const test::Elements& elements,
                           const Page& page) {
        const auto number = [](const std::vector<Bytes>& list, const Bytes& chunk) {
            // A chunk that is not found gives the size of the list, which no element has as its
            // number.
            return static_cast<int>(std::ranges::find(list, chunk) - list.begin());
        };
        const auto tile = [&](const auto* question, const auto* answer, const auto* fillIn) {
            return Tile{number(elements.questions, question->GetQuestion()),
                        number(elements.answers, answer->GetGQ_Element_Answer()),
                        fillIn ? number(elements.fillIns, fillIn->GetGQ_Element_Answer()) : kNone};
        };
        EXPECT_EQ(tile(reader.GetQuestion_Correct(n), reader.GetAnswer_Correct(n),
                       reader.GetAnswer_Correct_FITB(n)),
                  page.correct);
        EXPECT_EQ(tile(reader.GetQuestion_User(n), reader.GetAnswer_User(n),
                       reader.GetAnswer_User_FITB(n)),
                  page.user);
    }

    test::FakeApplication application;
};

TEST_F(QuestionReaders, SlotGamesPairTheRecordsOfAReviewPage) {
    // For top slot 0 the player chose bottom slot 1, which belongs to top slot 3; 2 was right.
    const std::array<Page, 4> pages{{{kQuestionsTop, false, {0, 2, kNone}, {0, 1, kNone}},
                                     {kQuestionsTop, true, {0, 0, 2}, {0, 0, 1}},
                                     {kAnswersTop, false, {1, 3, kNone}, {1, 0, kNone}},
                                     {kAnswersTop, true, {1, 1, 3}, {1, 1, 0}}}};
    // With answers on top, a page follows the question the player picked: question 1 beside answer
    // 0, which stood on top, and beside answer 3, where it belongs.
    cQX_GameExtract_ClickAndMatch match;
    cQX_GameExtract_MultipleClick click;
    for (const Page& page : pages) {
        const auto game = NumberedSlots(4, page.orientation, page.fillIns);
        // The matching game stores pairs of letters, the clicking game one letter for each top
        // slot. ABBCCADD and BCAD describe the same pairing, as do ACBACDDB and CADB, so one table
        // of pages serves both readers.
        ASSERT_FALSE(Load(match, SlotBlock(game), "ABBCCADD", "ACBACDDB"));
        ExpectPage(match, 0, game, page);
        ASSERT_FALSE(Load(click, SlotBlock(game), "BCAD", "CADB"));
        ExpectPage(click, 0, game, page);
    }
}

TEST_F(QuestionReaders, AMissingLetterSelectsSlotZeroAndMatchesNothing) {
    const auto game = NumberedSlots(3, kAnswersTop, false);
    cQX_GameExtract_MultipleClick reader;
    ASSERT_FALSE(Load(reader, SlotBlock(game), "Z", "B"));
    // Top slot 2 has no letter in "Z", so the player's side falls back to question 0. No slot in
    // "B" holds the letter A, so answer 0 is used for the right side; had the missing letters
    // matched as A, it would be answer 1.
    ExpectPage(reader, 2, game, {kAnswersTop, false, {0, 0, kNone}, {0, 2, kNone}});
    // Z means slot 25 of 3, which throws instead of falling back to slot 0.
    EXPECT_THROW(reader.GetQuestion_User(0), std::out_of_range);
}

TEST_F(QuestionReaders, MultipleChoiceQuestionsOfEveryKindShareOneGame) {
    const std::array<Page, 4> pages{{{kQuestionsTop, false, {0, 2, kNone}, {0, 1, kNone}},
                                     {kQuestionsTop, true, {0, 0, 2}, {0, 0, 1}},
                                     {kAnswersTop, false, {2, 0, kNone}, {1, 0, kNone}},
                                     {kAnswersTop, true, {2, 2, 0}, {1, 1, 0}}}};
    std::vector<test::Elements> game;
    for (const Page& page : pages) {
        const int n = static_cast<int>(game.size());
        // The shift of 11 keeps the numbers of the four questions apart, such as 0 to 3 and 11 to
        // 15, so a record taken from a neighbour cannot pass for the right one. The differing
        // option counts make each question start at an uneven offset.
        game.push_back(NumberedChoice(4 + n, page.orientation, page.fillIns, 11 * n));
    }
    cQX_GameExtract_MultipleChoice reader;
    ASSERT_FALSE(Load(reader, ChoiceBlock(game), "1111", "2222"));
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(reader.GetCount_MultipleChoice(n), 4 + n);
        ExpectPage(reader, n, game.at(n), pages.at(n));
    }
}

TEST_F(QuestionReaders, AnOptionBeyondAQuestionsOwnIsNotTakenFromTheNext) {
    cQX_GameExtract_MultipleChoice reader;
    const auto load = [&](int orientation, bool fillIns) {
        const auto question = NumberedChoice(3, orientation, fillIns);
        // The x is no digit and selects option 0 without a fault, while 3 is one past the last of
        // three options. The second question's records follow, so a reader that checked only the
        // whole list would return one of them.
        ASSERT_FALSE(Load(reader, ChoiceBlock({question, question}), "x0", "30"));
    };

    load(kQuestionsTop, false);
    EXPECT_EQ(reader.GetAnswer_User(0), reader.GetAnswer(0, 0));
    EXPECT_EQ(reader.GetAnswer_Correct(0), nullptr);
    EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr("GetAnswer,10]")));

    load(kQuestionsTop, true);
    // Index 3 lies inside the shared list of 6 fill-ins, yet it is refused, as question 0 owns
    // only 0 to 2.
    EXPECT_EQ(reader.GetAnswer_Correct_FITB(0), nullptr);
    EXPECT_THAT(application.TakeFaults(),
                ElementsAre(HasSubstr("Number,3, g_acGQ_Element_Answers_FITB.length,6)")));

    load(kAnswersTop, false);
    EXPECT_EQ(reader.GetQuestion_Correct(0), nullptr);
    EXPECT_THAT(application.TakeFaults(),
                ElementsAre(HasSubstr("getItemAt failed (nArrayElementNumber,3")));
}

TEST_F(QuestionReaders, TrueOrFalseKeepsItsStatementsAndMakesTheVerdicts) {
    const auto game = NumberedSlots(2, kQuestionsTop, false);
    cQX_GameExtract_TrueOrFalse reader;
    ASSERT_FALSE(Load(reader, test::StatementBlock(game, TID::OPERAND_LESS_THAN), "12", "01"));

    EXPECT_EQ(reader.GetQuestion(1)->GetQuestion(), game.questions.at(1));
    EXPECT_EQ(reader.GetAnswer(1)->GetGQ_Element_Answer(), game.answers.at(1));
    EXPECT_EQ(reader.GetQuestion_Operand(1), TID::OPERAND_LESS_THAN);
    // A verdict is made from the step digit: 1 gives true, and the 2 given for question 1 ends up
    // as false.
    EXPECT_THAT(reader.GetAnswer_User(0).GetGQ_Element_Answer(), ElementsAre(99, 1));
    EXPECT_THAT(reader.GetAnswer_User(1).GetGQ_Element_Answer(), ElementsAre(99, 0));
    EXPECT_THAT(reader.GetAnswer_Correct(1).GetGQ_Element_Answer(), ElementsAre(99, 1));
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(QuestionReaders, ReadingStopsAtTheFirstFault) {
    const auto expectOneFault = [&](bQX_GameExtract&& reader, const Bytes& block,
                                    const std::string& text) {
        // With the count cleared first, a count of 1 proves that reading ended at the first bad
        // record, even where a second one follows it.
        cF::ClearShown();
        EXPECT_TRUE(Load(reader, block));
        EXPECT_EQ(cF::ShownCount(), 1) << text;
        EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr(text)));
    };
    const auto good = NumberedChoice(3, kQuestionsTop, false);
    for (const auto& [bad, text] : {std::pair{NumberedChoice(3, 2, false), "Unhandled (2)"},
                                    {NumberedChoice(0, kQuestionsTop, false), "Unhandled (0)"},
                                    {NumberedChoice(8, kAnswersTop, true), "Unhandled (8)"}}) {
        expectOneFault(cQX_GameExtract_MultipleChoice(), ChoiceBlock({good, bad, bad}), text);
    }

    auto shortOfAnswers = NumberedSlots(3, kQuestionsTop, true);
    shortOfAnswers.answers.pop_back();
    // With the last answer gone, the reader meets the first fill-in where it wants answer 2, hence
    // the mismatch.
    expectOneFault(cQX_GameExtract_ClickAndMatch(), SlotBlock(shortOfAnswers),
                   "Mismatch (Received,QX_GQ_ELEMENT_ELEMENT_ANSWER_FILL_IN_THE_BLANKS, "
                   "Expected,QX_GQ_ELEMENT_ELEMENT_ANSWER)");
    shortOfAnswers.fillIns.clear();
    // Now the fill-ins are gone too, so the data runs out and the fault comes from the stream.
    expectOneFault(cQX_GameExtract_MultipleClick(), SlotBlock(shortOfAnswers), "[cBEE,");
}

}  // namespace
}  // namespace quorvex
