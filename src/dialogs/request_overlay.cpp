/*
 * Builds both boxes once and hides them; from then on SetState only switches which of them show.
 */
#include "dialogs/request_overlay.h"

namespace quorvex {

TMA_Comms::TMA_Comms() : Modal("TMA_Comms") {
    Add(VB(
        {.width = Full, .align = Centre, .gap = 20, .padding = Insets(0, 15)},
        Framed(HB(Text("Communicating with Server...", {.size = 120})), 25).Keep(TMA_Comms_Active),
        Framed(VB({.align = Centre, .padding = Insets(70, 40)}, Text("Please wait!", {.size = 140}),
                  Text("We are processing your last request!", {.size = 125})))
            .Keep(TMA_Comms_Wait)));
    SetState(State::Invisible);
}

// Waiting shows both boxes, Communicating only the first, Invisible neither.
void TMA_Comms::SetState(State state) {
    TMA_Comms_Active->SetVisible(state != State::Invisible);
    TMA_Comms_Wait->SetVisible(state == State::Waiting);
}

}  // namespace quorvex
