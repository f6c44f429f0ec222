#pragma once

#include <array>
#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "support/journey.h"

// What the journeys through the developer tools share: the way to the testing menu and back.
namespace quorvex::test {

/// Home's slogans, one of which is always on view there, and each of which opens the menu.
inline constexpr std::array<const char*, 5> kSlogans{"The online math", "Challenge players",
                                                     "Reinforce your", "Unlimited number",
                                                     "...to keep your"};

/// The menu's rows, with a text that only their panel shows.
inline constexpr std::pair<const char*, const char*> kPanels[] = {
    {"Comms DOR", "Comms DOR (QK=0)"},
    {"FileIO", "Test DeviceID"},
    {"GQ Dev", "+1"},
    {"GQ Specific", "Custom"},
    {"GQ Zimulation", "Sequential"},
    {"Reuse", "Stop"},
    {"Screens", "Play_Timeout"},
    {"TMA", "Error Generic"},
    {"TMD", "TMD 1"},
    {"TMO", "TMO"},
    {"TMO_QM", "TMO"},
    {"TMS", "Match Incorrect"},
};

inline void OpenMenu(Journey& game) {
    game.Tap("Home");
    for (const char* slogan : kSlogans) {
        if (game.Shows(slogan)) {
            game.Tap(slogan);
            break;
        }
    }
    ASSERT_TRUE(game.Shows("Comms DOR")) << game;
}

/// Taps the Go button beside the caption on the menu.
inline void OpenPanel(Journey& game, const std::string& caption) {
    const auto found = game.FindAll(caption);
    ASSERT_FALSE(found.empty()) << caption << " " << game;
    const auto& row = found.front()->Parent()->Children();
    game.Tap(*row.front());
    ASSERT_FALSE(game.Shows("Comms DOR")) << game;
}

/// From a panel to the menu.
inline void Back(Journey& game) {
    game.Tap("Back");
    ASSERT_TRUE(game.Shows("Comms DOR")) << game;
}

}  // namespace quorvex::test
