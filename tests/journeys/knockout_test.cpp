#include "journeys/knockout.h"

#include <memory>

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

constexpr int kPoll = QX_Knockout_Match::kPollInterval;

TEST(Knockout, FivePlayersPlayDownToAWinner) {
    Journey game;
    LogInAs(game, "Ann");
    OpenMatches(game);
    EXPECT_TRUE(game.Shows("No Games yet!")) << game;

    const std::string code = CreateMatch(game, "Class 4B");
    ASSERT_EQ(code.size(), 12U) << game;
    EXPECT_FALSE(game.Shows("Back arrow")) << game;
    game.Tap("Continue");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Class 4B", "1 of 5", "Round 1/1", "Ann"})) << game;

    std::vector<std::unique_ptr<Classmate>> classmates;
    for (const char* name : {"Ben", "Cy", "Dee", "Eve"}) {
        classmates.push_back(std::make_unique<Classmate>(game, name));
        ASSERT_EQ(classmates.back()->Join(code), RC::OKAY);
    }
    game.Advance(kPoll);
    EXPECT_TRUE(game.Shows("5 of 5")) << game;
    EXPECT_THAT(Ranking(), ElementsAre("Ann", "Ben", "Cy", "Dee", "Eve"));

    game.Tap("Practice");
    PlayGame(game, {.rightCount = 4});
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Class 4B", "(1 of 3)"})) << game;

    // Each round the classmate with the fewest right answers drops out, until Ann meets Ben.
    for (std::size_t round = 0; round < classmates.size(); ++round) {
        ASSERT_TRUE(game.Shows("(0 of 1)")) << game;
        game.Tap("Play");
        PlayGame(game);
        EXPECT_TRUE(game.Shows("Waiting for others players to catch up...")) << game;
        for (std::size_t other = 0; other < classmates.size() - round; ++other) {
            classmates[other]->Play(code, static_cast<int>(6 - 2 * other));
        }
        game.Advance(kPoll);
        game.Tap("Next page");
        if (round + 1 < classmates.size()) {
            EXPECT_TRUE(
                game.Shows("Round " + std::to_string(round + 2) + "/" + std::to_string(round + 2)))
                << game;
            EXPECT_EQ(Ranking().size(), classmates.size() - round);
        }
    }
    EXPECT_TRUE(game.Shows("Round 4/4")) << game;
    const std::vector<ShownRow> final = Scoreboard();
    ASSERT_EQ(final.size(), 2U);
    EXPECT_EQ(final[0].name, "Ann");
    EXPECT_EQ(final[0].mark, "winner");
    EXPECT_EQ(final[1], (ShownRow{"Ben", final[1].score, "out"}));
    EXPECT_EQ(classmates[0]->Poll(code).status, G::DBM_STATUS_OUT);
}

}  // namespace
}  // namespace quorvex::test
