#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/view_ids.h"
#include "screen/screen.h"

namespace quorvex {

/// How a screen differs from the usual one.
enum ScreenFlag : unsigned {
    kUsual = 0,
    /// Its opener does not empty the view first: the previous screen stays until this one shows.
    kKeepsView = 1U << 0,
    /// Its opener shows its view, whether or not the screen does.
    kOpenerShowsView = 1U << 1,
    kNoUserArea = 1U << 2,
    kNoTitleBar = 1U << 3,
    /// It is laid out on the whole stage, not in the centred design area.
    kWholeStage = 1U << 4,
    /// Its view holds the play screen too, and shows both at once.
    kBoard = 1U << 5,
};

/// Makes and starts the screens of one class.
struct ScreenKind {
    std::unique_ptr<Screen> (*make)();
    /// Throws for a class whose `Start` cannot do without arguments.
    void (*start)(Screen& screen);
};

template <class ScreenClass>
inline constexpr ScreenKind Kind{
    []() -> std::unique_ptr<Screen> { return std::make_unique<ScreenClass>(); },
    []([[maybe_unused]] Screen& screen) {
        if constexpr (requires(ScreenClass & own) { own.Start(); }) {
            static_cast<ScreenClass&>(screen).Start();
        } else {
            throw std::invalid_argument("This screen has an opener of its own");
        }
    }};

/// All that the application object knows of one screen.
struct ScreenRow {
    ScreenKind kind;
    W window;
    V view;
    /// The name of its opener in fault reports.
    std::string_view opener;
    /// An opener may put another in its place.
    std::string title{};
    /// Without one the title bar has no Back button.
    Callback back{};
    unsigned flags = kUsual;
    /// Runs at every opening, before the screen starts.
    Callback prepare{};

    bool Has(ScreenFlag flag) const { return (flags & flag) != 0; }
};

using ScreenTable = std::vector<ScreenRow>;

inline const Callback kNoBack;
/// The Back action that opens another screen.
Callback BackTo(W window);

// The tables of the game's areas. Each lives beside the area's own openers, in <area>_screens.cpp.
ScreenTable HomeScreens();
ScreenTable PlayScreens();
ScreenTable SinglePlayerScreens();
ScreenTable KnockoutScreens();
ScreenTable AccountScreens();
ScreenTable DeveloperScreens();

}  // namespace quorvex
