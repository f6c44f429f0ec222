#include <gmock/gmock.h>

#include "protocol/constants.h"
#include "server/knockout/bracket.h"

namespace quorvex::server {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int O = G::DBM_STATUS_OUT;
constexpr int P = G::DBM_STATUS_PLAYING;
constexpr int W = G::DBM_STATUS_WAITING;

/// A player's standing: status and round.
using Standing = std::pair<int, int>;

/// A match played result by result, and where everybody stands at its end.
struct BracketCase {
    const char* name;
    int playerCount;
    /// Player number and score, in the order played.
    std::vector<std::pair<int, int>> played;
    std::vector<Standing> standings;
    int roundCount;
};

/// Plays the results one by one, each in the player's own round, as the server records them.
Bracket Play(const BracketCase& match) {
    std::vector<MatchResult> results;
    for (const auto& [number, score] : match.played) {
        const Bracket before(match.playerCount, results);
        EXPECT_EQ(before.StatusOf(number), P) << match.name << ": player " << number;
        results.push_back({number, before.NextScore(number, score)});
    }
    return Bracket(match.playerCount, results);
}

TEST(BracketTest, AllButTheLowestOfThreeOrMoreAdvanceAndTwoPlayAFinal) {
    const BracketCase cases[] = {
        {"nobody has played", 4, {}, {{P, 0}, {P, 0}, {P, 0}, {P, 0}}, 1},
        {"two results advance nobody",
         4,
         {{0, 700}, {1, 500}},
         {{W, 0}, {W, 0}, {P, 0}, {P, 0}},
         1},
        {"three results advance the two higher",
         3,
         {{0, 700}, {1, 500}, {2, 900}},
         {{P, 1}, {O, 0}, {P, 1}},
         2},
        // Equal scores: the later ranks lower, and a lower score still frees whoever was lowest.
        {"five players, ties",
         5,
         {{0, 700}, {1, 500}, {2, 900}, {3, 500}, {4, 800}},
         {{P, 1}, {P, 1}, {P, 1}, {O, 0}, {P, 1}},
         2},
        {"three equal scores", 3, {{0, 500}, {1, 500}, {2, 500}}, {{P, 1}, {P, 1}, {O, 0}}, 2},
        {"a final decided",
         3,
         {{0, 700}, {1, 500}, {2, 900}, {0, 600}, {2, 800}},
         {{O, 1}, {O, 0}, {W, 1}},
         2},
        // Two who went on early play the next round while round 0 is still open: that round is
        // no final, since others can still reach it, and nobody in it is out yet.
        {"two results in an early round decide nothing",
         5,
         {{0, 700}, {1, 500}, {2, 900}, {0, 600}, {2, 800}},
         {{W, 1}, {O, 0}, {W, 1}, {P, 0}, {P, 0}},
         2},
        // Player 3's lower score sends player 1 on, into the round that 0 and 2 have played.
        {"the last of round 0 frees whoever was lowest",
         4,
         {{0, 700}, {1, 500}, {2, 900}, {0, 600}, {2, 800}, {3, 400}},
         {{W, 1}, {P, 1}, {W, 1}, {O, 0}},
         2},
        {"four players to their winner",
         4,
         {{0, 700}, {1, 500}, {2, 900}, {3, 800}, {0, 100}, {2, 200}, {3, 300}, {2, 900}, {3, 800}},
         {{O, 1}, {O, 0}, {W, 2}, {O, 2}},
         3},
        {"a zero score is a result", 3, {{0, 0}, {1, 0}, {2, 1}}, {{P, 1}, {O, 0}, {P, 1}}, 2},
    };
    for (const BracketCase& match : cases) {
        const Bracket bracket = Play(match);
        std::vector<Standing> standings;
        standings.reserve(match.playerCount);
        for (int number = 0; number < match.playerCount; ++number) {
            standings.emplace_back(bracket.StatusOf(number), bracket.RoundOf(number));
        }
        EXPECT_THAT(standings, ElementsAreArray(match.standings)) << match.name;
        EXPECT_EQ(bracket.RoundCount(), match.roundCount) << match.name;
    }
}

TEST(BracketTest, SequencesCountFromOneInEachRound) {
    const Bracket bracket = Play({"", 3, {{0, 700}, {1, 500}, {2, 900}, {2, 400}}, {}, 0});
    EXPECT_THAT(bracket.Results(0),
                ElementsAre(MatchResult{0, 1'0000700}, MatchResult{1, 2'0000500},
                            MatchResult{2, 3'0000900}));
    EXPECT_THAT(bracket.Results(1), ElementsAre(MatchResult{2, 1'0000400}));
    EXPECT_THAT(bracket.Entries(1), ElementsAre(0, 2));
    EXPECT_EQ(bracket.NextScore(0, 999), 2'0000999u);
    EXPECT_TRUE(RanksLower(2'0000500, 1'0000500));
    EXPECT_FALSE(RanksLower(1'0000500, 2'0000499));
}

TEST(BracketTest, AMatchWithoutPlayersHasNoRounds) {
    EXPECT_EQ(Bracket(0, {}).RoundCount(), 0);
}

}  // namespace
}  // namespace quorvex::server
