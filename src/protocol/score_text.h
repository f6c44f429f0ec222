#pragma once

#include <string>

/// The text of a score, which travels as a whole number of ten-thousandths.
namespace quorvex::cS3B {

/// Stands in for a score field that could not be read.
inline constexpr char kMalformedScore[] = "000.0000";

/// Always four decimals: 12345 gives "1.2345", 500 gives "0.0500", -500 gives "-0.0500".
std::string GenerateScoreFromTotal(int nTotalScore);
/// Least significant byte first.
std::string GenerateScoreFromNumbers(int nByte1, int nByte2, int nByte3);

}  // namespace quorvex::cS3B
