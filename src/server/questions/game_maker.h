#pragma once

#include "server/questions/game.h"

namespace quorvex::server {

/// Makes fresh questions to `plan`. The work is bounded: a plan that its ladder cannot fill, which
/// `PlanGame` never gives, ends in `std::runtime_error`.
Game MakeGame(const GamePlan& plan, Dice& dice);

}  // namespace quorvex::server
