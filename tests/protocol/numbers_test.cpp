/*
 * Tests the small number helpers: joining signed bytes, padding digits, counting ids and
 * formatting scores. The cases sit at the edges, where a sign or an overflow would show.
 */
#include <gtest/gtest.h>

#include "protocol/byte_order.h"
#include "protocol/enum_id.h"
#include "protocol/score_text.h"

namespace quorvex {
namespace {

TEST(ByteOrder, TakesSignedBytesLeastSignificantFirst) {
    EXPECT_EQ(cNC::BU16(0x34, 0x12), 4660);
    EXPECT_EQ(cNC::BU32_3B(-1, -1, -1), 16777215);
    EXPECT_EQ(cNC::BU32(0, 0, 0, -128), INT32_MIN);
    EXPECT_EQ(cNC::BS32(-1, -1, -1, -1), 4294967295U);
    // The upper four bytes are dropped, so the result is the low half, 1.
    EXPECT_EQ(cNC::BU64(1, 0, 0, 0, -1, -1, -1, -1), 1);
    EXPECT_EQ(cNC::U32B_Byte3(-1), 255);
    EXPECT_EQ(cNC::U16B_Byte1(0x1234), 0x12);
}

TEST(ByteOrder, JoinsDigits) {
    EXPECT_EQ(cNC::Digits2(7), "07");
    // Keeps the last two digits of a longer number.
    EXPECT_EQ(cNC::Digits2(123), "23");
    EXPECT_EQ(cNC::CombineDigits_2Bytes(4, 0), "40");
    EXPECT_EQ(cNC::CombineDigits_3Bytes(0, 0, 5), "05");
}

TEST(EnumId, CountsFromItsStart) {
    cEnumID ids(70);
    EXPECT_EQ(ids.Get(), 70);
    EXPECT_EQ(ids.Get(), 71);
}

TEST(ScoreText, AlwaysHasFourDecimals) {
    // The total counts ten-thousandths. INT32_MIN is included because its positive counterpart
    // does not fit in an int.
    const std::pair<int, const char*> cases[] = {{0, "0.0000"},       {7, "0.0007"},
                                                 {9999, "0.9999"},    {10000, "1.0000"},
                                                 {987654, "98.7654"}, {INT32_MIN, "-214748.3648"}};
    for (const auto& [total, text] : cases) {
        EXPECT_EQ(cS3B::GenerateScoreFromTotal(total), text);
    }
    // Three bytes of 255 make 16777215 ten-thousandths.
    EXPECT_EQ(cS3B::GenerateScoreFromNumbers(-1, -1, -1), "1677.7215");
}

}  // namespace
}  // namespace quorvex
