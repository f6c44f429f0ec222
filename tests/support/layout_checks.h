#pragma once

#include <string>

#include "support/test_window.h"

namespace quorvex::test {

/// Saves a snapshot called `name`, then fails the test if anything on view leaves the stage or if
/// two texts or buttons of one screen or dialog overlap.
void ExpectEverythingFits(TestWindow& window, const std::string& name);

}  // namespace quorvex::test
