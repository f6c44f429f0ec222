#pragma once

#include "screen/buttons.h"
#include "screen/screen.h"

namespace quorvex {

/// The Start page, where the player chooses between playing alone and with others.
class QX_Start : public Screen {
public:
    QX_Start();

    void Start();

private:
    Buttons* Buttons1 = nullptr;
    Buttons* Buttons2 = nullptr;
};

}  // namespace quorvex
