/*
 * Drives the whole game through a Journey and checks the panels that take over the screen on
 * errors, faults and startup. Most tests raise an alert, read its texts, then tap "Try Again" and
 * advance the clock to see what the restart keeps or drops. Faults are collected on the side and
 * can be taken out with TakeFaults.
 */
#include <gmock/gmock.h>

#include "dialogs/messages.h"
#include "link/account_commands.h"
#include "protocol/type_ids.h"
#include "support/journey.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;

TEST(Alert, EachErrorStatusReplacesEveryScreenByItsPanel) {
    struct Case {
        int status;
        std::vector<std::string> texts;
        // Whether a request queued behind the failed one is still sent once the error status has
        // arrived.
        bool waitingRequestGoesOut;
    };
    const Case cases[] = {
        {G::BC_RESPONSE_ERROR,
         {"Application Error!", "If the problem continues:",
          "Go to the Google Play Store,\nand update to the latest version!", "Try Again"},
         false},
        {G::BC_RESPONSE_BAD_CD,
         {"Bad Server Request!",
          "Go to the Google Play Store on your device,\nand update to the latest version!",
          "Try Again"},
         true},
        {G::BC_RESPONSE_BAD_IPM,
         {"Reconnect Needed", "Our server was reset,", "and we need to reconnect...", "Try Again"},
         false},
        {G::BC_RESPONSE_BAD_SNS,
         {"Server not Started!", "Cannot connect to Server!", "Try Again"},
         true},
    };

    // One game runs through all cases, so each case has to end on "Welcome!" for the next to start
    // from a working state.
    Journey game;
    for (const Case& each : cases) {
        game.Network().script = [&](int) {
            game.Network().script = nullptr;
            return WriteReplyEnvelope({.status = each.status});
        };
        bool answered = false;
        // The panel must remove this message without pressing its button, so its callback fails
        // the test if it ever runs.
        tmo::error("Never answered", "", "", "", [] { ADD_FAILURE(); });
        cSC_UT_InternetTest::Go({});
        // Only the first reply carries the error status. This second request waits behind the
        // first, so answered tells whether the queue moved on or was dropped.
        cSC_UT_InternetTest::Go([&] { answered = true; });
        game.Settle();
        EXPECT_EQ(game.Texts(), each.texts);
        EXPECT_EQ(answered, each.waitingRequestGoesOut) << each.status;
        game.Snapshot("alert-status-" + std::to_string(each.status));

        game.Tap("Try Again");
        game.Advance(1000);
        EXPECT_TRUE(game.Shows("Welcome!")) << game;
    }
}

TEST(Alert, AFaultShowsItsCodeOnceAndKeepsScreensAwayUntilTryAgain) {
    Journey game;
    cF::Error("Test", "First", 10, "With a code", "E0103");
    // Opening Home while the alert is up must not cover or replace it.
    s::ssHome();
    game.Settle();
    EXPECT_THAT(game.Texts(), ElementsAre("Application Error!", "Error Code: E0103", testing::_,
                                          testing::_, "Try Again"));
    game.Snapshot("alert-fault");

    game.Tap("Try Again");
    game.Advance(1000);
    // This fault has no code. That it shows at all proves that the restart made the reporter ready
    // for a new first fault, and the missing "Error Code" proves that E0103 was not carried over.
    cF::SGH("Test", "Second", 10);
    game.Settle();
    EXPECT_TRUE(game.Shows("Application Error!")) << game;
    EXPECT_FALSE(game.Mentions("Error Code")) << game;
    EXPECT_THAT(game.TakeFaults(), ElementsAre("[Test,First,10]  With a code",
                                               "[Test,Second,10]  Shouldn't get here!"));
}

TEST(Alert, TheInternetErrorOutlastsAFaultWhoseCodeShowsAtTheRestart) {
    Journey game({.serverUp = false});
    game.Advance(kGivingUpTime);
    // The fault comes while "Internet Error" is on view. It must not change that panel, but its
    // code is kept and appears on the "Restarting" panel.
    cF::Error("Test", "Offline", 10, "With a code", "E0200");
    game.Settle();
    EXPECT_THAT(game.Texts(), ElementsAre("Internet Error", testing::_, "Try Again"));

    game.StartServer();
    game.Tap("Try Again");
    // With the replies held back the restart cannot finish, so its panel is still there to be
    // read.
    game.HoldReplies();
    game.Advance(1000);
    EXPECT_THAT(game.Texts(), testing::IsSupersetOf({"Restarting", "Error Code: E0200"}));
    EXPECT_EQ(game.TakeFaults().size(), 1U);
}

TEST(Alert, OneRaisedDuringTryAgainsPauseIsNotOverwritten) {
    Journey game;
    game.App().tmaError(TID::TMA_ERROR_STARTED);
    game.Tap("Try Again");
    // The clock stops 500 into the pause before the restart. The later 5000 go well past its end,
    // so a restart still pending from the tap would wipe out "Bad Response".
    game.Advance(500);
    game.App().tmaError(TID::TMA_ERROR_HTTP);
    game.Advance(5000);

    EXPECT_THAT(game.Texts(), ElementsAre("Bad Response", testing::_, "Try Again"));
    game.Snapshot("alert-bad-response");
}

TEST(Alert, TheStartupPanelShowsProgressUntilItsNextStart) {
    Journey game({.script = [](int) { return Bytes(); }});
    game.App().TMA_PercentageComplete("50%");
    EXPECT_THAT(game.Texts(), ElementsAre("Connecting to our servers...", "(50%)"));
    game.Snapshot("alert-progress");
    // A new startup must drop the old percentage instead of showing "(50%)" until the next
    // progress call.
    game.App().tmaStartup();
    EXPECT_THAT(game.Texts(), ElementsAre("Connecting to our servers..."));
}

}  // namespace
}  // namespace quorvex::test
