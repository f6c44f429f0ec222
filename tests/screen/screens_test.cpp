/*
 * Tests how screens are opened, shown and left, how callbacks wait for layout, and how the design
 * is scaled to the stage. The fixture registers three screens as windows and maps views to them;
 * opening one starts its screen, which shows its view and becomes visible after the layout passes.
 * Settling the test window runs these passes, so what a test does before and after settling is the
 * point of most cases.
 */
#include <gmock/gmock.h>

#include "foundation/after_layout.h"
#include "screen/controls.h"
#include "screen/scaling.h"
#include "screen/screen.h"
#include "screen/windows.h"
#include "support/fake_application.h"
#include "support/test_window.h"

namespace quorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PlainScreen : public Screen {
public:
    PlainScreen(V view, const std::string& text) : Screen(text), view_(view) { Add(Text(text)); }

    void Start(int argument) {
        starts.push_back(argument);
        cV::Show(view_, true);
        // The wrapped callback counts while the screen stays open and does nothing once it has
        // been left. Every start replaces it.
        reply = WhileOpen([this] { ++replies; });
        ShowWhenLaidOut();
    }

    std::vector<int> starts;
    Callback reply;
    int replies = 0;
    int hidings = 0;

protected:
    void Hiding() override {
        ++hidings;
        // An exception from here must not stop the change of view, nor be reported as a fault.
        throw std::runtime_error("is ignored");
    }

private:
    V view_;
};

class Screens : public testing::Test {
protected:
    Screens() {
        cW::Setup(window.DesignArea());
        cW::Add(W::QX_HOME, home);
        cW::Add(W::PLAY_MAIN, play);
        cW::Add(W::TITLE_BAR, bar);
        cV::SetShow(V::HOME, W::QX_HOME);
        cV::SetShow(V::PLAY_START, W::PLAY_MAIN);
        // The title bar shows with all views except those that hide it, here the play view.
        cV::SetHide(V::PLAY_START, W::TITLE_BAR);
        cV::SetShowAll(W::TITLE_BAR);
        // Asking for a window creates it, so the bar exists before any screen opens.
        cW::Get(W::TITLE_BAR);
    }

    static void Open(W id, int argument = 0) {
        // The id must have been added in the constructor, as Get returns null for an unknown
        // window. The cast throws if the window is of another class.
        ss(dynamic_cast<PlainScreen&>(*cW::Get(id)), argument);
    }

    test::TestWindow window;
    test::FakeApplication application;
    PlainScreen home{V::HOME, "home"};
    PlainScreen play{V::PLAY_START, "play"};
    PlainScreen bar{V::AM, "bar"};
};

TEST_F(Screens, OpeningsBeforeCreationStartOnceAndLaterOnesAtOnce) {
    // The window does not exist yet, so both openings wait and the later argument replaces the
    // earlier one: 1 is never started.
    Open(W::QX_HOME, 1);
    Open(W::QX_HOME, 2);
    EXPECT_THAT(home.starts, IsEmpty());
    EXPECT_THAT(window.Texts(), ElementsAre("bar", "home"));

    // Neither of these waits for the layout of the one before.
    Open(W::QX_HOME, 3);
    Open(W::QX_HOME, 4);
    EXPECT_THAT(home.starts, ElementsAre(2, 3, 4));
    window.Settle();
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(Screens, ViewsShowTheirOwnWindowsAndTheTitleBarUnlessTheyHideIt) {
    Open(W::QX_HOME);
    window.Settle();
    Open(W::PLAY_MAIN);
    EXPECT_THAT(window.Texts(), ElementsAre("play"));
    EXPECT_TRUE(home.Hidden());
    EXPECT_EQ(home.hidings, 1);

    cV::HideAll();
    // Showing a view does not by itself reveal its screen; that takes a start, which waits for
    // layout. The title bar is hidden for this view, so nothing shows.
    cV::Show(V::PLAY_START);
    EXPECT_THAT(window.Texts(), IsEmpty());
    cV::Show(V::HIDE_ALL);
    EXPECT_THAT(window.Texts(), ElementsAre("bar"));
    cV::Show(V::AM);
    EXPECT_THAT(window.Texts(), IsEmpty());
    EXPECT_EQ(application.Count("shTMA()"), 3);
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(Screens, LeavingDropsRepliesAndTheWaitThatWouldShowTheScreen) {
    Open(W::QX_HOME);
    window.Settle();
    home.reply();
    // This opening has not been laid out when the next line leaves the screen. Neither its reply
    // nor its pending wait may then have an effect, so the count stays at 1 and the text stays
    // away.
    Open(W::QX_HOME);
    cV::Show(V::HIDE_ALL);
    home.reply();

    EXPECT_EQ(home.replies, 1);
    EXPECT_THAT(window.Texts(), ElementsAre("bar"));
}

TEST_F(Screens, AFaultKeepsAScreenInvisible) {
    Open(W::QX_HOME);
    // The fault comes between the opening and its layout, and that is enough to keep the screen
    // from appearing.
    EXPECT_EQ(cW::Get(W::ABOUT), nullptr);

    EXPECT_FALSE(window.Shows("home"));
    EXPECT_THAT(application.faults, ElementsAre("[sW,Get,10]  Could not find Window (0)"));
}

TEST_F(Screens, EveryWaitIsServedByItsOwnComponentHoweverManyArePending) {
    // It is not part of any window, so its 500 waits stay pending. They must neither run nor get
    // in the way of the waits for the bar.
    Canvas neverShown;
    std::string calls;
    for (int wait = 0; wait < 500; ++wait) {
        cUC::Single(neverShown, [&] { calls += '!'; });
    }
    cUC::Double_SingleCB(bar, [&] { calls += 'a'; });
    cUC::Double(bar, [&] {
        calls += 'b';
        throw std::runtime_error("does not stop the second pass");
    });
    cUC::Single(bar, [&] { calls += 'c'; });
    cUC::Double(bar, {});
    EXPECT_EQ(calls, "");

    window.Settle();
    // The first pass calls b and c, the second a and b: Double calls back on both passes,
    // Double_SingleCB on the second alone, and Single on the first.
    EXPECT_EQ(calls, "bcab");
    EXPECT_THAT(application.faults, ElementsAre("[cUC,UC,10]  Function call failed!"));
}

TEST_F(Screens, TheDesignIsScaledAndCentredInAnyStage) {
    struct Case {
        int stageWidth, stageHeight, fullWidth, fullHeight, offsetX, offsetY;
    };
    // The design is 3840 by 2350, and the stage shows all of it, with the spare room split in two.
    // A stage of 1920 by 1200 gives 2400 in height and (2400 - 2350) / 2 = 25. At 2560 by 1440 the
    // height decides: 2560 * 2350 / 1440 is cut to 4177, and (4177 - 3840) / 2 to 168.
    for (const Case& expected :
         {Case{1920, 1200, 3840, 2400, 0, 25}, Case{1024, 768, 3840, 2880, 0, 265},
          Case{1920, 1175, 3840, 2350, 0, 0}, Case{2560, 1440, 4177, 2350, 168, 0}}) {
        Canvas whole;
        window.Stage().Root().Attach(whole);
        std::vector<double> widthsAtCallback;
        cDim::Start([&] { widthsAtCallback.push_back(whole.Width()); }, whole, expected.stageWidth,
                    expected.stageHeight);
        window.Settle();

        EXPECT_THAT(widthsAtCallback, ElementsAre(testing::DoubleNear(expected.stageWidth, 1)));
        EXPECT_EQ(
            std::tuple(cDim::Width_Full(), cDim::Height_Full(), cDim::TBC_Offset_X(),
                       cDim::TBC_Offset_Y()),
            std::tie(expected.fullWidth, expected.fullHeight, expected.offsetX, expected.offsetY));
    }
    // A stage without height cannot be scaled to, and is reported.
    cDim::Start({}, home, 800, 0);
    EXPECT_EQ(application.faults.size(), 1U);
}

}  // namespace
}  // namespace quorvex
