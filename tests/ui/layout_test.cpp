/*
 * Builds small component trees on an 800 x 600 stage and checks the places, sizes, events and
 * pixels that result. A change to a component is laid out when the window settles, so a test
 * changes something, settles and then measures. Place gives the position and size as the component
 * reports them, while StageArea includes the scales and offsets of its ancestors. The later tests
 * cover the order of events, the resizing of the window and the repainting of changed areas.
 */
#include <QImage>
#include <QScreen>
#include <gmock/gmock.h>

#include "platform/qt/qt_window.h"
#include "platform/services.h"
#include "screen/controls.h"
#include "support/test_window.h"
#include "ui/label.h"
#include "ui/line_breaks.h"

namespace quorvex {
namespace {

using testing::ElementsAre;
using ui::Component;
using ui::Rect;

class Layout : public testing::Test {
protected:
    template <class Kind>
    Kind& Show(Node<Kind> node) {
        // The reference is taken before the node is moved from; the component itself stays where
        // it is and now belongs to the root.
        Kind& component = *node;
        window.Stage().Root().Add(std::move(node));
        window.Settle();
        return component;
    }

    static std::vector<double> Place(const Component* component) {
        return {component->X(), component->Y(), component->Width(), component->Height()};
    }

    test::TestWindow window{800, 600};
    Component* first = nullptr;
    Component* second = nullptr;
    Component* third = nullptr;
};

TEST_F(Layout, BoxesSizeToTheirContentWithGapsAndNegativeRoom) {
    // The row has a gap of 8 and the column inside it one of 6. So the column starts at 10 + 50 +
    // 8 - 20 + 8 = 56, and the row is 56 + 40 - 4 = 92 wide. The column is 10 + 6 + 24 = 40 high,
    // which centres the first spacer at (40 - 20) / 2 = 10.
    const auto& row = Show(HB({.verticalAlign = Middle, .padding = Insets(10, 0, -4, 0)},
                              Spacer(50, 20).Keep(first), SpacerAcross(-20),
                              VB(Spacer(30, 10), Spacer(40, 24).Keep(third)).Keep(second)));

    EXPECT_THAT(Place(first), ElementsAre(10, 10, 50, 20));
    EXPECT_THAT(Place(second), ElementsAre(56, 0, 40, 40));
    EXPECT_THAT(Place(third), ElementsAre(0, 16, 40, 24));
    EXPECT_THAT(Place(&row), ElementsAre(0, 0, 92, 40));
}

TEST_F(Layout, SharesTakeWhatTheOthersLeaveAndFollowTheParent) {
    // The fixed spacer takes 100 of the 400. The remaining 300 are shared in the proportion 100 to
    // 50, which gives 200 and 100.
    auto& row =
        Show(HB({.width = 400, .height = 100, .gap = 0}, Spacer(100, 10),
                Spacer(Full, Percent(50)).Keep(first), Spacer(Percent(50), 0).Keep(second)));
    EXPECT_THAT(Place(first), ElementsAre(100, 0, 200, 50));
    EXPECT_THAT(Place(second), ElementsAre(300, 0, 100, 0));

    // Less than the fixed 100, so nothing is left to share, and the share becomes 0 instead of
    // negative.
    row.SetWidth(50);
    window.Settle();
    EXPECT_EQ(first->Width(), 0);
}

TEST_F(Layout, InvisibleComponentsAreLaidOutAndOnlyTheLayoutFlagFreesRoom) {
    // The invisible spacer keeps its 30 of height and the hidden box gives up its own, so the
    // third part starts at 30. The hidden box is still measured, at 70, but does not widen the
    // column beyond 10.
    const auto& column =
        Show(VB({.gap = 0}, Spacer(10, 30).Invisible().Keep(first),
                HB(Spacer(70, 5)).Hidden().Keep(second), Spacer(10, 30).Keep(third))
                 .Invisible());

    EXPECT_THAT(Place(third), ElementsAre(0, 30, 10, 30));
    EXPECT_EQ(second->Width(), 70);
    EXPECT_EQ(column.Width(), 10);
}

TEST_F(Layout, AWidthIncludesItsOwnScaleOnly) {
    // At a scale of 0.5 the inner box needs 800 x 400 of its own units to fill 400 x 200 of its
    // parent, and reports the latter as its size. On the stage the two scales cancel out: 800 *
    // 0.5 * 2 = 800.
    Show(VB({.width = 400, .height = 200},
            HB({.width = Full, .height = Full}, Spacer(Full, Full).Keep(second))
                .Scaled(0.5)
                .Keep(first))
             .Scaled(2)
             .At(5, 7));

    EXPECT_THAT(Place(first), ElementsAre(0, 0, 400, 200));
    EXPECT_THAT(Place(second), ElementsAre(0, 0, 800, 400));
    EXPECT_EQ(second->StageArea(), (Rect{5, 7, 800, 400}));
}

TEST_F(Layout, TextWrapsToTheWidthThatItIsGiven) {
    const std::string words = "one two three four five six";
    auto& column =
        Show(VB({.width = 2000}, Text(words, {.size = 40, .width = Full}).Keep(first),
                Text(words, {.size = 40, .width = Full, .shrinkToFit = true}).Keep(second),
                Text(std::string(60, 'm'), {.size = 40, .width = 700}).Keep(third)));
    // A line is 50 high here. The 60 letters have no space to break at, so the text must break
    // within the word, into more than two lines.
    EXPECT_EQ(first->Height(), 50);
    EXPECT_GT(third->Height(), 100);

    // The first text now needs two lines, which moves the second to 100 + 6 = 106. That one
    // shrinks its letters and stays within the height of one line.
    column.SetWidth(300);
    window.Settle();
    EXPECT_EQ(first->Height(), 100);
    EXPECT_EQ(second->Y(), 106);
    EXPECT_EQ(second->Height(), 50);
}

TEST_F(Layout, ALineFieldDrawsOnlyTheBeginningThatReachesAcrossIt) {
    const platform::Font font{platform::FontFamily::FF_Score, 40};
    const auto width = [&](const std::string& text) {
        return platform::GetTextMetrics().Width(text, font);
    };
    EXPECT_EQ(ui::Beginning("Ann", font, 300), "Ann");
    EXPECT_EQ(ui::Beginning("", font, 300), "");
    for (const std::string& text : {std::string(40, 'm'), std::string(2'000'000, 'm'),
                                    std::string("\u00E9l\u00E8ve ") + std::string(60, 'W')}) {
        const std::string shown = ui::Beginning(text, font, 300);
        EXPECT_EQ(text.substr(0, shown.size()), shown);
        EXPECT_GT(width(shown), 300);
        // Without its last letter the beginning must be too narrow, so it is the shortest one that
        // reaches across. Cutting one byte is enough here because the text ends in an m or a W.
        EXPECT_LT(width(shown.substr(0, shown.size() - 1)), 300);
    }
}

TEST_F(Layout, EventsComeFromTheLoopChildrenFirstAndAWaitSkipsItsOwnPass) {
    struct Noted : Canvas {
        explicit Noted(std::vector<std::string>& events) : events(events) {}
        void CreationComplete() override { events.push_back("created " + std::to_string(Width())); }
        std::vector<std::string>& events;
    };
    std::vector<std::string> events;
    auto outer = Make<Noted>(events).Invisible().Keep(first);
    outer->Add(Spacer(20, 20).Keep(second));
    // Both waits are registered before the tree is on the stage, so the first settle does not run
    // them. In the pass after it is added, the child comes before its parent. The new width of 30
    // and the wait requested inside that pass belong to the next one, which is why "created" still
    // reports 20 and "later" reports 30.
    first->AfterNextUpdate([&] { events.emplace_back("outer"); });
    second->AfterNextUpdate([&] {
        events.emplace_back("inner");
        second->SetWidth(30);
        first->AfterNextUpdate(
            [&] { events.push_back("later " + std::to_string(first->Width())); });
    });
    window.Settle();
    window.Stage().Root().Add(std::move(outer));
    EXPECT_THAT(events, testing::IsEmpty());

    window.Settle();
    EXPECT_THAT(events, ElementsAre("inner", "created 20.000000", "outer", "later 30.000000"));
}

TEST_F(Layout, TheStageFollowsTheWindowOncePerStormAndNeverInsideTheResize) {
    std::vector<double> widthsAtResize;
    // Notes the width at the moment of the call. It is still the old 800, because the handler runs
    // before the new layout.
    window.Stage().OnResize([&] { widthsAtResize.push_back(first->Width()); });
    Show(HB({.width = Full, .height = Full, .background = 0x335577}).Keep(first));
    ASSERT_EQ(Place(first), (std::vector<double>{0, 0, 800, 600}));

    // Five resizes without a settle in between must lead to one call.
    for (int width = 820; width <= 900; width += 20) {
        window.Window().resize(width, 650);
    }
    EXPECT_THAT(widthsAtResize, testing::IsEmpty());
    EXPECT_EQ(first->Width(), 800);

    window.Settle();
    EXPECT_THAT(widthsAtResize, ElementsAre(800));
    EXPECT_EQ(Place(first), (std::vector<double>{0, 0, 900, 650}));
    EXPECT_EQ(window.Render().pixelColor(899, 649), QColor(0x335577));

    // Full screen and back, from the keyboard.
    const QSize screen = window.Window().screen()->size();
    window.Press(test::Key::FullScreen);
    EXPECT_TRUE(window.Window().isFullScreen());
    EXPECT_EQ(Place(first), (std::vector<double>{0, 0, static_cast<double>(screen.width()),
                                                 static_cast<double>(screen.height())}));
    window.Press(test::Key::FullScreen);
    EXPECT_FALSE(window.Window().isFullScreen());
    EXPECT_EQ(Place(first), (std::vector<double>{0, 0, 900, 650}));
    // One call for the five resizes, one for entering full screen and one for leaving it.
    EXPECT_EQ(widthsAtResize.size(), 3U);
}

TEST_F(Layout, APlainAlertBoxFollowsTheWindowAsIfOpenedAtTheNewSize) {
    const auto areaOfOK = [&] {
        window.Settle();
        for (const ui::Stage::Item& item : window.Stage().Items()) {
            const auto* label = dynamic_cast<const ui::Label*>(item.component.Get());
            if (label != nullptr && label->Text() == "OK") {
                return item.area;
            }
        }
        return Rect{};
    };
    window.Stage().ShowAlertBox("Look");
    const Rect small = areaOfOK();
    ASSERT_GT(small.height, 0);

    // Twice the first size in both directions, so the button must become twice as high and its
    // centre must move to twice its distance from the top.
    window.Window().resize(1600, 1200);
    const Rect large = areaOfOK();
    EXPECT_NEAR(large.height, 2 * small.height, 0.5);
    EXPECT_NEAR(large.x + large.width / 2, 800, 1);
    EXPECT_NEAR(large.y + large.height / 2, 2 * (small.y + small.height / 2), 1);

    // Beside one opened at that size.
    window.Tap("OK");
    window.Stage().ShowAlertBox("Look");
    const Rect fresh = areaOfOK();
    EXPECT_NEAR(fresh.height, large.height, 0.5);
    EXPECT_NEAR(fresh.y, large.y, 0.5);
}

TEST_F(Layout, RepaintingOnlyWhatChangedLeavesTheSamePixelsAsRepaintingAll) {
    ui::Label* label = nullptr;
    // The fractional position and the rounded corners put edges between pixels, where a repainted
    // area that is too small would leave traces.
    auto& column = Show(VB({.align = Centre, .background = 0x335577, .radius = 20},
                           Text("Wjg", {.colour = 0x223355}).Keep(label),
                           HB({.width = 90, .height = 40, .background = 0xFF0000}).Keep(first))
                            .At(33.3, 20.6));
    Show(HB({.width = 60, .height = 60, .background = 0x00FF00}).At(40, 30));

    // The changes build on one another and run in this order. The last one removes the label, so
    // nothing after it may use the pointer.
    const std::vector<std::function<void()>> changes{
        [&] { label->SetText("Wider words"); },
        [&] { label->SetText("j"); },
        [&] { column.Raise(); },
        [&] { first->SetVisible(false); },
        [&] { column.SetScale(0.7); },
        [&] { column.Remove(*label); },
    };
    for (const auto& change : changes) {
        // Discards the area painted so far, so that the height checked below belongs to this
        // change alone. It has to be read before Render paints everything; under 300 of the
        // window's 600 shows that the change was patched in.
        window.TakePaintedArea();
        change();
        const QImage patched = window.Pixels();
        EXPECT_LT(window.TakePaintedArea().height, 300);
        EXPECT_EQ(patched, window.Render());
    }
}

}  // namespace
}  // namespace quorvex
