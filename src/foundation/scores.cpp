/*
 * Converts scores between three raw bytes, a whole-number total and text with four decimals.
 * Averaging works on the totals, so it never passes through floating point.
 */
#include "foundation/scores.h"

#include <charconv>
#include <cstdint>

#include "foundation/application.h"

namespace quorvex {
namespace {

/// A score text always has four decimals, so without its point it is the total.
int TotalOf(std::string_view score) {
    std::string digits(score);
    // "12.3456" becomes 123456, the score in ten-thousandths.
    std::erase(digits, '.');
    int total = 0;
    // Text that does not start with a number, or a number too large for an int, leaves the total
    // at 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), total);
    return total;
}

}  // namespace

std::string cS3B::GenerateScoreFromByteArray(ByteView ba) {
    if (ba.size() != 3) {
        cF::Error("cS3B", "GenerateScoreFromByteArray", 10,
                  "Length should be 3 bytes (ba.length: = " + std::to_string(ba.size()) + ")");
        return kMalformedScore;
    }
    return GenerateScoreFromNumbers(ba[0], ba[1], ba[2]);
}

std::string cS3B::Average(std::optional<std::string_view> szS3B_1,
                          std::optional<std::string_view> szS3B_2,
                          std::optional<std::string_view> szS3B_3) {
    // Wider than a total, so that adding three large ones can't overflow.
    std::int64_t sum = 0;
    int count = 0;
    for (const auto& score : {szS3B_1, szS3B_2, szS3B_3}) {
        // An absent score counts in neither the sum nor the divisor: "1.0000", none and "2.0000"
        // give 30000 / 2 = 15000.
        if (score) {
            sum += TotalOf(*score);
            ++count;
        }
    }
    // Guards the division when no score is present. Any remainder is dropped: 10000 and 10001
    // average to 10000.
    return GenerateScoreFromTotal(count == 0 ? 0 : static_cast<int>(sum / count));
}

std::string cScore::Format(int nScore) {
    const int product = cApp::Get().ProductId();
    // Another product's score is reported as a fault and gives no text, rather than being shown in
    // this format.
    if (product != SID::QX) {
        cF::UN("cScore", "Format", 10, product);
        return "";
    }
    return cS3B::GenerateScoreFromTotal(nScore);
}

}  // namespace quorvex
