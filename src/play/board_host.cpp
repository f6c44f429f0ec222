/*
 * Picks a board type by style number, builds it into a screen and has the controller run it. One
 * table supplies both the screen's name and the board's maker, which keeps the two in step.
 */
#include "play/board_host.h"

#include <array>

#include "boards/click_and_match.h"
#include "boards/multiple_choice.h"
#include "boards/multiple_click.h"
#include "boards/true_or_false.h"
#include "screen/controls.h"

namespace quorvex {
namespace {

// Gives the board types one signature, so that the table can hold plain function pointers.
template <class Kind>
Node<Board> MakeBoard() {
    return Make<Kind>();
}

struct HostKind {
    std::string_view CN;
    Node<Board> (*makeBoard)();
};

const HostKind& KindOf(int style) {
    // In the order of the style ids.
    static constexpr std::array kKinds{
        HostKind{"QX_Game_ClickAndMatch", MakeBoard<QX_GQ_Game_ClickAndMatch>},
        HostKind{"QX_Game_MultipleChoice", MakeBoard<QX_GQ_Game_MultipleChoice>},
        HostKind{"QX_Game_MultipleClick", MakeBoard<QX_GQ_Game_MultipleClick>},
        HostKind{"QX_Game_TrueOrFalse", MakeBoard<QX_GQ_Game_TrueOrFalse>}};
    // Style 0 takes the first entry; 4 is past the end and throws, as does -1, which the cast
    // turns into a huge index.
    return kKinds.at(static_cast<std::size_t>(style));
}

}  // namespace

BoardHost::BoardHost(int style) : Screen(KindOf(style).CN) {
    Add(TBC_Play(VB({.width = DIM::GAME_WIDTH, .height = DIM::GAME_HEIGHT},
                    KindOf(style).makeBoard().Keep(board_))));
}

void BoardHost::Start(const BoardRun& run) {
    controller_.Start(*board_, run, [this](double scale) { board_->SetScale(scale); });
}

void BoardHost::Close() {
    controller_.Stop();
    sh();
}

}  // namespace quorvex
