/*
 * Computes a level's pass mark, which falls as failures add up.
 */
#include "server/levels/required_score.h"

#include <algorithm>

#include "server/questions/marking.h"

namespace quorvex::server {

int RequiredScore(int level, int failedAttempts) {
    const int fullScore = 500 * kScoreUnitsPerPoint + level * (18 * kScoreUnitsPerPoint / 10);
    // Whole fives count: 12 failures give 96; 125 reach 50.
    const int perCent = std::max(50, 100 - 2 * (failedAttempts / kAttemptsPerDrop));
    return fullScore / 100 * perCent;
}

}  // namespace quorvex::server
