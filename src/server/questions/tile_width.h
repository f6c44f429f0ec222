#pragma once

#include "server/arithmetic/expression.h"

namespace quorvex::server {

/// Whether a True or False statement fits across its board, the only one that never shrinks.
bool StatementFits(const Expression& question, const Numeral& answer);

}  // namespace quorvex::server
