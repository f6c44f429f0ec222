#pragma once

#include <array>
#include <string_view>

#include "protocol/type_ids.h"

namespace quorvex {

/// What the play screen says about one style of game.
struct GameStyle {
    int id;
    std::string_view name;
    std::array<std::string_view, 2> instructions;
    /// The width of the instructions; 0 for that of their text.
    double instructionsWidth;
};

inline constexpr std::array kGameStyles{
    GameStyle{TID::QX_GAME_CLICK_AND_MATCH,
              "Click and Match",
              {"Click an item at the top, then", "click correct matching item below!"},
              0},
    GameStyle{TID::QX_GAME_MULTIPLE_CHOICE,
              "Multiple Choice",
              {"Click the correct answer,", "from the options below!"},
              2400},
    GameStyle{TID::QX_GAME_MULTIPLE_CLICK,
              "Multiple Click",
              {"Click the correct answer,", "from the options below!"},
              2400},
    GameStyle{TID::QX_GAME_TRUE_OR_FALSE,
              "True or False",
              {"For each questions,", "click True or False!"},
              2000},
};

/// The style with that id. Any other id is reported as unhandled by the named operation, and
/// gives null.
const GameStyle* FindGameStyle(int id, std::string_view CN, std::string_view F);

}  // namespace quorvex
