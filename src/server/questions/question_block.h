#pragma once

#include "protocol/bytes.h"
#include "server/questions/game.h"

namespace quorvex::server {

/// The element stream from which the game's boards read `game`. It holds no solution.
Bytes QuestionBlock(const Game& game);

/// The block of a game of that style with every digit and operator made the same: it has the
/// game's tiles, with records of the same types in the same places, and none of its numbers. The
/// relation of each True or False statement (equals, greater or less than) stays the game's own:
/// without the numbers on either side of it, it tells nothing of whether the statement is true.
/// The game's warm-up pass over it therefore prepares every tile for what it will show. Throws
/// std::invalid_argument for a block that is not one of that style.
Bytes WarmUpSample(ByteView questionBlock, Style style);

}  // namespace quorvex::server
