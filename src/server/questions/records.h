#pragma once

#include "protocol/bytes.h"
#include "server/arithmetic/expression.h"

namespace quorvex::server {

// A record is what one side of a tile shows: its length, its type, a cell per digit position and
// then its operators. Each function picks the narrowest type, and throws `std::invalid_argument`
// if there is none.

Bytes QuestionRecord(const Expression& question);
Bytes AnswerRecord(const Numeral& answer);

/// The shapes that the cells of the records refer to: the ten digits in order.
Bytes GameGlyphBlock();

}  // namespace quorvex::server
