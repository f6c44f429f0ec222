/*
 * Finds the board on view in a test window and answers its questions by tapping the tiles that the
 * board's style calls for.
 */
#include "support/board_taps.h"

#include <gtest/gtest.h>

#include "boards/tile_board.h"
#include "boards/true_or_false.h"

namespace quorvex::test {
namespace {

// Searches depth first. A hidden component ends the search of its whole branch, so a board under a
// hidden parent does not count.
Board* FindBoard(ui::Component& component) {
    if (!component.Visible()) {
        return nullptr;
    }
    if (auto* board = dynamic_cast<Board*>(&component)) {
        return board;
    }
    for (ui::Component* child : component.Children()) {
        if (Board* board = FindBoard(*child)) {
            return board;
        }
    }
    return nullptr;
}

}  // namespace

Board* ShownBoard(TestWindow& window) {
    window.Settle();
    return FindBoard(window.Stage().Root());
}

void TapChoice(TestWindow& window, int question, int choice) {
    Board* board = ShownBoard(window);
    ASSERT_NE(board, nullptr) << "No board is on view for question " << question;
    if (board->Style() == TID::QX_GAME_TRUE_OR_FALSE) {
        window.Tap(dynamic_cast<QX_GQ_Game_TrueOrFalse&>(*board).Tile(choice == 1));
        return;
    }
    const auto& tiles = dynamic_cast<TileBoard&>(*board);
    if (board->Style() == TID::QX_GAME_CLICK_AND_MATCH) {
        // Matching takes two taps: question 2 with choice 0 taps top tile 2, then bottom tile 0.
        window.Tap(tiles.Tile(TileBoard::Row::Top, question));
    }
    window.Tap(tiles.Tile(TileBoard::Row::Bottom, choice));
}

}  // namespace quorvex::test
