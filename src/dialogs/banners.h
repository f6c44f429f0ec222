#pragma once

#include <string>
#include <string_view>

#include "screen/controls.h"
#include "screen/screen.h"

namespace quorvex {

/// One line of text in a bottom corner of the design area. Taps go through it.
class Banner : public Screen {
protected:
    Banner(std::string_view className, ui::Align corner, std::string text);

    ui::Label* text_ = nullptr;
};

/// The banner that counts down to a maintenance.
class MM_Stage1 : public Banner {
public:
    MM_Stage1() : Banner("MM_Stage1", Left, "") {}

    void Start(int nSecondsRemaining);
};

/// The banner that says that the game is talking to the server.
class CWS : public Banner {
public:
    CWS() : Banner("CWS", Right, "Communicating with server...") {}
};

}  // namespace quorvex
