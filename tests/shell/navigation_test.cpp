/*
 * Drives the app through a Journey, which taps captions, moves time on and reports what is on
 * view, and checks the screen, background or title bar that results. Signing in and opening some
 * windows happen by direct calls into the app, past its buttons. The current view, the user id and
 * the signed-in state are reached through static calls, so a test can compare them with the
 * screen.
 */
#include <QImage>
#include <gmock/gmock.h>

#include "link/current_user.h"
#include "link/server_address.h"
#include "protocol/type_ids.h"
#include "screen/windows.h"
#include "support/journey.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// Hands the user record straight to cSC_UR under the current id, so no log-in form has to be
// filled in.
void SignIn(Journey& game, const std::string& name) {
    cSC_UR::Add_Finish({.baUPID = cUPID::Get(),
                        .szEmail = "ada@school.example",
                        .szFirst = name,
                        .szLast = "Lovelace",
                        .nCountry = 10});
    game.Settle();
}

QRgb BackgroundColour(Journey& game) {
    // Samples near the bottom left corner: in a picture 768 high the point is (3, 765).
    const QImage pixels = game.Pixels();
    return pixels.pixel(3, pixels.height() - 3);
}

TEST(Navigation, LeadsFromHomeToBothPickersAndBack) {
    // Each step starts from the view that the one before it reached, so the order is part of the
    // test and a wrong view ends it at once.
    const std::pair<const char*, V> steps[] = {
        {"Start", V::QX_START},      {"Single Player", V::QX_START_SINGLE},
        {"Back arrow", V::QX_START}, {"Multiplayer", V::QX_START_MULTI},
        {"Back arrow", V::QX_START}, {"Back arrow", V::HOME},
        {"About", V::ABOUT},         {"Home", V::HOME},
    };
    Journey game({.width = 2340, .height = 1080});
    for (const auto& [button, view] : steps) {
        game.Tap(button);
        ASSERT_EQ(cV::Current(), view) << button << ": " << game;
        EXPECT_EQ(game.Shows("Back arrow"), view != V::HOME && view != V::ABOUT) << game;
        EXPECT_EQ(game.Shows("Login"), view != V::ABOUT) << game;
        EXPECT_EQ(game.Shows("Levels"), view == V::QX_START_SINGLE) << game;
        EXPECT_EQ(game.Shows("Knockout"), view == V::QX_START_MULTI) << game;
        game.Snapshot("wide-" + std::to_string(static_cast<int>(view)));
    }
}

TEST(Navigation, OfTwoOpenersInARowTheLaterWins) {
    Journey game;
    // The two calls follow each other with no Settle between them, which is the case under test.
    game.App().Open(W::QX_START);
    s::ssHome();
    game.Settle();
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Welcome!", "About"}));
    EXPECT_FALSE(game.Shows("Single Player")) << game;
}

TEST(Navigation, WhatCannotBeOpenedOrFoundIsAFault) {
    Journey game;
    const std::pair<Callback, const char*> cases[] = {
        {[] { cApp::Get().Open(W::NETWORK_ERROR); }, "[sW,Get,10]  Could not find Window (10)"},
        {[] { s::ssMatches_List(); }, "Previous nSSID not set. Possibly started on Join directly?"},
        {[] { s::ssMatches_List(-112); }, "nSSID is -112. This should have been handled above!"},
        {[] { s::ssMatches_List(7); }, "Unhandled (7)"},
        {[] { s::GetBitmap("Button_Play.png"); },
         "[,GetBitmap,10]  Unable to graphic: Button_Play.png"},
        {[] { s::GetBitmapData("Blue_QX_App.png"); }, "Unable to graphic: Blue_QX_App.png"},
    };
    for (const auto& [attempt, fault] : cases) {
        attempt();
        // One matcher in ElementsAre demands exactly one fault, and EndsWith leaves the start of
        // its line open.
        EXPECT_THAT(game.TakeFaults(), ElementsAre(testing::EndsWith(fault)));
        // Back to Home, so that the next case starts from a working screen.
        game.Tap("Try Again");
        game.Advance(1000);
        ASSERT_TRUE(game.Shows("Welcome!")) << game;
    }
}

TEST(Backgrounds, HomeRestoresTheOrdinaryOneHoweverAGameWasLeft) {
    Journey game({.width = 1024, .height = 768});
    const QRgb ordinary = BackgroundColour(game);

    game.App().Background_Game();
    EXPECT_NE(BackgroundColour(game), ordinary);
    game.Tap("Home");
    EXPECT_EQ(BackgroundColour(game), ordinary);

    game.App().Background_Game();
    // The second way out of a game leads through the error window, which keeps a background other
    // than the ordinary one until Try Again.
    game.App().tmaError(TID::TMA_ERROR_RECONNECT);
    EXPECT_NE(BackgroundColour(game), ordinary);
    game.Tap("Try Again");
    game.Advance(1000);
    EXPECT_EQ(BackgroundColour(game), ordinary);
}

TEST(TitleBar, ALongNameAndALongTitleKeepClearOfEachOther) {
    Journey game;
    const std::string name(30, 'W');
    const std::string title(40, 'M');
    SignIn(game, name);
    game.App().svKnockout_Match(title);
    game.Snapshot("title-bar-long");

    // The captions are listed from left to right. The right end of the last one is carried in
    // edge, so each must start beyond its neighbour.
    double edge = 0;
    for (const std::string& caption :
         std::vector<std::string>{"Home", "Back arrow", title, name, "Edit", "Logout"}) {
        const ui::Rect area = game.FindAll(caption).at(0)->StageArea();
        EXPECT_GT(area.x, edge) << caption;
        edge = area.Right();
    }
    EXPECT_LT(edge, 1280);
}

TEST(LogOut, ShowsLoginAtOnceAndHomeWithTheNewIdentity) {
    Journey game;
    SignIn(game, "Ada");
    // A copy, since the stored id changes with the log-out.
    const Bytes registered = cUPID::Get();  // NOLINT(performance-unnecessary-copy-initialization)
    game.Tap("Start");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Ada", "Edit", "Logout"}));
    EXPECT_FALSE(game.Shows("Login") || game.Mentions("Lovelace") || game.Mentions("England"))
        << game;
    game.Snapshot("signed-in");

    // Holding the replies back makes the time between the log-out and the server's answer visible:
    // Login is there already, while the start view stays.
    game.HoldReplies();
    game.App().LogOut_User();
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Login", "Register", "Single Player"}));
    EXPECT_FALSE(game.Shows("Ada")) << game;
    game.ReleaseReplies();
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
    EXPECT_NE(cUPID::Get(), registered);
}

TEST(LogOut, HoldsEvenIfNoNewIdentityArrives) {
    Journey game;
    SignIn(game, "Ada");
    game.StopServer();
    game.App().LogOut_User();
    game.Advance(kGivingUpTime);

    game.StartServer();
    // The server is back by now, so this shows that a recovered connection does not bring the old
    // user back.
    game.Tap("Try Again");
    game.Advance(1000);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Welcome!", "Login"}));
    EXPECT_FALSE(cSC_UR::LoggedIn());
}

}  // namespace
}  // namespace quorvex::test
