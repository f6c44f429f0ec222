/*
 * Shows the time-out panel and hands control to the stored callback when Continue is pressed.
 * Start replaces that callback on each visit, even with an empty one, unlike the play and results
 * screens.
 */
#include "play/timeout_screen.h"

#include <utility>

#include "foundation/application.h"
#include "screen/buttons.h"

namespace quorvex {

Play_Timeout::Play_Timeout() : Screen("Play_Timeout") {
    Add(TBC(Framed(
        VW({.width = 3100, .height = 1000},
           VB({.height = Full, .verticalAlign = Middle}, Text("Game Timeout!!", {.size = 300})),
           SpacerDown(50), Button(GID::BUTTON_CONTINUE, 350).OnTap([this] { ckContinue(); }),
           SpacerDown(70)))));
}

void Play_Timeout::Start(Callback functionContinue) {
    Guard(CN, "Start", 10, [] { cApp::Get().ShowView(V::PLAY_TIMEOUT); });
    g_functionContinue = std::move(functionContinue);
    ShowWhenLaidOut();
}

}  // namespace quorvex
