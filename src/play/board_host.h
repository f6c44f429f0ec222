#pragma once

#include "boards/play_controller.h"
#include "protocol/type_ids.h"
#include "screen/screen.h"

namespace quorvex {

/// The window that carries the board of one style between the play screen's bars, and owns the
/// controller that runs it.
class BoardHost : public Screen {
public:
    /// Takes one of `TID::QX_GAME_*`, and throws std::out_of_range for anything else.
    explicit BoardHost(int style);

    void Start(const BoardRun& run);
    /// Ends the run and makes the window invisible, without a view switch.
    void Close();

private:
    void Hiding() override { controller_.Stop(); }

    Board* board_ = nullptr;
    cQX_GQ_Controller controller_;
};

/// The host of one style.
template <int kStyle>
struct BoardHostOf : BoardHost {
    BoardHostOf() : BoardHost(kStyle) {}
};

using QX_Game_ClickAndMatch = BoardHostOf<TID::QX_GAME_CLICK_AND_MATCH>;
using QX_Game_MultipleChoice = BoardHostOf<TID::QX_GAME_MULTIPLE_CHOICE>;
using QX_Game_MultipleClick = BoardHostOf<TID::QX_GAME_MULTIPLE_CLICK>;
using QX_Game_TrueOrFalse = BoardHostOf<TID::QX_GAME_TRUE_OR_FALSE>;

}  // namespace quorvex
