#pragma once

#include "levels/level_commands.h"
#include "screen/controls.h"

namespace quorvex {

/// The track page's panel about the current level: what it takes, and how others have fared.
class Levels_LID_Main : public Canvas {
public:
    Levels_LID_Main();

    void Load(const CurrentLevel& level);

private:
    Node<ui::Box> Standing();
    Node<ui::Box> Finishers();
    Node<ui::Box> DropNotice();

    ui::Label* tLevel = nullptr;
    ui::Label* tAttempts = nullptr;
    ui::Label* tRequired = nullptr;
    ui::Box* Players_Average = nullptr;
    ui::Label* tPlayers = nullptr;
    ui::Label* tAverage = nullptr;
    ui::Box* Players_None = nullptr;
    ui::Label* tRequired_Drop = nullptr;
    ui::Label* tRequired_Drop_Attempts = nullptr;
};

}  // namespace quorvex
