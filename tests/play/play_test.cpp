/*
 * Plays whole games through the interface, from the instructions to the results, the review or a
 * timeout, and checks what each ending reports to the mode that opened the game. Time moves when a
 * test advances it, so delays and limits are checked to the millisecond. Games come either from
 * the test server or, through OpenMadeUp, from blocks built here. The counters finished and
 * cancelled show which of the two callbacks ran.
 */
#include <array>

#include "game/glyphs.h"
#include "game/question_log.h"
#include "play/play_fixture.h"

namespace quorvex::test {
namespace {

using platform::Sound;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr int kChoice = TID::QX_GAME_MULTIPLE_CHOICE;
// Question set 200 is a multiple choice game, as the table in the first test shows.
constexpr int kChoiceSet = 200;

// Builds a block with numbered questions, the first of them 0 + 20.
Bytes SmallGame(int style, int count = 3) {
    return GameBlock(style, NumberedSlots(count, TID::TOP_BOTTOM_QUESTIONS_TOP, false));
}

using Play = PlayFixture;

TEST_F(Play, AGameOfEachStyleRunsFromTheInstructionsToItsMode) {
    for (const auto& [questionSet, name, instruction] :
         {std::tuple{100, "Click and Match", "click correct matching item below!"},
          {200, "Multiple Choice", "from the options below!"},
          {300, "Multiple Click", "from the options below!"},
          {400, "True or False", "click True or False!"}}) {
        Open(questionSet);
        const std::string count = std::to_string(cGameData::GetQuestionCount());
        EXPECT_THAT(game.Texts(), IsSupersetOf<std::string>({name, instruction, "0.000", "Game 1",
                                                             "Question 0 of " + count}));

        game.Tap("Start");
        // One millisecond short of the 250 ms that the preparing screen lasts.
        game.Advance(249);
        EXPECT_TRUE(game.Shows("Preparing Game...") && !game.Shows("Start")) << game;
        // Held back before the delay runs out, so the fetch has to wait and the waiting message
        // can be seen.
        game.HoldReplies();
        game.Advance(1000);
        EXPECT_TRUE(game.Shows("Please wait!") && Tiles().empty()) << game;
        game.ReleaseReplies();
        EXPECT_THAT(game.Texts(), IsSupersetOf<std::string>({"0.000", "Question 1 of " + count}));
        EXPECT_FALSE(game.Shows("Please wait!"));

        AnswerQuestions(game, {.rightCount = 3, .milliseconds = 12345});
        // The stopwatch must stand still after the last answer: a second later it still shows
        // 12.345.
        game.Advance(1000);
        EXPECT_THAT(game.Texts(),
                    IsSupersetOf<std::string>({"12.345", "Question " + count + " of " + count}));
        EXPECT_THAT(Tiles(), IsEmpty());
        EXPECT_EQ(game.SoundsPlayed().back(), Sound::soundPlay_Finish);

        game.Tap("Continue");
        EXPECT_THAT(game.Texts(), IsSupersetOf<std::string>({"Results", "12.345", "3/" + count,
                                                             cGameResults::GetFinalScore()}));
        EXPECT_GT(cGameResults::GetFinalScore_Float(), 0);
        // Reaching the results does not report the game; the mode hears of it when Continue is
        // tapped there.
        EXPECT_EQ(finished, 0);
        game.Tap("Continue");
        // Sets the counter back to 0, so the next style is again expected to add exactly one.
        EXPECT_EQ(std::exchange(finished, 0), 1);
    }
    EXPECT_EQ(cancelled, 0);
}

TEST_F(Play, TheReviewShowsWhichAnswersWereWrongAndReturnsToTheResults) {
    for (int questionSet = 4000; questionSet < 4016; ++questionSet) {
        SCOPED_TRACE(questionSet);
        Open(questionSet);
        PlayToResults(game, {.rightCount = 2});
        const auto results = game.Texts();
        const int count = cGameData::GetQuestionCount();

        game.Tap("View Correct Answers");
        for (int page = 1; page <= 4; ++page) {
            ASSERT_TRUE(game.Shows(std::to_string(page) + "/" + std::to_string(count))) << game;
            const auto tiles = Tiles();
            ASSERT_GE(tiles.size(), 2);
            // The last two tiles are equal when the given answer was the correct one. Two answers
            // were right, so pages 1 and 2 match and pages 3 and 4 differ.
            EXPECT_EQ(tiles.back() == tiles.at(tiles.size() - 2), page <= 2) << tiles.back();
            EXPECT_THAT(tiles, testing::Each(testing::Not(testing::ContainsRegex("[?#!]"))));
            game.Tap("Next page");
        }
        game.Tap("Back");
        // Coming back from the review must restore the results screen text for text.
        EXPECT_EQ(game.Texts(), results);
        game.Tap("Continue");
        EXPECT_EQ(std::exchange(finished, 0), 1);
    }
}

TEST_F(Play, TheQuestionMarkExplainsTheScore) {
    Open(kChoiceSet);
    PlayToResults(game);
    game.Tap("?");
    EXPECT_TRUE(game.Shows("Your score is calculated from")) << game;
}

TEST_F(Play, AReviewPageWithABadLetterShowsTheRest) {
    const int style = TID::QX_GAME_MULTIPLE_CLICK;
    cGameCorrect::SaveCount_NI(1, DigitGlyphBlock());
    // Z names no answer of this one-question game while A does. The review is filled and opened
    // directly, without a game being played.
    cGameCorrect::SaveAll(style, SmallGame(style, 1), AnswersBlock(1, "Z"), AnswersBlock(1, "A"), 1,
                          Bytes{0});
    game.App().Open(W::QX_GAME_CORRECT);
    game.Settle();
    EXPECT_THAT(Tiles(), ElementsAre("0 + 20 =", "0 + 20 = 100"));
    // The page number is missing from such a page, though its tiles are shown.
    EXPECT_FALSE(game.Shows("1/1"));
}

TEST_F(Play, AnUnknownReviewStyleIsAFault) {
    cGameCorrect::SaveAll(9, SmallGame(kChoice), {}, {}, 0, {});
    game.App().Open(W::QX_GAME_CORRECT);
    game.Settle();
    // No review exists for style 9, and the number appears in the fault.
    EXPECT_THAT(game.TakeFaults(), ElementsAre("[QX_GameCorrect,Start,10]  Unhandled (9)"));
}

TEST_F(Play, OnlyTheStopwatchIsRepaintedWhileItTicks) {
    Open(kChoiceSet);
    StartGame(game);
    game.Advance(1000);
    // Discards what was painted so far, so the next call covers just the 400 ms that follow.
    game.TakePaintedArea();

    game.Advance(400);
    const ui::Rect painted = game.TakePaintedArea();
    const ui::Rect stopwatch = game.FindAll("1.400").at(0)->StageArea();
    EXPECT_TRUE(painted.Contains(stopwatch.Centre()));
    // Twenty pixels of slack around the stopwatch; repainting a tile or the whole stage would
    // exceed it.
    EXPECT_LT(painted.width, stopwatch.width + 20);
    EXPECT_LT(painted.height, stopwatch.height + 20);
}

TEST_F(Play, AGamePastTheTimeLimitEndsAsCancelled) {
    Open(kChoiceSet);
    StartGame(game);
    // Empties the list, so the count below covers the timeout and the tap on Continue.
    TakeRequestCount();
    game.Advance(100000);
    // Exactly 100 seconds is still within the limit; the timeout appears a moment later.
    EXPECT_TRUE(game.Shows("100.000")) << game;
    game.Advance(40);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Timeout", "Game Timeout!!"}));
    EXPECT_THAT(Tiles(), IsEmpty());

    game.Tap("Continue");
    // A game that times out this way uploads nothing.
    EXPECT_EQ(TakeRequestCount(), 0);
    EXPECT_EQ(std::pair(finished, cancelled), std::pair(0, 1));
}

TEST_F(Play, ALastAnswerJustPastTheLimitIsUploadedButStillATimeOut) {
    Open(kChoiceSet);
    StartGame(game);
    // The last answer arrives 1 ms past the limit, before the timeout has ended the game. The time
    // is recorded as 100.001, but the timeout screen replaces the usual ending and the finishing
    // sound is not played.
    AnswerQuestions(game, {.milliseconds = 100001});
    EXPECT_EQ(cGameResults::GetGame_TimeTaken(), "100.001");
    EXPECT_TRUE(game.Shows("Game Timeout!!")) << game;
    EXPECT_THAT(game.SoundsPlayed(), ElementsAre(Sound::soundPlay_Start));
}

TEST_F(Play, EveryWayOutAtEveryStageEndsTheGame) {
    // Each entry brings a freshly opened game to one stage. Combined with the three ways out this
    // makes nine rounds, and all of them share the same game object.
    const std::array<std::pair<const char*, Callback>, 3> stages{
        {{"preparing", [&] { game.Tap("Start"); }},
         {"fetching",
          [&] {
              // With its reply held back, the fetch is still open when the player leaves.
              game.HoldReplies();
              StartGame(game);
              game.App().tmaComms_Clear();
          }},
         {"playing", [&] { StartGame(game); }}}};
    const std::array<std::pair<const char*, Callback>, 3> waysOut{
        {{"Cancel Game", [&] { game.Tap("Cancel Game"); }},
         {"Home", [&] { game.App().ssHome(false); }},
         {"a fault", [&] { cF::SGH("Test", "WayOut", 10); }}}};

    for (const auto& [stage, reach] : stages) {
        for (const auto& [wayOut, leave] : waysOut) {
            SCOPED_TRACE(testing::Message() << wayOut << " while " << stage);
            Open(kChoiceSet);
            reach();
            leave();
            // A reply that arrives after the player has left must not bring the board back.
            game.ReleaseReplies();
            const auto sounds = game.SoundsPlayed();
            // Longer than the 100-second limit, so a stopwatch left running would show its timeout
            // or play a sound.
            game.Advance(101000);

            EXPECT_FALSE(game.Shows("Game Timeout!!"));
            EXPECT_FALSE(cNI::CheckFakeQuestions());
            EXPECT_THAT(Tiles(), IsEmpty());
            EXPECT_EQ(game.SoundsPlayed(), sounds);
            // The fault leaves an alert on view, which has to be dismissed before the next round
            // opens a game.
            if (!game.TakeFaults().empty()) {
                game.Tap("Try Again");
            }
        }
    }
    // Three cancellations in nine rounds, one for each stage left with Cancel Game. Going home or
    // running into a fault calls neither callback.
    EXPECT_EQ(std::pair(finished, cancelled), std::pair(0, 3));
}

TEST_F(Play, AFaultyWarmUpFetchesNothingAndLeavesTheDigitsOn) {
    // The warm-up has no questions, too many questions or an unknown style; the fault text
    // contains the offending number.
    for (const auto& [style, sample, fault] :
         {std::tuple{kChoice, SmallGame(kChoice, 0), "Unhandled (0)"},
          {TID::QX_GAME_MULTIPLE_CLICK, SmallGame(0, 22), "Unhandled (22)"},
          {7, SmallGame(kChoice), "Unhandled (7)"}}) {
        OpenMadeUp(kChoice, 3, style, sample);
        TakeRequestCount();
        StartGame(game);
        EXPECT_THAT(game.TakeFaults(), ElementsAre(HasSubstr(fault)));
        // The warm-up is checked before the fetch is sent, so a faulty one causes no request.
        EXPECT_EQ(TakeRequestCount(), 0);
        EXPECT_FALSE(cNI::CheckFakeQuestions());
        game.Tap("Try Again");
    }
    // A normal game afterwards shows that the faults left nothing behind that would disturb it.
    Open(kChoiceSet);
    PlayGame(game);
    EXPECT_EQ(finished, 1);
}

TEST_F(Play, AFetchThatFailsEndsOnTheAlert) {
    const std::array<std::pair<Callback, const char*>, 3> cases{
        {{[&] { ReplyToFetch(7, SmallGame(kChoice)); }, "Unhandled (7)"},
         {[&] { ReplyToFetch(kChoice, SmallGame(kChoice, 8)); }, "Unhandled (8)"},
         {[&] { game.Network().script = [](int) -> std::optional<Bytes> { throw 0; }; },
          "Function call failed!"}}};
    for (const auto& [misbehave, fault] : cases) {
        Open(kChoiceSet);
        // Set up between opening and starting, so it affects the fetch and not the opening of the
        // game.
        misbehave();
        StartGame(game);
        // Removes the throwing script so that later requests are answered normally again.
        game.Network().script = {};
        // Runs past the time limit: exactly one fault may be reported, and no timeout may cover
        // the alert.
        game.Advance(101000);
        EXPECT_THAT(game.TakeFaults(), ElementsAre(HasSubstr(fault)));
        ASSERT_TRUE(game.Shows("Application Error!")) << game;
        game.Tap("Try Again");
    }
}

TEST_F(Play, TheFetchedGameDecidesTheBoardAndTheHeaderTheTitle) {
    // Three styles meet here: the header says multiple choice, the warm-up click and match, the
    // fetched game true or false. The header also claims one question, while SmallGame makes
    // three.
    OpenMadeUp(kChoice, 1, TID::QX_GAME_CLICK_AND_MATCH, SmallGame(0));
    ReplyToFetch(TID::QX_GAME_TRUE_OR_FALSE, SmallGame(TID::QX_GAME_TRUE_OR_FALSE));
    StartGame(game);
    game.Tap("True");
    // After the tap the board shows 1 + 20, the question after 0 + 20, although the text still
    // reads Question 1 of 1.
    EXPECT_THAT(Tiles(), ElementsAre("1 + 20", "101", "True", "False"));
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Multiple Choice", "Question 1 of 1"}));
}

TEST_F(Play, AGameThatTheServerHasForgottenEndsOnHome) {
    OpenMadeUp(kChoice, 3, kChoice, SmallGame(kChoice));
    // No reply is scripted, so the fetch reaches the test server, which does not know this game.
    StartGame(game);
    EXPECT_TRUE(game.Shows("Game Server Reset")) << game;
    game.Tap("Okay");
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
    // Ending on Home this way tells the mode nothing.
    EXPECT_EQ(finished + cancelled, 0);
}

TEST_F(Play, AServerThatDiesInMidGameEndsOnTheAlertAndTheNextGameWorks) {
    Open(kChoiceSet);
    StartGame(game);
    // Stopped after the questions have been fetched, so the failure comes when the answers are
    // sent.
    game.StopServer();
    AnswerQuestions(game);
    game.Advance(101000);
    ASSERT_TRUE(game.Shows("Try Again")) << game;

    // The server must run again before the next game is opened.
    game.StartServer();
    game.Tap("Try Again");
    Open(kChoiceSet);
    PlayGame(game);
    EXPECT_EQ(std::pair(finished, cancelled), std::pair(1, 0));
}

TEST_F(Play, TheSimulationPlaysReviewsAndReportsThreeTimes) {
    cGQ_Simulator::SetActive();
    Open(kChoiceSet);
    const int count = cGameData::GetQuestionCount();
    // Preparing takes 250 ms and each question two seconds, so ten questions would need 20250 ms.
    // No button is tapped in this test.
    game.Advance(250 + 2000 * count);
    EXPECT_TRUE(game.Shows("Results")) << game;
    EXPECT_EQ(finished, 1);

    // The review then moves on by itself, one second for each question.
    game.Advance(1000 * count);
    EXPECT_THAT(game.Texts(), Contains(std::to_string(count) + "/" + std::to_string(count)));
    game.Advance(1000);
    // One report came with the results and two more have followed by the end of the review.
    EXPECT_EQ(finished, 3);
    game.Advance(10000);
    EXPECT_TRUE(game.Shows("Results")) << game;
}

}  // namespace
}  // namespace quorvex::test
