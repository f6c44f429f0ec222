#include <gmock/gmock.h>

#include "support/journey.h"

namespace quorvex::test {
namespace {

using testing::IsSupersetOf;

/// The menu's rows, with a text that only their panel shows.
constexpr std::pair<const char*, const char*> kPanels[] = {
    {"Comms DOR", "Comms DOR (QK=0)"},
    {"FileIO", "Test DeviceID"},
    {"GQ Dev", "+1"},
    {"GQ Specific", "Custom"},
    {"GQ Zimulation", "Sequential"},
    {"Reuse", "Stop"},
    {"Screens", "Play_Timeout"},
    {"TMA", "Error Generic"},
    {"TMD", "TMD 1"},
    {"TMO", "TMO"},
    {"TMO_QM", "TMO"},
    {"TMS", "Match Incorrect"},
};

void OpenMenu(Journey& game) {
    game.Tap("Home");
    game.Tap("The online math");
    ASSERT_TRUE(game.Shows("GQ Zimulation")) << game;
}

void OpenPanel(Journey& game, const std::string& caption) {
    const auto found = game.FindAll(caption);
    ASSERT_FALSE(found.empty()) << caption << " " << game;
    game.Tap(*found.front()->Parent()->Children().front());
}

TEST(DeveloperToolsInTheDevelopmentBuild, TheMenuOpensEveryPanelAndRaisesEveryAlertAndDialog) {
    Journey game;
    // The development build starts on the list of knockout matches.
    ASSERT_THAT(game.TakeFaults(), testing::IsEmpty());
    ASSERT_TRUE(game.Shows("Knockout Matches")) << game;
    ASSERT_NO_FATAL_FAILURE(OpenMenu(game));
    for (const auto& [row, shown] : kPanels) {
        ASSERT_NO_FATAL_FAILURE(OpenPanel(game, row));
        EXPECT_TRUE(game.Shows(shown)) << row << " " << game;
        game.Tap("Back");
    }

    // Each panel of the alert that has a way out, and then the two that have none.
    for (const auto& [button, title] : {std::pair{"Error CD", "Bad Server Request!"},
                                        {"Error Generic", "Application Error!"},
                                        {"Error Internet", "Internet Error"},
                                        {"Error Started", "Server not Started!"}}) {
        OpenPanel(game, "TMA");
        game.Tap(button);
        ASSERT_TRUE(game.Shows(title)) << game;
        game.Tap("Try Again");
        game.Advance(1000);
        ASSERT_NO_FATAL_FAILURE(OpenMenu(game));
    }

    OpenPanel(game, "TMS");
    game.Tap("Communicating With Server");
    game.Tap("GQ Testing");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"We are communicating with server!", "GQ Testing"}));
    game.Tap("Match Incorrect");
    EXPECT_TRUE(game.Shows("Incorrect Join"));
    game.Tap("Okay");
    game.Tap("Training Reset");
    EXPECT_TRUE(game.Shows("Training - Reset All"));
    game.Tap("Reset All");

    OpenPanel(game, "TMD");
    game.Tap("TMC 1");
    EXPECT_TRUE(game.Shows("Adding 1...")) << game;
    game.Tap("Okay");
    EXPECT_TRUE(game.Mentions("a = 0 ")) << game;
    game.Tap("Okay");
    game.Tap("Back");

    OpenPanel(game, "TMA");
    game.Tap("Startup");
    EXPECT_TRUE(game.Shows("Connecting to our servers...")) << game;
    game.App().shTMA();
    game.Settle();
    game.Tap("MM_Stage2");
    EXPECT_TRUE(game.Shows("Maintenance Mode")) << game;
    game.App().Startup_Comms();
    game.Advance(1000);
    ASSERT_NO_FATAL_FAILURE(OpenMenu(game));
    OpenPanel(game, "TMA");
    game.Tap("Error Version");
    EXPECT_TRUE(game.Shows("New Version Available")) << game;
}

}  // namespace
}  // namespace quorvex::test
