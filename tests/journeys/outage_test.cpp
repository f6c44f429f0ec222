#include <memory>

#include "game/game_commands.h"
#include "game/game_records.h"
#include "journeys/knockout.h"
#include "support/board_taps.h"
#include "support/server_process.h"

// A child answers the last question of a round game while the teacher's server program is down,
// for a restart or for longer. The game must count once, with the score that the child is shown.
namespace quorvex::test {
namespace {

/// What the stopwatch shows at the last answer.
constexpr int kGameTime = 15'000;

/// A match of Ann's, which the game plays, and Ben's, who has joined on a device of his own.
class OutageMatch {
public:
    OutageMatch() {
        LogInAs(game, "Ann");
        OpenMatches(game);
        code = CreateMatch(game, "Class 6D");
        game.Tap("Continue");
        game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
        ben = std::make_unique<Classmate>(game, "Ben");
        EXPECT_EQ(ben->Join(code), RC::OKAY);
    }

    /// Plays Ann's round game to its last answer, which is given while the server is down: killed
    /// just before it, as a Ctrl+C would, and started again on its folder after `outage` of the
    /// game's time.
    void AnswerTheLastQuestionDuringAnOutage(int outage) {
        game.Tap("Play");
        ASSERT_NO_FATAL_FAILURE(StartGame(game));
        const std::vector<int> choices =
            Choices(cSC_GQ_Get::GetTID_Game(), cSC_GQ_Get::GetQuestions(), kAllRight);
        ASSERT_FALSE(choices.empty());
        game.Advance(kGameTime);
        const int last = static_cast<int>(choices.size()) - 1;
        for (int question = 0; question < last; ++question) {
            ASSERT_NO_FATAL_FAILURE(TapChoice(game, question, choices.at(question)));
        }
        server.process.kill();
        server.process.waitForFinished();
        game.AwaitHangUp();
        ASSERT_NO_FATAL_FAILURE(TapChoice(game, last, choices.back()));
        game.Advance(outage);
        ASSERT_EQ(server.StartListening(port), port);
        ben->Reconnect();
    }

    /// The match holds one result, Ann's, with the score of the results screen.
    void ExpectCountedOnceWith(const std::string& shownScore) const {
        cSC_Knockout_Match whole;
        ben->Follow(code, whole);
        EXPECT_EQ(whole.ResultBytesHeld(), cSC_Knockout_Match::kRecordSize);
        using testing::Field;
        EXPECT_THAT(BoardOf(whole, 0, {"Ann", "Ben"}),
                    testing::ElementsAre(testing::AllOf(Field(&ShownRow::name, "Ann"),
                                                        Field(&ShownRow::score, shownScore)),
                                         Field(&ShownRow::score, "-")));
    }

    ServerProcess server;
    const std::uint16_t port = server.StartListening(0);
    Journey game{{.serverPort = port}};
    std::string code;
    std::unique_ptr<Classmate> ben;
};

TEST(Outage, ARoundGameFinishedWhileTheServerRestartsCountsOnceWithoutAnAlert) {
    OutageMatch match;
    Journey& game = match.game;
    ASSERT_NO_FATAL_FAILURE(match.AnswerTheLastQuestionDuringAnOutage(1500));
    game.Advance(kGivingUpTime);
    EXPECT_FALSE(game.Shows("Internet Error")) << game;

    game.Tap("Continue");
    ASSERT_TRUE(game.Shows("Results")) << game;
    EXPECT_TRUE(game.Shows("15.000")) << game;
    const std::string score = cGameResults::GetFinalScore();
    EXPECT_TRUE(game.Shows(score)) << game;
    game.Tap("Continue");
    EXPECT_TRUE(game.Shows("Waiting for others players to catch up...")) << game;
    match.ExpectCountedOnceWith(score);
}

TEST(Outage, ARoundGameFinishedInALongerOutageCountsOnceAfterTryAgain) {
    OutageMatch match;
    Journey& game = match.game;
    ASSERT_NO_FATAL_FAILURE(match.AnswerTheLastQuestionDuringAnOutage(20'000));
    ASSERT_TRUE(game.Shows("Internet Error")) << game;

    game.Tap("Try Again");
    game.Advance(1000);
    ASSERT_TRUE(game.Shows("Results")) << game;
    EXPECT_TRUE(game.Shows("15.000")) << game;
    const std::string score = cGameResults::GetFinalScore();
    EXPECT_TRUE(game.Shows(score)) << game;
    game.Tap("Continue");
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
    match.ExpectCountedOnceWith(score);

    // The match page shows the result, and the round is not offered again.
    OpenMatches(game);
    game.Tap("Class 6D");
    EXPECT_TRUE(game.Shows("Waiting for others players to catch up...")) << game;
}

}  // namespace
}  // namespace quorvex::test
