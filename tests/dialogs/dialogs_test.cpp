/*
 * Checks the messages, dialogs and request overlays that lie above a screen, and the info bar on
 * its own. The fixture starts a game on Home and counts Home's texts, so that a test can read just
 * what an overlay adds. Callbacks write notes into one list, whose order and content show which
 * buttons called back. Tests tap by caption, so a tap also proves whether an overlay lets input
 * through.
 */
#include <gmock/gmock.h>

#include "dialogs/info_bar.h"
#include "dialogs/messages.h"
#include "link/account_commands.h"
#include "screen/controls.h"
#include "support/fake_application.h"
#include "support/journey.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The game on Home, with nothing above it.
class Dialogs : public testing::Test {
protected:
    /// What is on view above Home.
    std::vector<std::string> OverlayTexts() {
        game.Settle();
        std::vector<std::string> texts = game.Texts();
        // Home's texts come first in the list, and the overlay's follow. The minimum keeps the
        // erase within bounds when fewer texts are on view than Home had at the start.
        texts.erase(texts.begin(), texts.begin() + std::min(std::ssize(texts), homeTexts));
        return texts;
    }

    Callback Note(std::string note) {
        return [this, note = std::move(note)] { heard.push_back(note); };
    }
    // Appends the match that the dialog passes back, so the note also shows which value arrived.
    MatchCallback NoteMatch(std::string note) {
        return [this, note = std::move(note)](const auto& match) { heard.push_back(note + match); };
    }

    // Checks the left and right edges only, and skips components without a caption.
    void ExpectAllOnStage() {
        for (const ui::Stage::Item& item : game.Stage().Items()) {
            if (!item.component.Get()->Caption().empty()) {
                EXPECT_GE(item.area.x, 0) << game;
                EXPECT_LE(item.area.Right(), game.Stage().Root().Width()) << game;
            }
        }
    }

    Journey game{{.width = 1024, .height = 768}};
    Application& application = game.App();
    // Must stay below game, since members are initialised in the order of declaration and this
    // count is taken from the freshly started Home.
    const std::ptrdiff_t homeTexts = std::ssize(game.Texts());
    std::vector<std::string> heard;
};

TEST_F(Dialogs, AMessageReplacesTheOneBeforeAndItsCallbackMayShowAnother) {
    tmo::Success("First", "", "", "", Note("first"));
    // The empty second line leaves no gap in the texts: "One" is followed directly by "Three". The
    // callback shows a new message, so "Okay" must hide the old one before it calls back, or the
    // new one would vanish with it.
    tmo::show("Title", "One", "", "Three", "", [] { tmo::Required("Password"); });
    EXPECT_THAT(OverlayTexts(), ElementsAre("Title", "One", "Three", "Okay"));

    game.Tap("Okay");
    EXPECT_THAT(OverlayTexts(), ElementsAre("Error", "Password is required!", "Okay"));
    game.Snapshot("message-short");
    game.Tap("Okay");
    EXPECT_THAT(OverlayTexts(), IsEmpty());
    // "first" was never noted: a message that is replaced does not call its callback.
    EXPECT_THAT(heard, IsEmpty());

    tmo::Info_Match_IncludeYou();
    game.Snapshot("message-four-lines");
    // An exception from the callback must end as a reported fault and not escape through the tap.
    tmo::FBM_Match([] { throw std::runtime_error("Okay failed"); });
    game.Tap("Okay");
    EXPECT_THAT(game.TakeFaults(), ElementsAre("[TMO_Okay,cbTMO_Okay,11]  Function call failed!"));
}

TEST_F(Dialogs, TextsFromOutsideStayOnTheStage) {
    // One unbroken word of 120 wide letters offers no space to wrap at, which is the hardest case
    // for the width.
    tmo::Info(std::string(120, 'W'));
    game.Snapshot("message-long");
    game.Settle();
    ExpectAllOnStage();
    game.Tap("Okay");

    application.ssTMS_Match_Join("ABCDEFGHJKMN", std::string(60, 'W'), {}, {});
    game.Settle();
    ExpectAllOnStage();
}

// Every row opens a dialog, taps one button and expects the dialog to be gone. The notes then tell
// which buttons call back. For Level Reset it is "Cancel" that calls: "level" is heard, while
// "later", given to the row that taps "Reset", is not. Cancelling Remove All leaves "remove"
// unheard.
TEST_F(Dialogs, EachButtonHidesItsDialogAndCallsItsOwnCallback) {
    const Callback invite = [&] {
        application.ssTMS_Match_Join("ABCDEFGHJKMN", "Class 4B", NoteMatch("join "),
                                     NoteMatch("ignore "));
    };
    const struct {
        Callback open;
        const char* title;
        const char* button;
    } cases[] = {
        {[&] { application.ssTMS_Level_Reset(Note("level")); }, "Level Reset", "Cancel"},
        {[&] { application.ssTMS_Level_Reset(Note("later")); }, "Level Reset", "Reset"},
        {[&] { application.ssTMS_TrainingReset(true, Note("all")); }, "Training - Reset All",
         "Reset All"},
        {[&] { application.ssTMS_TrainingReset(false, Note("one")); }, "Training - Reset", "Reset"},
        {[&] { application.ssTMS_Match_Copy(Note("copy")); }, "Copy Match", "Yes"},
        {[&] { application.ssTMS_Matches_RemoveAll(Note("remove")); }, "Remove All", "Cancel"},
        {[&] { application.ssTMS_Match_Incorrect("Quorvex", "Knockout"); }, "Incorrect Join",
         "Okay"},
        {invite, "Matches Copied", "Join"},
        {invite, "Matches Copied", "Ignore"},
    };
    for (const auto& [open, title, button] : cases) {
        open();
        EXPECT_EQ(OverlayTexts().at(0), title);
        game.Snapshot(std::string("dialog-") + title);
        game.Tap(button);
        EXPECT_THAT(OverlayTexts(), IsEmpty());
    }
    // The join callbacks receive the match code, not the name "Class 4B" shown with it.
    EXPECT_THAT(heard, ElementsAre("level", "all", "one", "copy", "join ABCDEFGHJKMN",
                                   "ignore ABCDEFGHJKMN"));
}

TEST_F(Dialogs, RemoveAllStaysOpenForTheReplyAndADoubleTapSendsOnce) {
    // The dialog does not close itself on "Remove All". The callback sends a request, and hiding
    // the dialog is left to that request's reply.
    application.ssTMS_Matches_RemoveAll([&] {
        heard.emplace_back("remove");
        cSC_UT_InternetTest::Go([&] { application.shTMS_Matches_RemoveAll(); });
    });
    // Holding the reply keeps the dialog in its waiting state, in which a second "Remove All" and
    // a "Cancel" must both do nothing.
    game.HoldReplies();
    game.Tap("Remove All");
    game.Tap("Remove All");
    game.Tap("Cancel");
    EXPECT_TRUE(game.Shows("Cancel")) << game;

    game.ReleaseReplies();
    EXPECT_THAT(OverlayTexts(), IsEmpty());
    EXPECT_THAT(heard, ElementsAre("remove"));
}

TEST_F(Dialogs, TheIncorrectJoinNoticeListsOnlyTheStepsThatItKnows) {
    const auto steps = [&](const char* app, const char* section) {
        application.ssTMS_Match_Incorrect(app, section);
        std::vector<std::string> texts = OverlayTexts();
        // Keeps the step lines alone, as the title, other texts and the button do not start with
        // "- ".
        std::erase_if(texts, [](const std::string& text) { return !text.starts_with("- "); });
        return texts;
    };
    EXPECT_THAT(steps("A", "S"), ElementsAre("- Open A", "- Go to S", "- Click Join"));
    EXPECT_THAT(steps("", "S"), ElementsAre("- Go to S", "- Click Join"));
    // "Click Join" depends on the section: with an app but no section, only the first step
    // remains.
    EXPECT_THAT(steps("A", ""), ElementsAre("- Open A"));
    EXPECT_THAT(steps("", ""), IsEmpty());
}

TEST_F(Dialogs, NoTapAndNoKeyPassesUnderAnOverlay) {
    // Each overlay is paired with the call that hides it, because the three are closed in
    // different ways.
    const std::pair<Callback, Callback> overlays[] = {
        {[] { tmo::KnockedOut(); }, s::shTMO},
        {[&] { application.ssTMS_Matches_RemoveAll({}); },
         [&] { application.shTMS_Matches_RemoveAll(); }},
        {cComms::Invisible, cComms::Clear},
    };
    application.Open(W::SUPPORT);
    for (const auto& [show, hide] : overlays) {
        show();
        game.Settle();
        // The handler is attached directly to the field, so it would hear Enter if the key got
        // past the overlay.
        game.Fields().at(0)->OnEnter(Note("enter"));
        game.Fill(0, "typed");
        game.Press(Key::Enter);
        game.Tap("Home");
        EXPECT_TRUE(game.Shows("Support")) << game;
        EXPECT_FALSE(game.Shows("typed")) << game;
        EXPECT_THAT(heard, IsEmpty());
        hide();
    }
    // The same input works once the last overlay is hidden, which shows that the overlays blocked
    // it and not the field or its handler.
    game.Fill(0, "typed");
    game.Press(Key::Enter);
    EXPECT_THAT(heard, ElementsAre("enter"));
}

// The start screen is first opened after the message is up, so it must be placed beneath it. The
// texts are listed from bottom to top, hence "Okay" has to be last.
TEST_F(Dialogs, AScreenOpenedForTheFirstTimeStaysUnderAMessage) {
    tmo::ThankYou("Message");
    application.Open(W::QX_START);
    game.Settle();
    EXPECT_EQ(game.Texts().back(), "Okay");
}

TEST_F(Dialogs, ADisabledGateRaisesNoRequestOverlayButStillRemovesIt) {
    cComms::Communicating();
    application.CWS_Start();
    EXPECT_THAT(OverlayTexts(),
                ElementsAre("Communicating with Server...", "Communicating with server..."));
    game.Snapshot("communicating");

    // The order matters: Clear comes after Disable and must still take away the overlays already
    // up, whereas Invisible must no longer raise one. The tap on "Contact" gets through and leaves
    // Home only if both hold.
    cComms::Disable();
    cComms::Clear();
    cComms::Invisible();
    game.Tap("Contact");
    EXPECT_FALSE(game.Shows("Welcome!")) << game;
}

TEST(InfoBar, ShowsOneReminderOrTakesNoRoom) {
    TestWindow window;
    const FakeApplication application;
    IB* bar = nullptr;
    window.DesignArea().Add(Make<IB>().Keep(bar));

    bar->NoRoom();
    EXPECT_TRUE(window.Shows("to make room!"));
    EXPECT_LE(bar->Width(), DIM::APP_WIDTH);
    // Called without a Clear in between, so the new reminder has to replace the old texts instead
    // of adding to them.
    bar->Register();
    EXPECT_THAT(window.Texts(), ElementsAre("Don't forget to", "Register", "or you might", "lose",
                                            "all your data!"));
    bar->Clear();
    EXPECT_THAT(window.Texts(), IsEmpty());
    // Without any text the bar must also give up its height, or an empty strip would remain.
    EXPECT_EQ(bar->Height(), 0);
}

}  // namespace
}  // namespace quorvex::test
