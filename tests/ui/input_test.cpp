/*
 * Sends taps, keys and text through a test window and checks which handlers run and what the
 * fields hold. Show puts the components into one form and settles, since a tap needs their final
 * places. Handlers made by Note append to the shared list of events, whose order and length tell
 * who was reached and how often. The pointers first, second and form are set through Keep and do
 * not own what they point to.
 */
#include <QImage>
#include <QLineEdit>
#include <gmock/gmock.h>

#include "platform/qt/qt_window.h"
#include "screen/combo.h"
#include "support/test_window.h"

namespace quorvex {
namespace {

using test::Key;
using testing::ElementsAre;

class Input : public testing::Test {
protected:
    std::function<void()> Note(const std::string& event) {
        return [this, event] { events.push_back(event); };
    }

    template <class... Kinds>
    void Show(Node<Kinds>... children) {
        window.DesignArea().Add(VB({.gap = 40}, std::move(children)...).Keep(form));
        window.Settle();
    }

    test::TestWindow window;
    std::vector<std::string> events;
    ui::Box* form = nullptr;
    ui::TextField* first = nullptr;
    ui::TextField* second = nullptr;
};

TEST_F(Input, TapsBubbleThroughNestedScalesAndPassThroughEmptyArea) {
    // The outer box covers 400 x 400 of the stage at its scale of 0.5. The inner one starts at its
    // padding of 200 and measures 20 * 4 = 80, so on the stage it runs from 100 to 140. A tap at
    // 138 hits it and bubbles up to "outer"; one at 142 meets an area without a background and
    // falls through to "under".
    Canvas& root = window.Stage().Root();
    root.Add(HB({.width = 400, .height = 400, .background = 0x112233}).OnTap(Note("under")),
             VB({.width = 800, .height = 800, .padding = 200},
                HB(HB({.width = 20, .height = 20, .background = 0xFFFFFF}).OnTap(Note("inner")))
                    .Scaled(4))
                 .Scaled(0.5)
                 .OnTap(Note("outer")));

    window.Tap(ui::Point{138, 138});
    window.Tap(ui::Point{142, 142});
    window.Tap(ui::Point{142, 142});
    EXPECT_THAT(events, ElementsAre("inner", "outer", "under", "under"));

    events.clear();
    window.Window().resize(640, 800);
    window.Tap(ui::Point{104, 104});
    // The two points lie on different components, so this tap reaches no handler.
    window.Stage().Tap({20, 20}, {104, 104}, false);
    EXPECT_THAT(events, ElementsAre("inner", "outer"));
}

TEST_F(Input, ADoubleClickIsTwoTapsOfWhichTheSecondSharesTheFirstsStart) {
    // Each tap notes its count and the count of its double click's first tap, both counted from
    // the case's first tap.
    using Taps = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    Taps taps;
    std::uint64_t before = 0;
    const auto note = [this, &taps, &before] {
        taps.emplace_back(window.Stage().TapCount() - before,
                          window.Stage().DoubleClickStart() - before);
    };
    Show(Text("Left").OnTap(note), Text("Right").OnTap(note));
    const ui::Point left = window.FindAll("Left").at(0)->StageArea().Centre();
    const ui::Point right = window.FindAll("Right").at(0)->StageArea().Centre();
    const ui::Point beside{left.x + 1, left.y + 1};
    // The time counts from the first tap of a double click, not from the previous one. At 80 ms
    // the third tap comes 160 ms after the first and shares its start; at 350 ms it comes 700 ms
    // after and begins anew, hence the pairs 1, 1, 3, 3, 5, 5. A tap elsewhere breaks the chain,
    // even if the next one returns to the first place.
    const std::vector<std::tuple<std::string, std::function<void()>, Taps>> cases{
        {"mouse", [&] { window.DoubleTap(left); }, {{1, 1}, {2, 1}}},
        {"finger", [&] { window.DoubleTouch(left); }, {{1, 1}, {2, 1}}},
        {"a wobbly triple click",
         [&] {
             window.TapsApart({left, beside, left}, 80);
         },
         {{1, 1}, {2, 1}, {3, 1}}},
        {"six taps 350 ms apart, each close enough to the one before",
         [&] {
             window.TapsApart({left, left, left, left, left, left}, 350);
         },
         {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {6, 5}}},
        {"a second apart",
         [&] {
             window.TapsApart({left, left}, 1000);
         },
         {{1, 1}, {2, 2}}},
        {"elsewhere",
         [&] {
             window.TapsApart({left, right, left}, 80);
         },
         {{1, 1}, {2, 2}, {3, 3}}},
    };
    for (const auto& [name, tap, expected] : cases) {
        taps.clear();
        // The stage keeps counting from case to case, so each case subtracts what came before it.
        before = window.Stage().TapCount();
        tap();
        EXPECT_EQ(taps, expected) << name;
    }
}

TEST_F(Input, AHandlerMayThrowOrDestroyItsOwnComponent) {
    window.Stage().OnUncaught(Note("uncaught"));
    // After the exception the window must still deliver the next tap. That one removes the form
    // together with the tapped text while the handler is running, so form may not be used
    // afterwards.
    Show(Text("Throw").OnTap([] { throw std::runtime_error("no"); }),
         Text("Vanish").OnTap([this] { window.DesignArea().Remove(*form); }));

    window.Tap("Throw");
    window.Tap("Vanish");
    EXPECT_THAT(events, ElementsAre("uncaught"));
    EXPECT_THAT(window.Texts(), testing::IsEmpty());
}

TEST_F(Input, TypingKeepsToTheLimitAndTheAllowedCharacters) {
    Show(TextInput({.maxChars = 5, .allowed = FitsOneByte}).Keep(first).OnEnter(Note("enter")),
         TextInput({.masked = true}).Keep(second));

    window.Tap(*first);
    window.Type("a\u0416\u00E9z");
    window.Press(Key::Left);
    // The character outside one byte is dropped, and of the rest "12" fills the two places left,
    // at the cursor before the z. The limit counts characters: the accented letter takes one
    // place. Backspace then removes the 2.
    window.Paste("12\u20AC345");
    EXPECT_EQ(first->Text(), "a\u00E912z");
    window.Press(Key::Backspace);
    window.Press(Key::Enter);
    EXPECT_THAT(events, ElementsAre("enter"));

    window.Press(Key::Tab);
    window.Type("pw");
    EXPECT_EQ(second->Text(), "pw");
    EXPECT_THAT(window.Texts(), ElementsAre("a\u00E91z", "\u2022\u2022"));
    // The native editor must show the same bullets as the field's caption, not the password.
    EXPECT_EQ(window.Window().findChild<QLineEdit*>()->displayText().toStdString(),
              second->Caption());
    window.Press(Key::BackTab);
    EXPECT_TRUE(first->HasFocus());
}

TEST_F(Input, EnterStartsANewLineInATextArea) {
    Show(TextArea().Keep(first).OnEnter(Note("enter")));
    first->SetText("one");
    first->SetFocus();
    window.Settle();

    window.Press(Key::Enter);
    window.Type("two");
    EXPECT_EQ(first->Text(), "one\ntwo");
    EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(Input, AFieldUnderADialogNeitherShowsNorTakesInput) {
    Show(TextInput().Keep(first).OnEnter(Note("enter")));
    window.Tap(*first);
    window.Type("ac");
    window.Press(Key::Left);

    Canvas* dialog = nullptr;
    window.Stage().Root().Add(
        Make<Canvas>(BoxStyle{.width = Full, .height = Full, .background = 0x102030}).Keep(dialog));
    window.Type("x");
    window.Press(Key::Enter);
    // A picture of the same size in the dialog's colour alone: a single pixel of the field or its
    // cursor would make the comparison fail.
    QImage plain = window.Pixels();
    plain.fill(0xFF102030);
    EXPECT_EQ(window.Pixels(), plain);

    dialog->SetVisible(false);
    window.Settle();
    // The b lands between a and c, so the field has kept both its focus and its cursor under the
    // dialog.
    window.Type("b");
    EXPECT_EQ(first->Text(), "abc");
    EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(Input, TheComboListCoversTheScreenUntilSomethingIsTapped) {
    ItemCombo* combo = nullptr;
    Show(Combo({{7, "Easy"}, {8, "Hard"}}).Keep(combo).OnChange(Note("changed")),
         Text("Elsewhere").OnTap(Note("elsewhere")).Sized(3800, 2000));

    window.Tap("Easy");
    // Closes the list and is used up by that: the text beneath notes no "elsewhere".
    window.Tap(ui::Point{900, 600});
    EXPECT_FALSE(window.Shows("Hard"));
    window.Tap("Easy");
    window.Tap("Hard");
    EXPECT_EQ(combo->SelectedItem()->GetItemID(), 8);
    // Opens the list again and picks the item that is already selected, which is not reported as a
    // change.
    window.Tap("Hard");
    window.Tap("Hard");
    EXPECT_THAT(events, ElementsAre("changed"));

    window.Tap("Hard");
    // The open list has to disappear along with the combo's form.
    form->SetVisible(false);
    EXPECT_THAT(window.Texts(), testing::IsEmpty());
}

TEST_F(Input, ThePlainAlertBoxHoldsTapsBackUntilOK) {
    Show(Text("Under").OnTap(Note("under")));
    window.Stage().ShowAlertBox("Look");

    window.Tap("Under");
    window.Tap("OK");
    window.Tap("Under");
    EXPECT_THAT(events, ElementsAre("under"));
}

}  // namespace
}  // namespace quorvex
