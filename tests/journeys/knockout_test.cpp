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

namespace quorvex::test {
namespace {

/// The last round in which the game's copy of the match holds the player, and whether the player
/// has a result there.
std::pair<int, bool> HeldStanding(int player) {
    const cSC_Knockout_Match& match = cSCB_Knockout_Match::Held();
    for (int round = cSC_Knockout_Match::ARRAY - 1; round >= 0; --round) {
        for (const MatchEntry& entry : match.Entries(round)) {
            if (entry.nPlayer == player) {
                return {round, entry.nScore > 0};
            }
        }
    }
    return {-1, false};
}

TEST(Knockout, ThirtyPlayersPlayToTheEndAndTheGameAgreesWithTheServerAtEveryStep) {
    Journey game;
    LogInAs(game, "Teacher");
    OpenMatches(game);
    game.Tap("Create");
    game.Fill(0, "Whole school");
    game.Tap("5");
    game.Tap("30");
    game.Tap("Yes");
    game.Tap("No");
    game.Tap("Create");
    const std::vector<std::string> texts = game.Texts();
    std::string code = *std::next(std::ranges::find(texts, "Join Code:"));
    std::erase(code, ' ');
    game.Tap("Continue");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);

    std::vector<std::unique_ptr<Classmate>> pupils;
    for (int number = 0; number < 30; ++number) {
        pupils.push_back(std::make_unique<Classmate>(game, "P" + std::to_string(number)));
        ASSERT_EQ(pupils.back()->Join(code), RC::OKAY);
    }

    std::vector<Standing> standings(30);
    const auto compare = [&] {
        game.Advance(kPoll);
        ASSERT_TRUE(game.Shows("30 of 30")) << game;
        for (int number = 0; number < 30; ++number) {
            standings[number] = pupils[number]->Poll(code);
            const auto [round, played] = HeldStanding(number);
            ASSERT_EQ(round, standings[number].round) << "player " << number;
            ASSERT_EQ(played, standings[number].status != G::DBM_STATUS_PLAYING)
                << "player " << number;
        }
        ASSERT_EQ(cSCB_Knockout_Match::Held().Rounds(), std::max(1, standings[0].rounds));
    };
    compare();
    int played = 0;
    for (;;) {
        const auto next = std::ranges::find(standings, G::DBM_STATUS_PLAYING, &Standing::status);
        if (next == standings.end()) {
            break;
        }
        const int number = static_cast<int>(next - standings.begin());
        // Five counts right at seven speeds make ties.
        const int rightCount = (number * 7 + next->round * 3) % 5;
        pupils[number]->Play(code, rightCount, false,
                             10'000 + 5'000 * ((number + next->round) % 7));
        ++played;
        compare();
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    EXPECT_EQ(played, 464);
    EXPECT_TRUE(game.Shows("Round 1/29")) << game;
    const auto winner = std::ranges::find(standings, G::DBM_STATUS_WAITING, &Standing::status);
    ASSERT_NE(winner, standings.end());
    cSort_Match_Scores final;
    final.Load(cSCB_Knockout_Match::Held().Entries(28));
    EXPECT_TRUE(final.Winner(true, static_cast<int>(winner - standings.begin())));
    EXPECT_EQ(std::ranges::count(standings, G::DBM_STATUS_OUT, &Standing::status), 29);
}

}  // namespace
}  // namespace quorvex::test
