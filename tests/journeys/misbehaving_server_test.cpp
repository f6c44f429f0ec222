/*
 * Journeys against a scripted peer that spoils chosen replies on their way to the game. A spoiled
 * reply must lead either to a quiet new request or to the alert, from which Try Again returns to
 * the welcome screen. Each spoiling is arranged before the step that triggers the reply, and
 * expected faults are taken from the journey right after it.
 */
#include <gmock/gmock.h>

#include "link/account_commands.h"
#include "protocol/command_ids.h"
#include "support/journey.h"
#include "support/player.h"
#include "support/results_reply.h"
#include "support/scripted_peer.h"

namespace quorvex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

TEST(MisbehavingServer, ATruncatedReplyIsAskedForAgainAndADamagedOneEndsOnTryAgain) {
    // Arranged while the journey is being built, because the reply to spoil belongs to the start
    // itself.
    Journey game({.preparePeer = [](ScriptedPeer& peer) {
        peer.SpoilCommand(CID::UT_ADD, mischief::Drop(12));
    }});
    EXPECT_TRUE(game.Shows("Connecting to our servers...")) << game;
    // Nothing is tapped here: time alone has to bring the game past the truncated reply.
    game.Advance(4500);
    EXPECT_TRUE(game.Shows("Welcome!")) << game;

    // Applies to whichever reply comes next, so it has to stand directly before the request.
    game.Peer().SpoilNext(mischief::Damage(0));
    cSC_UT_InternetTest::Go({});
    game.Settle();
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Application Error!", "Error Code: E0101"}));
    EXPECT_THAT(game.TakeFaults(), Contains(HasSubstr("Latch mismatch")));

    game.Tap("Try Again");
    game.Advance(1000);
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

TEST(MisbehavingServer, ResultsWhoseAnswersDoNotFitTheGameEndOnTheAlertAndTheNextGameWorks) {
    Journey game({.developerServer = true});
    // The first as a mutating proxy once let it through: control bytes before the answers of a
    // True or False game. Then an answer too many, on each board.
    const std::vector<std::pair<int, std::function<void(std::string&)>>> cases{
        {400, [](std::string& answers) { answers.insert(0, 9, '\x01'); }},
        {100, [](std::string& answers) { answers += "AA"; }},
        {200, [](std::string& answers) { answers += '0'; }},
        {300, [](std::string& answers) { answers += 'A'; }},
        {400, [](std::string& answers) { answers += '1'; }}};
    // All cases share one journey, so each starts from the welcome screen that the one before it
    // reached.
    for (const auto& [questionSet, spoil] : cases) {
        SCOPED_TRACE(questionSet);
        // The editor holds spoil by reference, so the upload has to be answered within this pass
        // of the loop.
        game.Peer().SpoilCommand(
            CID::QX_TESTING_GQ_UPLOAD,
            EditCorrectAnswers([&](int&, std::string& answers) { spoil(answers); }));
        OpenTestGame(game, questionSet, {}, {});
        StartGame(game);
        AnswerQuestions(game);
        // Exactly one fault is accepted; a second one from the same reply would fail the match.
        EXPECT_THAT(game.TakeFaults(), ElementsAre(HasSubstr("do not fit the game")));
        ASSERT_TRUE(game.Shows("Application Error!")) << game;
        game.Tap("Try Again");
        game.Advance(1000);
        EXPECT_TRUE(game.Shows("Welcome!")) << game;
    }

    // The same question set as the first and last cases, now with its answers left alone. The
    // callback must run once, even with a detour through the correct answers.
    int finished = 0;
    OpenTestGame(game, 400, [&] { ++finished; }, {});
    PlayToResults(game);
    game.Tap("View Correct Answers");
    EXPECT_TRUE(game.Shows("Correct answer:")) << game;
    game.Tap("Back");
    game.Tap("Continue");
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace quorvex::test
