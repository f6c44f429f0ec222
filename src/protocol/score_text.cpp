#include "protocol/score_text.h"

#include <cstdint>
#include <cstdlib>

#include "protocol/byte_order.h"

namespace quorvex::cS3B {

// Works on 64 bits because the lowest int has no positive counterpart in 32. Padding to five
// digits keeps one before the point: 500 becomes "00500", then "0.0500".
std::string GenerateScoreFromTotal(int nTotalScore) {
    constexpr std::size_t kDecimals = 4;
    std::string text = std::to_string(std::abs(std::int64_t{nTotalScore}));
    if (text.size() <= kDecimals) {
        text.insert(0, kDecimals + 1 - text.size(), '0');
    }
    text.insert(text.size() - kDecimals, 1, '.');
    return nTotalScore < 0 ? '-' + text : text;
}

std::string GenerateScoreFromNumbers(int nByte1, int nByte2, int nByte3) {
    return GenerateScoreFromTotal(cNC::BU32_3B(nByte1, nByte2, nByte3));
}

}  // namespace quorvex::cS3B
