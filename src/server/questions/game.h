#pragma once

#include <vector>

#include "server/arithmetic/expression.h"
#include "server/questions/game_plan.h"

namespace quorvex::server {

/// What a True or False statement claims.
enum class Relation { Equals, GreaterThan, LessThan };

/// The tiles that are on show together.
struct Board {
    /// With fill-ins a tile shows the whole equation, blank and all; otherwise just the question.
    std::vector<Problem> questions = {};
    /// With fill-ins these are single digits.
    std::vector<Numeral> answers = {};
    Relation relation = Relation::Equals;
};

/// One game's questions and their right answers.
struct Game {
    Form form;
    /// One for the whole game on the slot boards, otherwise one per question.
    std::vector<Board> boards = {};
    /// Per question the number of the right bottom tile; in True or False, 1 for true.
    std::vector<int> solution = {};
};

}  // namespace quorvex::server
