#pragma once

#include "dialogs/modal.h"

namespace quorvex {

/// The request overlay: it holds back all input while a request is in flight, as a rule unseen.
class TMA_Comms : public Modal {
public:
    /// Which of its two boxes show.
    enum class State { Invisible = 10, Communicating = 11, Waiting = 12 };

    TMA_Comms();

    void SetState(State state);

private:
    ui::Box* TMA_Comms_Active = nullptr;
    ui::Box* TMA_Comms_Wait = nullptr;
};

}  // namespace quorvex
