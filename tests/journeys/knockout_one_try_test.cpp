#include <charconv>

#include "game/game_commands.h"
#include "journeys/knockout.h"
#include "server/games/game_desk.h"
#include "server/questions/marking.h"
#include "support/board_taps.h"
#include "support/scratch_folder.h"
#include "support/server_process.h"

// A round's game is the player's one try: however the player comes back to it, its questions are
// not handed out again, and its time runs on the server from the moment they were.
namespace quorvex::test {
namespace {

using testing::Ne;

constexpr int kPoll = QX_Knockout_Match::kPollInterval;
constexpr char kWaiting[] = "Waiting for others players to catch up...";

Bytes RoundGame(const std::string& code) {
    return ElementWriter().MyString(code).MB(false).Close();
}

/// Creates a match of five on the form, and opens its page.
std::string OpenNewMatch(Journey& game, const std::string& description) {
    OpenMatches(game);
    std::string code = CreateMatch(game, description);
    game.Tap("Continue");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    return code;
}

/// The text on view after the first that reads `caption`, or "" if there is none.
std::string TextAfter(Journey& game, const std::string& caption) {
    const std::vector<std::string> texts = game.Texts();
    const auto found = std::ranges::find(texts, caption);
    return found == texts.end() || std::next(found) == texts.end() ? "" : *std::next(found);
}

/// The figure that the results screen shows before its unit, such as "seconds".
std::string ResultsReading(Journey& game, const std::string& unit) {
    const std::vector<std::string> texts = game.Texts();
    const auto found = std::ranges::find(texts, unit);
    return found == texts.begin() || found == texts.end() ? "" : *std::prev(found);
}

/// The whole number at the start of the text, or -1.
int Number(std::string_view text) {
    int number = -1;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

TEST(KnockoutOneTry, CancelGameAndAnotherDeviceFindTheRoundTriedOnTheServerProgram) {
    ServerProcess server;
    const std::uint16_t port = server.StartListening(0);
    Journey game({.serverPort = port});
    // Ann's tablet is her own other device.
    Classmate tablet(game, "Ann");
    LogInByTaps(game, "Ann");
    const std::string code = OpenNewMatch(game, "One try");
    Classmate ben(game, "Ben");
    ASSERT_EQ(ben.Join(code), RC::OKAY);
    game.Advance(kPoll);
    ASSERT_TRUE(game.Shows("(0 of 1)")) << game;

    // Five wrong answers, then Cancel Game: the round has had its try.
    game.Tap("Play");
    ASSERT_NO_FATAL_FAILURE(StartGame(game));
    ASSERT_TRUE(game.Mentions("Question 1 of ")) << game;
    const std::vector<int> wrong =
        Choices(cSC_GQ_Get::GetTID_Game(), cSC_GQ_Get::GetQuestions(), /*rightCount=*/0);
    for (int question = 0; question < 5; ++question) {
        ASSERT_NO_FATAL_FAILURE(TapChoice(game, question, wrong.at(question)));
    }
    ASSERT_TRUE(game.Mentions("Question 6 of ")) << game;
    game.Tap("Cancel Game");
    EXPECT_TRUE(game.Shows(kWaiting)) << game;
    EXPECT_FALSE(game.Shows("(0 of 1)")) << game;
    OpenMatches(game);
    game.Tap("One try");
    EXPECT_TRUE(game.Shows(kWaiting)) << "after reopening " << game;

    // The tablet is handed the same game, but not its questions.
    GameClient tablets(tablet.Device());
    const ServedGame same = tablets.Create(kKnockoutGames, RoundGame(code));
    EXPECT_EQ(tablets.SendFetch(same).returnCode, RC::GQ_RETRY_ILLEGAL);
    EXPECT_EQ(ben.Poll(code).status, G::DBM_STATUS_PLAYING);

    // The other way round: the tablet starts the round while the page still offers Play, and the
    // page's game then gets the reaction to a game that the server will not hand out.
    const std::string second = OpenNewMatch(game, "Two devices");
    ASSERT_EQ(ben.Join(second), RC::OKAY);
    game.Advance(kPoll);
    ASSERT_TRUE(game.Shows("(0 of 1)")) << game;
    const ServedGame onTablet = tablets.Start(kKnockoutGames, RoundGame(second));
    game.Tap("Play");
    ASSERT_NO_FATAL_FAILURE(StartGame(game));
    Acknowledge(game, "We're sorry but the Game Server has reset!");
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
    ASSERT_EQ(tablets.Upload(onTablet, kAllRight).returnCode, RC::OKAY);
    OpenMatches(game);
    game.Tap("Two devices");
    EXPECT_TRUE(game.Shows(kWaiting)) << game;
    EXPECT_THAT(Scoreboard(), testing::Contains(testing::Field(&ShownRow::score, Ne("-"))))
        << "the tablet's result " << game;
}

TEST(KnockoutOneTry, AGameLeftByClosingTheWindowRunsOutOfTimeOnTheServer) {
    ScratchFolder folder;
    PlayEarlierRun({.dataFolder = folder.Path()}, [](Journey& game) {
        LogInAs(game, "Ann");
        OpenNewMatch(game, "Closed window");
        game.Tap("Play");
        ASSERT_NO_FATAL_FAILURE(StartGame(game));
        game.Advance(40'000);
    });

    // The next start: the page does not offer the round again, and once the game's time is
    // over on the server, the 0 is Ann's result.
    Journey game({.dataFolder = folder.Path()});
    OpenMatches(game);
    game.Tap("Closed window");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    EXPECT_TRUE(game.Shows(kWaiting)) << game;
    EXPECT_FALSE(game.Shows("(0 of 1)")) << game;
    std::string code = TextAfter(game, "Join Code: ");
    std::erase(code, ' ');
    for (const char* name : {"Ben", "Cy"}) {
        Classmate classmate(game, name);
        ASSERT_EQ(classmate.Join(code), RC::OKAY);
        ASSERT_EQ(classmate.Play(code, 1).returnCode, RC::OKAY);
    }
    game.Advance(kPoll);
    EXPECT_TRUE(game.Shows(kWaiting)) << game;
    game.Advance(std::chrono::milliseconds(server::GameDesk::kTimeToUpload).count() + kPoll);
    EXPECT_TRUE(game.Mentions("You went out in round 1!")) << game;
}

TEST(KnockoutOneTry, TheRoundsClockFollowsTheTestClockFromTheFetchToTheLateZero) {
    Journey game;
    LogInAs(game, "Ann");
    const std::string code = OpenNewMatch(game, "Against the clock");
    Classmate ben(game, "Ben");
    Classmate cy(game, "Cy");
    Classmate dee(game, "Dee");
    for (Classmate* classmate : {&ben, &cy, &dee}) {
        ASSERT_EQ(classmate->Join(code), RC::OKAY);
    }
    game.Advance(kPoll);

    // An honest game scores exactly the time that its results show.
    game.Tap("Play");
    ASSERT_NO_FATAL_FAILURE(PlayToResults(game, {.rightCount = 8, .milliseconds = 30'000}));
    const std::string shownTime = ResultsReading(game, "seconds");
    const std::string shownCorrect = ResultsReading(game, "correct");
    const int milliseconds =
        Number(shownTime) * 1000 + Number(shownTime.substr(shownTime.find('.') + 1));
    EXPECT_GE(milliseconds, 30'000) << shownTime;
    EXPECT_EQ(ResultsReading(game, shownTime),
              cScore::Format(server::Score(Number(shownCorrect),
                                           Number(shownCorrect.substr(shownCorrect.find('/') + 1)),
                                           milliseconds)))
        << shownTime << ", " << shownCorrect << " " << game;
    game.Tap("Continue");

    // Ben finishes in time but his answers arrive late: they count, on the server's clock. Cy's
    // never arrive, and count as 0 once the slack is over.
    const ServedGame bens = ben.Start(code);
    const ServedGame cys = cy.Start(code);
    game.Advance(110'000);
    const UploadResult late = ben.Upload(bens, kAllRight, 95'000);
    ASSERT_EQ(late.returnCode, RC::OKAY);
    EXPECT_EQ(late.score,
              server::Score(late.correctCount, bens.questionCount,
                            110'000 - static_cast<int>(server::kNetworkAllowance.count())));
    game.Advance(21'000);
    EXPECT_EQ(cy.Upload(cys, kAllRight).returnCode, RC::GQ_CHUNK_MISMATCH);
    EXPECT_EQ(cy.Poll(code).status, G::DBM_STATUS_OUT);

    // In round 2, Ann's game runs out of time on her screen: she waits until the server's does.
    ASSERT_EQ(dee.Play(code, kAllRight).returnCode, RC::OKAY);
    ASSERT_EQ(dee.Play(code, kAllRight).returnCode, RC::OKAY);
    ASSERT_EQ(ben.Play(code, kAllRight).returnCode, RC::OKAY);
    game.Advance(kPoll);
    game.Tap("Next page");
    ASSERT_TRUE(game.Shows("(0 of 1)")) << game;
    game.Tap("Play");
    ASSERT_NO_FATAL_FAILURE(StartGame(game));
    game.Advance(100'100);
    ASSERT_TRUE(game.Shows("Game Timeout!!")) << game;
    game.Tap("Continue");
    EXPECT_TRUE(game.Shows(kWaiting)) << game;
    EXPECT_FALSE(game.Shows("(0 of 1)")) << game;
    game.Advance(std::chrono::milliseconds(server::GameDesk::kUploadSlack).count() + kPoll);
    EXPECT_TRUE(game.Mentions("You went out in round 2!")) << game;
}

}  // namespace
}  // namespace quorvex::test
