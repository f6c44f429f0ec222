/*
 * Checks the ten digit bitmaps bit by bit: ink must stay inside a margin, digits outside 0 to 9
 * must throw, and each pair of digits must differ in more than 120 pixels.
 */
#include "protocol/digit_shapes.h"

#include <bit>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(DigitShapes, KeepTheirMargins) {
    // Ten glyphs of 70 rows, with 6 bytes to a row of 48 pixels.
    ASSERT_EQ(DigitShapes().size(), 4200U);
    for (int digit = 0; digit <= 9; ++digit) {
        const ByteView glyph = DigitShape(digit);
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 48; ++x) {
                // The leftmost pixel is a byte's highest bit: x = 10 lies in byte 1 and is shifted
                // right by 5.
                const bool ink = (glyph[6 * y + x / 8] >> (7 - x % 8) & 1) != 0;
                const bool inside = x >= 6 && x <= 42 && y >= 11 && y <= 56;
                ASSERT_TRUE(inside || !ink) << digit << " at " << x << "," << y;
            }
        }
    }
    EXPECT_THROW(DigitShape(10), std::out_of_range);
    EXPECT_THROW(DigitShape(-1), std::out_of_range);
}

TEST(DigitShapes, NoTwoLookAlike) {
    for (int first = 0; first <= 9; ++first) {
        for (int second = 0; second < first; ++second) {
            int differentPixels = 0;
            for (std::size_t i = 0; i < kDigitShapeBytes; ++i) {
                differentPixels +=
                    std::popcount<unsigned>(DigitShape(first)[i] ^ DigitShape(second)[i]);
            }
            EXPECT_GT(differentPixels, 120) << first << " and " << second;
        }
    }
}

}  // namespace
}  // namespace quorvex
