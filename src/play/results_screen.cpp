/*
 * Shows the score, time and correct count that cGameResults holds, and leads on to the review or
 * back to the caller. The constructor builds the labels empty, and Start fills them on each visit.
 * Start runs again when the player returns from the review, this time with an empty callback, so
 * the stored one must outlive the first visit. Under the simulator the screen presses its own
 * buttons.
 */
#include "play/results_screen.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "game/game_records.h"
#include "game/question_log.h"
#include "play/play_bars.h"

namespace quorvex {
namespace {

constexpr double kPanelWidth = 3200;
constexpr int kSimulationDelay = 1000;

/// A figure and its unit, which meet in the middle of the panel.
Node<ui::Box> Reading(ui::Label*& figure, const std::string& unit) {
    // The figure is right-aligned in the left half and the unit follows in the right half, so the
    // rows line up whatever their length. The pointer is taken by reference so that Keep can fill
    // the member Start writes through.
    return HB({.width = Full, .verticalAlign = Middle, .gap = 50},
              Figures("", {.size = 140, .width = Percent(50), .align = Right}).Keep(figure),
              Text(unit, {.size = 140, .width = Percent(50)}));
}

}  // namespace

Play_Results::Play_Results() : Screen("Play_Results") {
    SetSize(Full, Full);
    Add(VB({.width = Full, .height = Full, .gap = 0},  //
           PlayBar("Results", 90),
           VB({.width = Full, .height = Full, .align = Centre, .verticalAlign = Middle},
              PlayResults_FinalScore(), SpacerDown(50),  //
              PlayResults_Games(), SpacerDown(20),       //
              Button(GID::BUTTON_CONTINUE).OnTap([this] { ckBottom(); }), SpacerDown(20))));
}

Node<ui::Box> Play_Results::PlayResults_FinalScore() {
    return Framed(VW(
        {.width = kPanelWidth, .gap = 0, .padding = Insets(100, 20)},
        HB({.width = Full, .verticalAlign = Middle},  //
           Text("Score", {.size = 230}),              //
           SpacerAcross(Full), Button(GID::BUTTON_QUESTION_MARK, 140).OnTap(tmo::Info_FinalScore)),
        Figures("", {.size = 650, .width = Full, .align = Centre, .shrinkToFit = true})
            .Keep(tScore)));
}

Node<ui::Box> Play_Results::PlayResults_Games() {
    return Framed(
        VW({.width = kPanelWidth, .padding = 40},  //
           Reading(tTime, "seconds"),              //
           Reading(tCorrect, "correct"),           //
           SpacerDown(30),
           Button(GID::BUTTON_VIEW_CORRECT_ANSWERS, 160).Keep(bViewGameCorrect).OnTap([this] {
               ckViewGameCorrect();
           })));
}

// bGameCorrectSource is true when the review screen sends the player back, and false when the play
// screen opens the results.
void Play_Results::Start(const Callback& cbButtonContinue, bool bGameCorrectSource) {
    Guard(CN, "Start", 10, [] { cApp::Get().ShowView(V::PLAY_RESULTS); });
    if (cbButtonContinue) {
        g_cbButtonContinue = cbButtonContinue;
    }
    tScore->SetText(cGameResults::GetFinalScore());
    tTime->SetText(cGameResults::GetGame_TimeTaken());
    tCorrect->SetText(cGameResults::GetGame_CorrectAndQuestionCount());

    // Results that no game left behind, as the developer panels show, have nothing to review.
    const bool reviewable = cGameCorrect::Held();
    // Set on each visit, since the same screen object may show results with and without a game to
    // review.
    cVisible::Set(bViewGameCorrect, reviewable);
    // The simulator goes round once. A first visit, with the flag false, opens the review after
    // the delay; the review ends by calling back with true, and the block below then presses
    // Continue. Without the flag the two screens would open each other forever.
    if (cGQ_Simulator::Active() && !bGameCorrectSource && reviewable) {
        simulation_.Single([this] { ckViewGameCorrect(); }, kSimulationDelay);
    }
    // The developer panels count on both of these presses.
    UCD([this, bGameCorrectSource] {
        sv();
        if (cGQ_Simulator::Active() && bGameCorrectSource) {
            ckBottom();
        }
    });
}

// The callback is kept after use. A missing one is reported as a fault and the screen stays as it
// is.
void Play_Results::ckBottom() {
    if (!g_cbButtonContinue) {
        cF::Null(CN, "ckBottom", 10, "g_cbButtonContinue");
        return;
    }
    Guard(CN, "ckBottom", 11, g_cbButtonContinue);
}

void Play_Results::ckViewGameCorrect() {
    // Faults here are reported under "PlayResults_ListItem" and not under CN, which matters when
    // searching the log for them.
    Guard("PlayResults_ListItem", "ckViewGameCorrect", 10,
          [] { cApp::Get().Open(W::QX_GAME_CORRECT); });
}

}  // namespace quorvex
