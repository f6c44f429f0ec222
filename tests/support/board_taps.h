#pragma once

#include "support/test_window.h"

namespace quorvex {
class Board;
}

namespace quorvex::test {

/// The board that is on view, or null.
Board* ShownBoard(TestWindow& window);

/// Answers one question of the board on view by tapping its tiles. The choice is the number of a
/// bottom tile or, in True or False, 1 or 0. The test fails if there is no board.
void TapChoice(TestWindow& window, int question, int choice);

}  // namespace quorvex::test
