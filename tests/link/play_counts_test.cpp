#include "link/play_counts.h"

#include <gtest/gtest.h>

#include "protocol/constants.h"

namespace quorvex::cDB_Training_PlayCount {
namespace {

std::vector<int> Current() {
    return {GetDifficulty(0, 0), GetDifficulty(0, 1), GetDifficulty(0, 2), GetDifficulty(0, 3)};
}

TEST(PlayCounts, AreUnsignedAndATrainingsItemsMakeItsTotal) {
    Initialise(SID::QX);
    LoadAll(Bytes{1, 0, 0, 0xFF, 0xFF, 0x80, 9, 9});
    EXPECT_EQ(GetAll(0), 1);
    LoadItem(0, Bytes{200, 250});
    EXPECT_EQ(GetAll(0), 450);
    EXPECT_EQ(GetAll(1), 0x80FFFF);
    EXPECT_EQ(GetAll(2), 0);
    EXPECT_EQ(Current(), (std::vector{200, 250, 0, 0}));
    EXPECT_EQ(GetDifficulty(0, 4), 0);
    EXPECT_EQ(GetDifficulty(0, -1), 0);
}

TEST(PlayCounts, AreHeldForEachTrainingUntilReplacedOrCleared) {
    Initialise(SID::QX);
    LoadItem(5, Bytes{0, 0, 1, 0});
    Zero(6);
    EXPECT_EQ(Current(), (std::vector{0, 0, 0, 0}));
    ASSERT_TRUE(BufferCheckAndLoad(5));
    EXPECT_EQ(Current(), (std::vector{0, 0, 1, 0}));
    LoadItem(5, Bytes{7, 7, 7, 7, 7});
    EXPECT_EQ(Current(), (std::vector{7, 7, 7, 7}));
    EXPECT_EQ(GetAll(5), 28);
    EXPECT_EQ(GetAll(6), 0);

    Clear();
    EXPECT_FALSE(BufferCheckAndLoad(5));
    EXPECT_EQ(Current(), (std::vector{0, 0, 0, 0}));
    EXPECT_EQ(GetAll(5), 0);
}

}  // namespace
}  // namespace quorvex::cDB_Training_PlayCount
