/*
 * Checks how play counts are read from bytes, raised by local plays up to a limit, and kept per
 * training; Current reads the four difficulties of the training last loaded or zeroed.
 */
#include "link/play_counts.h"

#include <gtest/gtest.h>

#include "protocol/constants.h"

namespace quorvex::cDB_Training_PlayCount {
namespace {

std::vector<int> Current() {
    return {GetDifficulty(0, 0), GetDifficulty(0, 1), GetDifficulty(0, 2), GetDifficulty(0, 3)};
}

TEST(PlayCounts, AreUnsignedAndLocalPlaysStopAtTheLimit) {
    Initialise(SID::QX);
    // Three bytes make a count, lowest first; the two left over make none, so training 2 stays at
    // 0.
    LoadAll(Bytes{1, 0, 0, 0xFF, 0xFF, 0x80, 9, 9});
    EXPECT_EQ(GetAll(0), 1);
    // A training's fetched counts make its total, so the two always agree.
    LoadItem(0, Bytes{200, 249});
    EXPECT_EQ(GetAll(0), 449);
    EXPECT_EQ(GetAll(1), 0x80FFFF);
    EXPECT_EQ(GetAll(2), 0);

    // The second play at difficulty 1 finds 250 and is not counted, and 4 and -1 are out of range,
    // so the total rises by two, from 449 to 451.
    for (const int difficulty : {1, 1, 3, 4, -1}) {
        IncrementLocal(0, difficulty, 0, 0);
    }
    EXPECT_EQ(Current(), (std::vector{200, 250, 0, 1}));
    EXPECT_EQ(GetAll(0), 451);
}

TEST(PlayCounts, AreHeldForEachTrainingUntilReplacedOrCleared) {
    Initialise(SID::QX);
    Zero(5);
    IncrementLocal(5, 2, 0, 0);
    Zero(6);
    EXPECT_EQ(Current(), (std::vector{0, 0, 0, 0}));
    ASSERT_TRUE(BufferCheckAndLoad(5));
    EXPECT_EQ(Current(), (std::vector{0, 0, 1, 0}));
    LoadItem(5, Bytes{7, 7, 7, 7, 7});
    EXPECT_EQ(Current(), (std::vector{7, 7, 7, 7}));
    EXPECT_EQ(GetAll(5), 28);

    Clear();
    // After Clear there is no entry to raise, and none is made.
    IncrementLocal(5, 2, 0, 0);
    EXPECT_FALSE(BufferCheckAndLoad(5));
    EXPECT_EQ(Current(), (std::vector{0, 0, 0, 0}));
    EXPECT_EQ(GetAll(5), 0);
}

}  // namespace
}  // namespace quorvex::cDB_Training_PlayCount
