#pragma once

#include <array>

#include "screen/controls.h"

namespace quorvex {

/// The panel that says how a style of game is played.
class PlayMain_Instructions : public Canvas {
public:
    PlayMain_Instructions();

    /// An unknown style is a fault, and leaves only the heading.
    void Setup(int style);

private:
    ui::Box* stylePanel_ = nullptr;
    std::array<ui::Label*, 2> lines_{};
};

/// The panel that is on show between Start and the first question.
class PlayMain_PreparingGame : public Canvas {
public:
    PlayMain_PreparingGame();
};

}  // namespace quorvex
