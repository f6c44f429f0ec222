#pragma once

#include <span>

#include "levels/level_commands.h"
#include "screen/controls.h"

namespace quorvex {

/// The track page's two tables: the player's previous attempts and completed levels.
class Levels_LID_Previous : public Canvas {
public:
    Levels_LID_Previous();

    void Attempts(std::span<const LevelAttempt> attempts);
    void Completed(std::span<const CompletedLevel> levels);

private:
    class Table;

    Table* Levels_LID_Previous_Attempts = nullptr;
    Table* Levels_LID_Previous_Completed = nullptr;
};

}  // namespace quorvex
