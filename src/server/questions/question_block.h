#pragma once

#include "protocol/bytes.h"
#include "server/questions/game.h"

namespace quorvex::server {

/// The element stream from which the game's boards read `game`. It holds no solution.
Bytes QuestionBlock(const Game& game);

}  // namespace quorvex::server
