#pragma once

#include <string>

#include "screen/controls.h"
#include "screen/screen.h"

namespace quorvex {

// Two overlays that the developer tests raise. Neither has a button, so taps go through both to
// the screen beneath; an alert hides them.

/// The test banner at the bottom left, naming the test game in play.
class TMS_GQ_Testing : public Screen {
public:
    TMS_GQ_Testing();

    void Start(const std::string& szDescription);
    const std::string& Description() const { return tDescription->Text(); }

private:
    ui::Label* tDescription = nullptr;
};

/// The box in the middle that says that the game is communicating with the server.
class TMS_CWS : public Screen {
public:
    TMS_CWS();

    void Start() {}
};

}  // namespace quorvex
