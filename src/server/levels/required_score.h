#pragma once

namespace quorvex::server {

inline constexpr int kAttemptsPerDrop = 5;

/// The score that passes a level, in ten-thousandths: 500 + 1.8 x level, less 2 % of that for
/// every five failed attempts, but never below half.
int RequiredScore(int level, int failedAttempts);

}  // namespace quorvex::server
