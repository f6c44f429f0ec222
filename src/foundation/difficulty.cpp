/*
 * Turns a difficulty number from 0 to 3 into its word, using the number as the index into a fixed
 * list.
 */
#include "foundation/difficulty.h"

#include <array>

#include "foundation/fault.h"

namespace quorvex::cDifficulty {

std::string GetText(int nDifficulty) {
    constexpr std::array kWords{"Easy", "Medium", "Hard", "Intense"};
    // Tested first so that a bad number is reported as a fault and does not make `at` throw.
    if (nDifficulty < 0 || nDifficulty >= std::ssize(kWords)) {
        cF::UN("cDifficulty", "GetText", 10, nDifficulty);
        return {};
    }
    return kWords.at(nDifficulty);
}

}  // namespace quorvex::cDifficulty
