/*
 * Puts the home screen in a test window and checks a tap on its slogans, the start of the sounds
 * and its timers. The fixture attaches, shows and settles the screen before a test body runs.
 */
#include <gmock/gmock.h>

#include "home/home.h"
#include "support/fake_application.h"
#include "support/test_window.h"

namespace quorvex {
namespace {

class HomeForDevelopers : public testing::Test {
protected:
    HomeForDevelopers() {
        window.DesignArea().Attach(home);
        ss(home);
        window.Settle();
    }

    // Declared before home, and therefore destroyed after it, so the screen never outlives its
    // window.
    test::TestWindow window;
    test::FakeApplication application;
    QX_Home home;
};

TEST_F(HomeForDevelopers, ATapOnTheSlogansOpensTheTestingMenu) {
    window.Tap("The online math");
    EXPECT_THAT(application.opened, testing::ElementsAre(W::QX_TESTING));
}

TEST_F(HomeForDevelopers, ItPrimesTheSoundsAndLeavesNoTimerBehind) {
    EXPECT_EQ(application.Count("QX_Sounds_Start()"), 1);
    EXPECT_TRUE(window.Clock().HasTimers());
    home.HideScreen();
    EXPECT_FALSE(window.Clock().HasTimers());

    // Not even when it is left before its layout has settled.
    ss(home);
    home.HideScreen();
    window.Settle();
    EXPECT_FALSE(window.Clock().HasTimers());
}

}  // namespace
}  // namespace quorvex
