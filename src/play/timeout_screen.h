#pragma once

#include "screen/screen.h"

namespace quorvex {

/// The screen that ends a game which ran past the time limit.
class Play_Timeout : public Screen {
public:
    Play_Timeout();

    void Start(Callback functionContinue);

private:
    void ckContinue() { Guard(CN, "ckContinue", 10, g_functionContinue); }

    Callback g_functionContinue;
};

}  // namespace quorvex
