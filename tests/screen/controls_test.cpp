/*
 * Drives the screen controls through a test window, tapping them and reading the texts that show,
 * while a fake application collects the faults they report. Callbacks append to one list of
 * events, so a test can compare the order of calls as well as their number. Misuse such as a
 * missing callback, a full button bar or a null picture has to end in a fault and not in a crash.
 */
#include <array>

#include <gmock/gmock.h>

#include "protocol/type_ids.h"
#include "screen/lists.h"
#include "screen/pager.h"
#include "support/fake_application.h"
#include "support/test_window.h"

namespace quorvex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Controls : public testing::Test {
protected:
    Callback Note(const std::string& event) {
        // Copies the event, since the callback outlives the reference that was passed in.
        return [this, event] { events.push_back(event); };
    }

    test::TestWindow window;
    test::FakeApplication application;
    std::vector<std::string> events;
};

TEST_F(Controls, AButtonKeepsItsLastHeightAndReportsWhatItCannotDo) {
    ImageButton& button = window.Show(Button(GID::BUTTON_GO));
    EXPECT_EQ(button.Height(), 120);
    const double narrow = button.Width() / button.Height();
    button.Set(GID::BUTTON_GO, 180);
    // Set without a height keeps the 180 of the call before. The width follows the new picture's
    // proportions.
    button.Set(GID::BUTTON_CONTINUE);
    window.Tap("Continue");
    EXPECT_EQ(button.Height(), 180);
    EXPECT_GT(button.Width() / button.Height(), narrow);
    EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr("CB for click not set")));

    button.Setup([] { throw std::runtime_error("no"); });
    window.Tap(button);
    EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr(",11]  Function call failed!")));

    // An empty callback that was set on purpose is no fault, unlike one that was never set.
    button.Setup({});
    window.Tap(button);
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(Controls, AButtonBarIsBuiltOnceAndHoldsSeven) {
    Buttons& bar = window.Show(Make<Buttons>());
    // Adds and starts the same bar twice, as happens when a screen is opened again; each button
    // must still show once.
    for (int start = 0; start < 2; ++start) {
        bar.Add(GID::BUTTON_JOIN, Note("join"));
        bar.Add(GID::BUTTON_CREATE, Note("create"));
        bar.Start(30, 225);
    }
    // A bar that its owner hides before it has settled stays hidden.
    Buttons& hidden = window.Show(Make<Buttons>());
    hidden.Add(GID::BUTTON_GO, Note("go"));
    hidden.Start(30, 225);
    hidden.SetVisible(false);
    EXPECT_THAT(window.Texts(), ElementsAre("Join", "Create"));
    window.Tap("Create");
    EXPECT_THAT(events, ElementsAre("create"));

    Buttons full;
    // Seven buttons fit, so the eighth Add is the one that is reported.
    for (int button = 0; button < 8; ++button) {
        full.Add(GID::BUTTON_GO, {});
    }
    EXPECT_THAT(application.faults, ElementsAre("[Buttons,Add,10]  We're full!"));
}

TEST_F(Controls, ThePagerStepsWithinItsPagesAndTellsItsScreen) {
    Page& pager = window.Show(Make<Page>());
    pager.Setup(
        180, 200, 40, 50, 5, [&](int page) { events.push_back(std::to_string(page)); },
        Note("back"), [&](bool last) { events.emplace_back(last ? "last" : "next"); });
    // With a single page the pager hides itself, until DoNotHide_WhenOnePage is called below.
    pager.Set(1, 1);
    EXPECT_THAT(window.Texts(), IsEmpty());

    pager.ExtraText("Round ");
    // Page 0 stands for the last page, so this starts at 3 of 3.
    pager.Set(3, 0);
    EXPECT_TRUE(window.Shows("Round 3/3"));
    for (const char* step : {"Next", "Previous", "Previous", "Previous", "Next", "Next"}) {
        window.Tap(step + std::string(" page"));
    }
    // The first Next and the third Previous are at an end and cause no event. Every other step
    // reports the new page first and then its direction; going forward also tells whether that
    // page is the last, so 2 gives next and 3 gives last.
    EXPECT_THAT(events, ElementsAre("2", "back", "1", "back", "2", "next", "3", "last"));

    pager.DoNotHide_WhenOnePage();
    pager.Set(1, 1);
    EXPECT_TRUE(window.Shows("Round 1/1"));
}

TEST_F(Controls, PicturesFitInsideTheirRoomAndAMissingOneIsAFault) {
    ui::PictureView& view = window.Show(Image(GID::QX_LOGO_HOME));
    const double proportion = view.Width() / view.Height();
    for (const auto& [width, height] : {std::pair(1000, 100), std::pair(400, 1000)}) {
        cImage::Scale(view, view.Picture(), width, height);
        window.Settle();
        // Whichever side is tighter decides: the width is limited by the room's width or by its
        // height times the proportion. Rounding to whole pixels may cost one.
        EXPECT_NEAR(view.Width(), std::min<double>(width, height * proportion), 1);
        EXPECT_NEAR(view.Height(), view.Width() / proportion, 1);
    }
    cImage::SetResizeHeight(view, nullptr, 100);
    EXPECT_THAT(application.faults, ElementsAre(HasSubstr("oImageOriginal is null!")));
}

TEST_F(Controls, AListShowsItsRecordsOrElseItsMessage) {
    struct Slot : ui::Label {
        void Load(const std::string& record) { SetText(record); }
    };
    // The pointers do not own anything; Keep fills them in while the window is built below.
    std::array<Slot*, 2> slots{};
    ui::Box* list = nullptr;
    ui::Label* message = nullptr;
    ui::Box& both =
        window.Show(VB(VB(Make<Slot>().Keep(slots[0]), Make<Slot>().Keep(slots[1])).Keep(list),
                       Text("").Keep(message)));

    // Two slots get the first two of three records, and the third record is reported.
    cList::Load(slots, std::array{"a", "b", "c"});
    EXPECT_THAT(window.Texts(), ElementsAre("a", "b"));
    EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr("[cScreenList22,Load,10]")));

    const auto load = [&](std::size_t count) {
        // The third record of load(3) has no slot. It has to be reported as position 2 before this
        // callback is asked for it, because at(2) would throw.
        cList::LoadXXX(count, [&](std::size_t position) { slots.at(position)->Load("new"); });
        cList::Show();
        return window.Texts();
    };
    load(1);
    EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr("Start not called")));
    cList::Start({{slots.begin(), slots.end()},
                  &both,
                  list,
                  message,
                  [&](const std::string& text, bool) { message->SetText(text); }},
                 "Nothing");
    // One record hides the second slot along with the message; no record at all swaps the list for
    // the message.
    EXPECT_THAT(load(1), ElementsAre("new"));
    EXPECT_THAT(load(0), ElementsAre("Nothing"));
    load(3);
    EXPECT_THAT(application.TakeFaults(), ElementsAre("[cSO,Get,10]  SO_2 is null!"));
}

}  // namespace
}  // namespace quorvex
