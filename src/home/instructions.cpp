/*
 * Builds and shows the instruction pages. The two competition pages share a base class that puts
 * their own lines above a common set of rules in one frame, and they differ only in those lines
 * and in the view they show. The training page stands apart, with its own layout and its own
 * `Start`.
 */
#include "home/instructions.h"

#include "foundation/application.h"
#include "screen/controls.h"

namespace quorvex {
namespace {

// Makes one label per entry, in the order given. The column has the same gap and text size for a
// page's own lines and for the shared rules, so the two blocks look alike.
Node<ui::Box> Lines(std::initializer_list<const char*> lines) {
    auto column = VB({.gap = 30, .padding = Insets(45, 0)});
    for (const char* line : lines) {
        column->Add(Text(line, {.size = 112}));
    }
    return column;
}

Node<ui::Box> QX_CompCustom_Instructions() {
    return Lines({"* When you start, you'll be at Level 1",
                  "* Click Play and you'll go against another random player",
                  "* If you beat their score, you move up a level or levels",
                  "* If you don't beat their score, you move down a level or levels",
                  "* Each individual level the game is exactly the same",
                  "* History contains your reults from finished competition"});
}

}  // namespace

// `ownLines` is read only while the constructor runs, which matters because the array behind an
// initializer list passed by a derived class is gone afterwards. The view is stored, since `Start`
// needs it later.
CompetitionInstructions::CompetitionInstructions(std::string_view className, V view,
                                                 std::initializer_list<const char*> ownLines)
    : Screen(className), view_(view) {
    Add(TBC(Framed(VB({.padding = Insets(50, 35, 35, 35)},  //
                      SpacerDown(60), Lines(ownLines), SpacerDown(70), QX_CompCustom_Instructions(),
                      SpacerDown(30)))));
}

// Serves both competition pages. `view_` is what makes the same code show a different view for
// each.
void CompetitionInstructions::Start() {
    cApp::Get().ShowView(view_);
    ShowWhenLaidOut();
}

QX_Instructions_Comp::QX_Instructions_Comp()
    : CompetitionInstructions("QX_Instructions_Comp", V::QX_INSTRUCTIONS_COMP,
                              {"* The Worldwide Competition is run every week!",
                               "* We start the competition Saturday afternoon (GMT)"}) {}

QX_Instructions_Custom::QX_Instructions_Custom()
    : CompetitionInstructions("QX_Instructions_Custom", V::QX_INSTRUCTIONS_CUSTOM,
                              {"* To play a private competition, you must Create or Join",
                               "* When you Create a competition, you'll be given a 12 digit code",
                               "* Other players use the 12-digit code to join your competition"}) {}

QX_Instructions_Training::QX_Instructions_Training() : Screen("QX_Instructions_Training") {
    // Size 40 scaled by 3 comes out at 120, close to the 112 that the competition pages use.
    const ui::TextStyle style{.size = 40, .width = Full, .align = Centre};
    // At their own size the lines would be too small to read.
    Add(TBC(VB({.width = Full},  //
               Text("Instructions Training 1...", style), Text("Instructions Training 2...", style))
                .Scaled(3)));
}

void QX_Instructions_Training::Start() {
    cApp::Get().ShowView(V::QX_INSTRUCTIONS_TRAINING);
    sv();
}

}  // namespace quorvex
