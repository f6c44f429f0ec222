#pragma once

#include "support/journey.h"

namespace quorvex::test {

/// Answers the next command with that reply body, in the server's place.
void ReplyWith(Journey& game, const Bytes& body);

}  // namespace quorvex::test
