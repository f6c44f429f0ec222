/*
 * Plays whole games on the four boards through taps and a test clock, then compares the tiles on
 * view and the uploaded answers with what the game block calls for. Blocks are built from numbered
 * elements, so a tile's text tells which element it shows. Uploads name slots by letter on the
 * matching and clicking boards, and choices by digit on the other two. Tests that loop over
 * several games empty the uploads or recorded calls where a later count would otherwise include
 * earlier games.
 */
#include "boards/board_fixture.h"
#include "game/question_log.h"

namespace quorvex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Row = TileBoard::Row;
using Texts = std::vector<std::string>;

constexpr ui::Colour kQuestionColour{0x8EA8D8};
constexpr ui::Colour kAnswerColour{0xD0B2D5};
constexpr ui::Colour kSelectedColour{0xF6EE75};

// Calls are counted by these exact texts. On the boards that show one question at a time, this one
// is recorded once for each question that appears.
const std::string kNextQuestion = "SetScreen_Play_IncrementQuestionNumber()";
const std::string kStartSound = "QX_Sound_Play_Start()";

using Boards = BoardFixture;

Bytes PlainGame(int style, int count = 3) {
    return GameBlock(style, NumberedSlots(count, kQuestionsTop, false));
}

/// What the top and the bottom tile of each element of `NumberedSlots(3, ...)` read.
struct Variant {
    int orientation;
    bool fillIns;
    Texts top;
    Texts bottom;
};

const Texts kQuestions{"0 + 20", "1 + 20", "2 + 20"};
const Texts kAnswers{"100", "101", "102"};
const Texts kEquations{"0 + 2? = 100", "1 + 2? = 101", "2 + 2? = 102"};
const Texts kDigits{"0", "1", "2"};
// With fill-ins the question carries its answer and a ? for the missing digit, so "0 + 2? = 100"
// goes with "0". The other orientation swaps the two columns.
const std::array kVariants{Variant{kQuestionsTop, false, kQuestions, kAnswers},
                           Variant{kQuestionsTop, true, kEquations, kDigits},
                           Variant{kAnswersTop, false, kAnswers, kQuestions},
                           Variant{kAnswersTop, true, kDigits, kEquations}};

TEST_F(Boards, ClickAndMatchSortsThePairsThatWereTapped) {
    for (const auto& [orientation, fillIns, top, bottom] : kVariants) {
        Play(kMatch, SlotBlock(NumberedSlots(3, orientation, fillIns)));
        EXPECT_THAT(Tiles(), ElementsAre(top[0], top[1], top[2], bottom[0], bottom[1], bottom[2]));
        EXPECT_EQ(match.Tile(Row::Top, 0).TileColour(),
                  orientation == kQuestionsTop ? kQuestionColour : kAnswerColour);
        // Kept to prove that the remaining tiles stay in place when a pair disappears.
        const ui::Rect place = match.Tile(Row::Bottom, 2).StageArea();

        TapChoice(window, 2, 0);
        EXPECT_THAT(Tiles(), ElementsAre(top[0], top[1], bottom[1], bottom[2]));
        EXPECT_EQ(match.Tile(Row::Bottom, 2).StageArea(), place);
        TapChoice(window, 0, 1);
        TapChoice(window, 1, 2);
        // The pairs were tapped as CA, AB, BC and come out in the order of the top slots. The
        // exchange empties uploads for the next variant.
        EXPECT_THAT(std::exchange(uploads, {}), ElementsAre(AnswersBlock(3, "ABBCCA")));
    }
}

TEST_F(Boards, ClickAndMatchNeedsOneSelectedTopTile) {
    Play(kMatch, PlainGame(kMatch, 2));
    // Nothing is selected yet, so this tap has no effect. The next ones move the selection to tile
    // 1, and a second tap there keeps it instead of clearing it.
    window.Tap(match.Tile(Row::Bottom, 0));
    window.Tap(match.Tile(Row::Top, 0));
    window.Tap(match.Tile(Row::Top, 1));
    window.Tap(match.Tile(Row::Top, 1));
    EXPECT_EQ(Tiles().size(), 4);
    EXPECT_EQ(match.Tile(Row::Top, 0).TileColour(), kQuestionColour);
    EXPECT_EQ(match.Tile(Row::Top, 1).TileColour(), kSelectedColour);

    window.Tap(match.Tile(Row::Bottom, 0));
    TapChoice(window, 1, 1);  // The top tile is gone, and so is the selection.
    TapChoice(window, 0, 0);  // The bottom tile is gone.
    EXPECT_THAT(uploads, IsEmpty());
    // The last TapChoice left top tile 0 selected, so this tap completes A to B. With B to A from
    // before, the upload reads ABBA.
    window.Tap(match.Tile(Row::Bottom, 1));
    EXPECT_THAT(uploads, ElementsAre(AnswersBlock(2, "ABBA")));
}

TEST_F(Boards, MultipleClickUsesEachBottomTileOnce) {
    for (const auto& [orientation, fillIns, top, bottom] : kVariants) {
        Play(kClick, SlotBlock(NumberedSlots(3, orientation, fillIns)));
        EXPECT_THAT(Tiles(), ElementsAre(top[0], bottom[0], bottom[1], bottom[2]));
        EXPECT_EQ(click.Tile(Row::Bottom, 0).TileColour(), kAnswerColour);

        TapChoice(window, 0, 2);
        // Question 0 used up bottom tile 2, so this changes nothing, and neither does a tap on the
        // question itself. Question 1 is still on view afterwards.
        TapChoice(window, 1, 2);
        window.Tap(click.Tile(Row::Top, 0));
        EXPECT_THAT(Tiles(), ElementsAre(top[1], bottom[0], bottom[1]));
        TapChoice(window, 1, 0);
        TapChoice(window, 2, 1);
        EXPECT_THAT(std::exchange(uploads, {}), ElementsAre(AnswersBlock(3, "CAB")));
    }
}

TEST_F(Boards, MultipleChoiceMixesEveryKindOfQuestion) {
    // The last argument shifts the numbering: the fourth question starts at element 1 and shows
    // digit 1 above equations 1 and 2. Option counts go 7, 1, 3, 2, so tiles of a longer question
    // must not linger in a shorter one.
    Play(kChoice,
         ChoiceBlock(
             {NumberedChoice(7, kQuestionsTop, false), NumberedChoice(1, kQuestionsTop, true, 1),
              NumberedChoice(3, kAnswersTop, false), NumberedChoice(2, kAnswersTop, true, 1)}));
    const std::array<std::pair<Texts, int>, 4> questions{
        {{{"0 + 20 =", "100", "101", "102", "103", "104", "105", "106"}, 6},
         {{kEquations[1], "1"}, 0},
         {{"100", kQuestions[0], kQuestions[1], kQuestions[2]}, 2},
         {{"1", kEquations[1], kEquations[2]}, 1}}};
    for (int n = 0; const auto& [texts, option] : questions) {
        EXPECT_EQ(Tiles(), texts);
        ExpectTilesApartAndOnTheScreen();
        TapChoice(window, n++, option);
    }
    EXPECT_THAT(uploads, ElementsAre(AnswersBlock(4, "6021")));
}

TEST_F(Boards, TrueOrFalseShowsOneStatementAfterAnother) {
    Play(kStatements,
         StatementBlock(NumberedSlots(3, kQuestionsTop, false), TID::OPERAND_LESS_THAN));
    for (int n = 0; n < 3; ++n) {
        EXPECT_THAT(Tiles(), ElementsAre(kQuestions[n], kAnswers[n], "True", "False"));
        EXPECT_TRUE(window.Shows("<"));
        window.Tap(n == 1 ? "False" : "True");
    }
    EXPECT_THAT(uploads, ElementsAre(AnswersBlock(3, "101")));
}

ui::Point Centre(const ui::Component& component) {
    return component.StageArea().Centre();
}

TEST_F(Boards, AHabitualDoubleClickAnswersOnlyTheQuestionThatWasOnView) {
    // The second press lands where the next question has appeared, and the player never saw it.
    // Taps a second apart are meant, and answer one question each.
    const auto tile = [this](int style, int slot) -> const ui::Component& {
        return style == kStatements ? statements.Tile(false)
               : style == kChoice   ? choice.Tile(Row::Bottom, slot)
                                    : click.Tile(Row::Bottom, slot);
    };
    // The statement board uploads 0 because the tile tapped is False. The clicking board needs a
    // new letter each time, as a used bottom tile is gone.
    for (const auto& [style, answers] :
         {std::pair(kStatements, "000"), {kChoice, "000"}, {kClick, "ABC"}}) {
        for (const bool finger : {false, true}) {
            SCOPED_TRACE(testing::Message() << style << (finger ? " by finger" : " by mouse"));
            application.calls.clear();
            Play(style, PlainGame(style));
            const ui::Point first = Centre(tile(style, 0));
            finger ? window.DoubleTouch(first) : window.DoubleTap(first);
            // One call for the first question and one for the second; had the second press
            // answered too, there would be three.
            EXPECT_EQ(application.Count(kNextQuestion), 2);

            for (const int slot : {1, 2}) {
                window.TapsApart({Centre(tile(style, style == kClick ? slot : 0))}, 1000);
            }
            EXPECT_THAT(std::exchange(uploads, {}), ElementsAre(AnswersBlock(3, answers)));
        }
    }
}

TEST_F(Boards, QuickTapsAtOneSpotAnswerEveryOtherQuestionWhileHalfAnIntervalApart) {
    // A press joins the click that began less than a double-click interval (400 ms) before it,
    // never one that a chain of such presses has kept going. So taps at least half an interval
    // apart make a click of two, and faster ones a click of three or more.
    for (const auto& [milliseconds, tapsPerAnswer] :
         {std::pair(350, 2), {200, 2}, {199, 3}, {150, 3}}) {
        // Taps 200 ms apart fall at 0, 200 and 400, and 400 is no longer inside the interval, so
        // the third tap starts a new click. At 199 ms the third falls at 398 and still joins, so
        // three taps give one answer.
        for (const int style : {kStatements, kChoice}) {
            SCOPED_TRACE(testing::Message() << style << " at " << milliseconds << " ms");
            application.calls.clear();
            Play(style, PlainGame(style));
            const ui::Point spot =
                Centre(style == kStatements ? statements.Tile(false) : choice.Tile(Row::Bottom, 0));
            window.TapsApart(std::vector(6, spot), milliseconds);
            // Each question after the first is counted as it appears, and the last answer is
            // uploaded.
            const auto answered = application.Count(kNextQuestion) - 1 + std::ssize(uploads);
            // At 350 ms all three questions are answered: 3 shown - 1 + 1 upload = 3. At 150 ms
            // two are answered and the third is left on view: 3 - 1 + 0 = 2.
            EXPECT_EQ(answered, 6 / tapsPerAnswer);
            uploads.clear();
        }
    }
}

TEST_F(Boards, ClickAndMatchTakesQuickTapsOnTwoTilesAsOnePair) {
    Play(kMatch, PlainGame(kMatch));
    window.DoubleTap(Centre(match.Tile(Row::Top, 2)));
    EXPECT_EQ(match.Tile(Row::Top, 2).TileColour(), kSelectedColour);
    // Each tap lands on another tile than the one before, so 80 ms between them does not fold them
    // into one click. Tile 2 is still selected, and the first tap pairs C with A.
    window.TapsApart({Centre(match.Tile(Row::Bottom, 0)), Centre(match.Tile(Row::Top, 0)),
                      Centre(match.Tile(Row::Bottom, 1)), Centre(match.Tile(Row::Top, 1)),
                      Centre(match.Tile(Row::Bottom, 2))},
                     80);
    EXPECT_THAT(uploads, ElementsAre(AnswersBlock(3, "ABBCCA")));
}

TEST_F(Boards, TheWarmUpIsUnseenAndTheRealGameStartsOnce) {
    for (const int style : kStyles) {
        SCOPED_TRACE(style);
        application.calls.clear();
        Play(style, PlainGame(style, 6), /*warmUp=*/true);
        // An answer that arrives after the warm-up has ended must not finish it a second time.
        controller.cbAnswerClick("A");
        EXPECT_EQ(std::exchange(warmUpsFinished, 0), 1);
        EXPECT_THAT(Tiles(), IsEmpty());
        EXPECT_THAT(application.calls, IsEmpty());

        Play(style, PlainGame(style));
        // Matching shows all three pairs at once. The others show four tiles: a question with
        // three options, or the two sides of a statement with True and False.
        EXPECT_EQ(Tiles().size(), style == kMatch ? 6 : 4);
        for (int n = 0; n < 3; ++n) {
            TapChoice(window, n, n);
        }
        controller.cbAnswerClick("A");
        EXPECT_EQ(std::exchange(uploads, {}).size(), 1);
        EXPECT_EQ(std::exchange(timerStarts, 0), 1);
        EXPECT_EQ(application.Count(kNextQuestion), 3);
        EXPECT_EQ(application.Count(kStartSound), style == kStatements ? 0 : 1);
        EXPECT_FALSE(window.Clock().HasTimers());
    }
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(Boards, AMalformedRecordShowsErrorAndPlayGoesOn) {
    Elements game = NumberedSlots(2, kQuestionsTop, false);
    game.questions[0] = ElementChunk(TID::QX_QUESTION_I4I4, {1, 2});
    const std::array details{"QX_GQ_Game_ClickAndMatch, nLookupElement,0",
                             "QX_GQ_Game_MultipleChoice_10, nQuestionNumber,0",
                             "QX_GQ_Game_MultipleClick_10, nQuestionNumber,0",
                             "QX_GQ_Game_TrueOrFalse_10, nQuestionNumber,0"};
    for (const int style : kStyles) {
        Play(style, GameBlock(style, game));
        EXPECT_EQ(Tiles().at(0), "Error!");
        EXPECT_THAT(log.Take(), Contains(HasSubstr(details.at(style))));
        // The board still takes an answer for both questions, so each style adds one upload.
        // Nothing empties the list in this loop, and its final size has to equal the number of
        // styles.
        TapChoice(window, 0, 0);
        TapChoice(window, 1, 1);
    }
    EXPECT_EQ(uploads.size(), kStyles.size());
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(Boards, AGameThatCannotBeShownIsOneFaultAndGoesNoFurther) {
    Elements unknownType = NumberedSlots(3, kQuestionsTop, false);
    unknownType.questions[0] = ElementChunk(77, {1});
    Elements shortOfAnswers = NumberedSlots(3, kQuestionsTop, false);
    shortOfAnswers.answers.pop_back();

    // Matching and clicking take up to 21 slots and a choice question up to 7 options, so 22 and 8
    // are the first counts refused. Each text is a part of the single fault expected.
    std::vector<std::tuple<int, Bytes, std::string>> cases{
        {kMatch, PlainGame(kMatch, 22), "Unhandled (22)"},
        {kClick, PlainGame(kClick, 22), "Unhandled (22)"},
        {kChoice, PlainGame(kChoice, 8), "Unhandled (8)"},
        {kChoice, ChoiceBlock({NumberedChoice(0, kQuestionsTop, false)}), "Unhandled (0)"},
        {kMatch, SlotBlock(shortOfAnswers), "[cBEE,"},
        {kClick, SlotBlock(NumberedSlots(3, 2, false)), "g_nTID_TopBottom has not been set!"}};
    for (const int style : kStyles) {
        cases.emplace_back(style, PlainGame(style, 0), "Unhandled (0)");
        cases.emplace_back(style, GameBlock(style, unknownType), "Unhandled (77)");
        if (style != kStatements) {
            cases.emplace_back(style, GameBlock(style, NumberedSlots(3, 5, false)),
                               "Unhandled (5)");
        }
    }
    for (const auto& [style, block, fault] : cases) {
        for (const bool warmUp : {true, false}) {
            SCOPED_TRACE(testing::Message() << style << ' ' << fault << ' ' << warmUp);
            cF::ClearShown();
            // Begin leaves the layout passes pending, so the fault has to come out of the start
            // itself. The Settle that follows would bring up tiles if the run had gone on.
            Begin(style, block, warmUp);
            EXPECT_EQ(cF::ShownCount(), 1);
            EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr(fault)));
            window.Settle();
            EXPECT_THAT(Tiles(), IsEmpty());
        }
    }
    // Nothing resets these counters during the loop, so one sum covers each case, warm-ups
    // included.
    EXPECT_EQ(warmUpsFinished + timerStarts + application.Count(kStartSound), 0);
}

TEST_F(Boards, NothingOfARunOutlivesIt) {
    // The simulator answers on the clock, so a run that is cut short has timers for Stop to
    // cancel.
    cGQ_Simulator::SetActive();
    for (const int style : kStyles) {
        SCOPED_TRACE(style);
        Begin(style, PlainGame(style));
        controller.Stop();
        window.Settle();
        EXPECT_EQ(timerStarts, 0);
        EXPECT_THAT(Tiles(), IsEmpty());

        // The warm-up's settles are still to come when the real game takes the board over.
        Begin(style, PlainGame(style, 1), /*warmUp=*/true);
        // The board has to be laid out for seven questions, not for the warm-up's one. Settles
        // left over from the warm-up must neither report it finished nor start the game timer a
        // second time.
        Play(style, PlainGame(style, 7));
        EXPECT_EQ(warmUpsFinished, 0);
        EXPECT_EQ(std::exchange(timerStarts, 0), 1);
        ExpectTilesApartAndOnTheScreen();

        controller.Stop();
        EXPECT_FALSE(window.Clock().HasTimers());
        const Texts before = Tiles();
        TapChoice(window, 0, 0);
        EXPECT_EQ(Tiles(), before);
    }
}

TEST_F(Boards, TheSimulationAnswersByItself) {
    cGQ_Simulator::SetActive();
    for (const auto& [style, duration, answers] : {std::tuple{kMatch, 2500, "AABBCC"},
                                                   {kChoice, 6000, "000"},
                                                   {kClick, 5000, "ABC"},
                                                   {kStatements, 3000, "000"}}) {
        Play(style, PlainGame(style));
        // Halting one millisecond short and then taking the last step pins the exact moment of the
        // upload. The simulated player pairs equal slots, as in AABBCC, or keeps choosing 0.
        window.Clock().Advance(duration - 1);
        EXPECT_THAT(uploads, IsEmpty());
        window.Clock().Advance(1);
        EXPECT_THAT(std::exchange(uploads, {}), ElementsAre(AnswersBlock(3, answers)));
    }
}

TEST_F(Boards, TheFullestAndTheWidestGamesStayOnTheScreen) {
    Elements wide = NumberedSlots(2, kQuestionsTop, false);
    wide.questions[0] = OverWideChunk();
    for (const int style : kStyles) {
        SCOPED_TRACE(style);
        for (const int orientation : {kQuestionsTop, kAnswersTop}) {
            wide.orientation = orientation;
            // These are the largest counts that a choice question and the two slot games accept.
            const Elements full = NumberedSlots(style == kChoice ? 7 : 21, orientation, true);
            for (const Elements& game : {full, wide}) {
                Play(style, GameBlock(style, game));
                ExpectTilesApartAndOnTheScreen();
            }
        }
    }
}

TEST_F(Boards, MultipleClickShrinksOnlyTheTopTileThatIsTooWide) {
    Elements game = NumberedSlots(3, kQuestionsTop, false);
    game.questions[1] = OverWideChunk();
    Play(kClick, SlotBlock(game));
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(click.Scale(), 1);
        // Only question 1 is over-wide. The same top tile serves each question, so it has to
        // return to full scale for question 2, while the board's own scale stays 1.
        EXPECT_EQ(click.Tile(Row::Top, 0).Scale() < 1, n == 1);
        ExpectTilesApartAndOnTheScreen();
        TapChoice(window, n, n);
    }
}

TEST_F(Boards, MultipleChoiceLaysOutAgainWhenAnOptionGrows) {
    Play(kChoice, PlainGame(kChoice));
    choice.Tile(Row::Bottom, 0).SetWidth(2000);
    window.Settle();
    window.Clock().Advance(25);
    ExpectTilesApartAndOnTheScreen();
    // Laying out a second time must not count as a second start of the game.
    EXPECT_EQ(timerStarts, 1);
}

}  // namespace
}  // namespace quorvex::test
