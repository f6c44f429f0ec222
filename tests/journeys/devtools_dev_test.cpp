/*
 * Walks through the developer tools in a single session on a small stage, checking screen after
 * screen that the layout fits. Each step starts from the screen the previous one left, so the taps
 * that put an alert, overlay or console away matter as much as those that raise it.
 */
#include "foundation/trace.h"
#include "journeys/devtools.h"
#include "screen/windows.h"
#include "support/layout_checks.h"

namespace quorvex::test {
namespace {

using testing::IsSupersetOf;

TEST(DeveloperToolsInTheDevelopmentBuild, TheMenuOpensEveryPanelAndRaisesEveryAlertAndDialog) {
    // The smallest of the stages, where the panels have the least room.
    Journey game({.width = 1024, .height = 768});
    ASSERT_THAT(game.TakeFaults(), testing::IsEmpty());
    EXPECT_TRUE(game.Shows("Knockout Matches")) << "the first screen " << game;
    // An ASSERT inside a helper returns from the helper alone. The wrapper ends the test as well,
    // so no later tap lands on the wrong screen.
    ASSERT_NO_FATAL_FAILURE(OpenMenu(game));
    ExpectEverythingFits(game, "developer-menu");
    for (const auto& [row, shown] : kPanels) {
        ASSERT_NO_FATAL_FAILURE(OpenPanel(game, row));
        EXPECT_TRUE(game.Shows(shown)) << row << " " << game;
        ExpectEverythingFits(game, std::string("developer-") + row);
        ASSERT_NO_FATAL_FAILURE(Back(game));
    }
    // More lines of the speed test's length than the screen holds.
    for (int line = 1; line <= 40; ++line) {
        // The numbers run from 1111 to 44440, so the later lines have the length of a five-digit
        // time.
        cDebug::Add("Internet Connection Test Timetaken: " + std::to_string(line * 1111));
    }
    game.Open(W::DEBUG);
    ExpectEverythingFits(game, "developer-debug");
    ASSERT_NO_FATAL_FAILURE(OpenMenu(game));

    // Each panel of the alert that has a way out, and then the two that have none.
    for (const auto& [button, title] : {std::pair{"Error CD", "Bad Server Request!"},
                                        {"Error Generic", "Application Error!"},
                                        {"Error Internet", "Internet Error"},
                                        {"Error Started", "Server not Started!"}}) {
        OpenPanel(game, "TMA");
        game.Tap(button);
        ASSERT_TRUE(game.Shows(title)) << game;
        ExpectEverythingFits(game, std::string("developer-alert-") + button);
        // Try Again leads back to Home after a second of the game's clock, and OpenMenu needs
        // Home.
        game.Tap("Try Again");
        game.Advance(1000);
        ASSERT_NO_FATAL_FAILURE(OpenMenu(game));
    }

    OpenPanel(game, "TMS");
    game.Tap("Communicating With Server");
    game.Tap("GQ Testing");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"We are communicating with server!", "GQ Testing"}));
    ExpectEverythingFits(game, "developer-overlays");
    game.Tap("Match Incorrect");
    EXPECT_TRUE(game.Shows("Incorrect Join"));
    ExpectEverythingFits(game, "developer-incorrect-join");
    game.Tap("Okay");
    game.Tap("Training Reset");
    EXPECT_TRUE(game.Shows("Training - Reset All"));
    ExpectEverythingFits(game, "developer-training-reset");
    game.Tap("Reset All");

    OpenPanel(game, "TMD");
    game.Tap("TMD 100     ");
    ExpectEverythingFits(game, "developer-line-console");
    game.Tap("Reset");
    // The console covers the panel, so it has to go before the next button can be tapped.
    game.Tap("Okay");
    game.Tap("TMC 1");
    EXPECT_TRUE(game.Shows("Adding 1...")) << game;
    ExpectEverythingFits(game, "developer-consoles");
    // Both consoles are up, one above the other, and each needs its own Okay.
    game.Tap("Okay");
    EXPECT_TRUE(game.Mentions("a = 0 ")) << game;
    game.Tap("Okay");
    game.Tap("Back");

    OpenPanel(game, "TMA");
    game.Tap("Startup");
    EXPECT_TRUE(game.Shows("Connecting to our servers...")) << game;
    // The start-up panel covers the buttons, so the alert panel is called back directly.
    game.App().shTMA();
    game.Settle();
    game.Tap("MM_Stage2");
    EXPECT_TRUE(game.Shows("Maintenance Mode")) << game;
    game.App().Startup_Comms();
    game.Advance(1000);
    ASSERT_NO_FATAL_FAILURE(OpenMenu(game));
    OpenPanel(game, "TMA");
    // Kept for last because this alert has no Try Again to leave by.
    game.Tap("Error Version");
    EXPECT_TRUE(game.Shows("New Version Available")) << game;
}

}  // namespace
}  // namespace quorvex::test
