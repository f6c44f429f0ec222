/*
 * Checks two readers of typed numbers, which differ in how they treat surplus text: LeadingNumber
 * keeps the number at the front, whereas WholeNumber rejects the entire text. Both give 0 when
 * there is nothing to read, and both stop at the limits of int instead of wrapping.
 */
#include "devtools/test_panel.h"

#include <limits>

#include <gmock/gmock.h>

namespace quorvex {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

TEST(TypedNumbers, TheLeadingNumberStopsAtTheFirstOtherCharacter) {
    for (const auto& [typed, read] : {std::pair{"10000", 10000},
                                      {"  12 apples", 12},
                                      {"-7x", -7},
                                      {"+3", 3},
                                      {"", 0},
                                      {"apples 12", 0},
                                      {"-", 0},
                                      {"99999999999999999999", kMost},
                                      {"-99999999999999999999", kLeast}}) {
        EXPECT_EQ(LeadingNumber(typed), read) << typed;
    }
}

// "12 apples" gives 0 here but 12 from LeadingNumber. The rows "1e3", "0x10" and "inf" are forms
// that strtod accepts, so calling it alone would not pass. 2147483648 is one above kMost, and the
// 24-digit row would overflow even a 64-bit integer.
TEST(TypedNumbers, AWholeNumberIsADecimalCutTowardZero) {
    for (const auto& [typed, read] : {std::pair{"100", 100},
                                      {" 12.9 ", 12},
                                      {"-12.9", -12},
                                      {".5", 0},
                                      {"7.", 7},
                                      {"", 0},
                                      {"12 apples", 0},
                                      {"1e3", 0},
                                      {"0x10", 0},
                                      {"inf", 0},
                                      {"1.2.3", 0},
                                      {"2147483648", kMost},
                                      {"-2147483649", kLeast},
                                      {"123456789012345678901234", kMost}}) {
        EXPECT_EQ(WholeNumber(typed), read) << typed;
    }
}

}  // namespace
}  // namespace quorvex
