/*
 * Checks the arithmetic that places question and answer boxes, as plain numbers with no window.
 * Widths go in, and a BoardLayout with one scale and unscaled positions comes out, so a position
 * has to be multiplied by the scale before it is compared with the screen. Exact cases pin row
 * breaking, centring and the choice of scale, and a random sweep checks that boxes neither overlap
 * nor leave 3820 by 2058.
 */
#include "boards/board_layout.h"

#include <algorithm>
#include <random>

#include <gmock/gmock.h>

namespace quorvex {
namespace {

using platform::Point;
using platform::Rect;
using testing::ElementsAre;
using Widths = std::vector<double>;

std::vector<int> BoxesPerRow(const std::vector<int>& rows) {
    // The last entry has to be the highest row number, and the list must not be empty.
    std::vector<int> counts(rows.back() + 1);
    for (const int row : rows) {
        ++counts.at(row);
    }
    return counts;
}

void ExpectApartAndInside(const BoardLayout& layout, const Widths& top, const Widths& bottom) {
    std::vector<Rect> boxes;
    const auto add = [&](const std::vector<Point>& places, const Widths& widths) {
        ASSERT_EQ(places.size(), widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const Rect box{places[i].x, places[i].y, widths[i], 660};
            EXPECT_TRUE(box.x >= 0 && box.Right() * layout.scale <= 3820);
            EXPECT_TRUE(box.y >= 0 && box.Bottom() * layout.scale <= 2058);
            // The list of boxes is shared by both calls of add, so a bottom box is also checked
            // against the top ones.
            EXPECT_TRUE(std::ranges::none_of(boxes, [&](auto& b) { return b.Intersects(box); }));
            boxes.push_back(box);
        }
    };
    add(layout.top, top);
    add(layout.bottom, bottom);
}

TEST(BoardLayout, RowsBreakAtTheWidthAndAreThenEvenedOut) {
    const Widths widths(21, 400);
    EXPECT_THAT(BoxesPerRow(cQX_Position_CM::Rows(widths, 3820)), ElementsAre(9, 9, 3));
    EXPECT_THAT(BoxesPerRow(cQX_Position_CM::Rows(widths, 3820, 3)), ElementsAre(7, 8, 6));
    // Boxes stand 20 apart, so 1900 + 20 + 1900 reaches 3820 exactly and breaks, while one unit
    // less stays in one row.
    EXPECT_THAT(cQX_Position_CM::Rows(Widths{1900, 1900}, 3820), ElementsAre(0, 1));
    EXPECT_THAT(cQX_Position_CM::Rows(Widths{1900, 1899}, 3820), ElementsAre(0, 0));
}

TEST(BoardLayout, ClickAndMatchTakesTheLargestScaleThatFits) {
    const BoardLayout one = cQX_Position_Game_CAM::Load(Widths{900}, Widths{700});
    EXPECT_EQ(one.scale, 1);
    EXPECT_THAT(one.top, ElementsAre(Point{1460, 344}));
    EXPECT_THAT(one.bottom, ElementsAre(Point{1560, 1054}));

    const BoardLayout five = cQX_Position_Game_CAM::Load(Widths(5, 900), Widths(5, 700));
    EXPECT_DOUBLE_EQ(five.scale, 0.95);
    EXPECT_EQ(five.top.at(2).y, 58);
    EXPECT_EQ(five.top.at(3).y, 58 + 680);

    const BoardLayout full = cQX_Position_Game_CAM::Load(Widths(21, 500), Widths(21, 500));
    EXPECT_NEAR(full.scale, 0.65, 1e-9);
    // This is 3820 / 0.65 by 2058 / 0.65, cut to whole numbers. A row of eleven boxes takes 5700
    // of the 5876, which leaves 88 on each side.
    EXPECT_EQ(full.area, (platform::Size{5876, 3166}));
    EXPECT_EQ(full.top.at(0), (Point{88, 218}));
    EXPECT_EQ(full.top.at(11), (Point{348, 898}));
    EXPECT_EQ(full.bottom.at(0), (Point{88, 1608}));
}

TEST(BoardLayout, MultipleChoiceMustFitAfterItsRowsAreEvenedOut) {
    const BoardLayout four = cQX_Position_Game_MC::Load(2000, Widths(4, 900));
    EXPECT_EQ(four.scale, 1);
    EXPECT_THAT(four.top, ElementsAre(Point{910, 269}));
    EXPECT_EQ(four.bottom.at(3), (Point{2840, 1129}));

    // By width alone two option rows would do at 0.7, but the top y of 30 shows three: 660 + 200 +
    // 3 * 660 + 2 * 20 = 2880 of 2940.
    const BoardLayout uneven = cQX_Position_Game_MC::Load(1500, Widths{100, 100, 100, 3000, 3000});
    EXPECT_NEAR(uneven.scale, 0.7, 1e-9);
    EXPECT_EQ(uneven.top.at(0).y, 30);
}

TEST(BoardLayout, NoBoxLeavesThePlayAreaOrCoversAnother) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::uniform_real_distribution<double> width(200, round % 2 == 0 ? 1500 : 9000);
        // Sizes run from 1 to 21, and as 21 is odd, each size meets both width ranges.
        Widths top(round % 21 + 1);
        Widths bottom(top.size());
        std::ranges::generate(top, [&] { return width(random); });
        std::ranges::generate(bottom, [&] { return width(random); });

        ExpectApartAndInside(cQX_Position_Game_CAM::Load(top, bottom), top, bottom);
        ExpectApartAndInside(cQX_Position_Game_MC::Load(top[0], bottom), {top[0]}, bottom);
    }
}

TEST(BoardLayout, WhatFitsAtNoScaleGetsTheSmallest) {
    EXPECT_NEAR(cQX_Position_Game_MC::Load(1e6, Widths{500}).scale, 0.05, 1e-9);
}

TEST(BoardLayout, OnlyAnOverWideTopBoxIsShrunk) {
    const BoardLayout layout = cQX_Position_Game_MC::Load(0, Widths(4, 900));

    const auto narrow = cQX_Position_Game_MC::Load_WidthTop(layout, 2000);
    EXPECT_EQ(narrow.scale, 1);
    EXPECT_EQ(narrow.position, (Point{910, 269}));

    const auto wide = cQX_Position_Game_MC::Load_WidthTop(layout, 7560);
    EXPECT_EQ(wide.scale, 0.5);
    // The halved box is 330 high and centred in its row of 660, hence 165 lower.
    EXPECT_EQ(wide.position, (Point{20, 269 + 165}));
}

}  // namespace
}  // namespace quorvex
