#pragma once

#include <functional>
#include <string>

#include "support/mischief.h"

namespace quorvex::test {

/// Changes the correct answers of a results reply, the count at their head and their string, and
/// leaves the rest of the reply and every length and check sound.
Mischief EditCorrectAnswers(std::function<void(int& count, std::string& answers)> edit);

}  // namespace quorvex::test
