#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/bytes.h"
#include "protocol/score_text.h"

namespace quorvex {

namespace cS3B {

/// Any length but three is a fault and gives "000.0000".
std::string GenerateScoreFromByteArray(ByteView ba);
/// The average of the score texts that are given, cut off after four decimals. A text that is no
/// score counts as 0.
std::string Average(std::optional<std::string_view> szS3B_1,
                    std::optional<std::string_view> szS3B_2,
                    std::optional<std::string_view> szS3B_3);

}  // namespace cS3B

/// Writes a score total in the way of the running product.
namespace cScore {

std::string Format(int nScore);

}  // namespace cScore

}  // namespace quorvex
