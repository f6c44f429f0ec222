/*
 * Plays level games through DirectServer and GameClient and checks what the two level queries
 * report afterwards. Page asks for one track and unpacks the reply into a TrackPage, while Played
 * asks for the tracks that the player has played. PutAt writes progress straight into the store,
 * to reach a high level without playing those below it. Scores and requirements are integers with
 * four decimal places, so 500'0000 stands for 500.0000.
 */
#include <gmock/gmock.h>

#include "protocol/constants.h"
#include "server/accounts/player_store.h"
#include "server/command/context.h"
#include "server/levels/level_store.h"
#include "server/levels/required_score.h"
#include "support/direct_server.h"
#include "support/game_client.h"

namespace quorvex::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Numbers = std::vector<int>;

struct TrackPage {
    /// Level, required score, score.
    std::vector<Numbers> attempts;
    /// Level, attempts, average attempts, finishers.
    std::vector<Numbers> completed;
    /// Level, attempts.
    Numbers position;
    /// Now, after the drop, attempts until then.
    Numbers required;
    /// Average attempts, finishers.
    Numbers finishers;
};

class LevelCommandsTest : public ::testing::Test {
protected:
    TrackPage Page(int track, bool reset = false) {
        ElementReader data =
            server.Call(user, CID::QX_LEVELS_LID, ElementWriter().U8(track).MB(reset).Close()).data;
        TrackPage page;
        page.attempts.resize(data.U8());
        for (Numbers& attempt : page.attempts) {
            attempt = {data.U8(), data.U32(), data.U32()};
        }
        page.completed.resize(data.U8());
        for (Numbers& completed : page.completed) {
            completed = {data.U8(), data.U16()};
        }
        page.position = {data.U8(), data.U16()};
        page.required = {data.U32(), data.U32(), data.U8()};
        page.finishers = {data.U16(), data.U32()};
        // The averages and finishers of the completed levels come last in the reply, so each row
        // gets its second half only here. Braced lists are evaluated from left to right, which
        // keeps the reads in the order of the reply.
        for (Numbers& completed : page.completed) {
            completed.insert(completed.end(), {data.U16(), data.U32()});
        }
        data.Finished();
        return page;
    }

    /// Track and level of each track played.
    std::vector<Numbers> Played() {
        ElementReader data = server.Call(user, CID::QX_LEVELS_LIST).data;
        EXPECT_EQ(data.U8(), 12);
        EXPECT_THAT(data.Binary(), ElementsAre(0x00, 0x55, 0xAA));
        std::vector<Numbers> played(data.U8());
        for (Numbers& track : played) {
            track = {data.U8(), data.U8()};
        }
        data.Finished();
        return played;
    }

    // Sets the stored level without playing. The player must already be in the store, and the
    // progress fields other than the level take their defaults.
    void PutAt(int track, int level) {
        const auto id = server.Context().Use<server::PlayerStore>().Find(user).value().id;
        server.Context().Use<server::LevelStore>().SetProgress({id, track}, {.level = level});
    }

    // Declaration order counts here: the new player needs the server, and the client needs both.
    DirectServer server;
    Bytes user = server.NewPlayer();
    GameClient player{server, user};
};

// The requirement starts at 500 and rises by 1.8 a level, so level 249 gives 500 + 249 * 1.8 =
// 948.2. Each full five failures take off 2 percent: level 1 after 5 failures gives 501.8 * 0.98 =
// 491.764. The drop stops at half, which 125 failures reach; 124 still count as 24 steps, 680 *
// 0.52 = 353.6.
TEST(RequiredScoreTest, RisesWithTheLevelAndFallsToHalfWithFailures) {
    EXPECT_EQ(server::RequiredScore(0, 4), 500'0000);
    EXPECT_EQ(server::RequiredScore(249, 0), 948'2000);
    EXPECT_EQ(server::RequiredScore(1, 5), 491'7640);
    EXPECT_EQ(server::RequiredScore(100, 124), 353'6000);
    EXPECT_EQ(server::RequiredScore(100, 125), 340'0000);
    EXPECT_EQ(server::RequiredScore(100, 65'535), 340'0000);
}

TEST_F(LevelCommandsTest, ALevelIsFailedThenPassedAndStaysPassed) {
    EXPECT_THAT(Played(), IsEmpty());
    EXPECT_THAT(Page(5).required, ElementsAre(500'0000, 490'0000, 5));
    // A started game is no attempt yet, so the track is not listed until a game has been played to
    // its end.
    player.Start(kLevelGames, GameClient::LevelRequest(5));
    EXPECT_THAT(Played(), IsEmpty());

    const int failed = player.PlayLevel(5, 1).score;
    EXPECT_THAT(Played(), ElementsAre(Numbers{5, 0}));
    EXPECT_THAT(Page(5).position, ElementsAre(0, 1));
    EXPECT_THAT(Page(5).required, ElementsAre(500'0000, 490'0000, 4));

    const int passed = player.PlayLevel(5).score;
    server.Restart();
    const TrackPage page = Page(5);
    EXPECT_THAT(Played(), ElementsAre(Numbers{5, 1}));
    EXPECT_THAT(page.attempts,
                ElementsAre(Numbers{0, 500'0000, passed}, Numbers{0, 500'0000, failed}));
    EXPECT_THAT(page.completed, ElementsAre(Numbers{0, 2, 2, 1}));
    EXPECT_THAT(page.position, ElementsAre(1, 0));
    EXPECT_EQ(page.required.at(0), 501'8000);
    EXPECT_THAT(page.finishers, ElementsAre(0, 0));
}

TEST_F(LevelCommandsTest, AScoreThatOnlyMeetsTheLoweredRequirementPasses) {
    // Five of ten right in 55 seconds make 494.9590.
    const auto playNarrowly = [this] {
        // The score depends on the number of questions, which varies, so games are started until
        // one has ten. Those left without an upload do not count as attempts.
        ServedGame game = player.Start(kLevelGames, GameClient::LevelRequest(0));
        while (game.questionCount != 10) {
            game = player.Start(kLevelGames, GameClient::LevelRequest(0));
        }
        player.Upload(game, 5, 55'000);
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        playNarrowly();
    }
    EXPECT_THAT(Page(0).position, ElementsAre(0, 5));
    // Five failures have lowered 500 to 490, and 494.9590 lies between the two: the result that
    // failed five times now passes.
    EXPECT_THAT(Page(0).required, ElementsAre(490'0000, 480'0000, 5));
    playNarrowly();
    EXPECT_THAT(Page(0).attempts.at(0), ElementsAre(0, 490'0000, 494'9590));
    EXPECT_THAT(Page(0).position, ElementsAre(1, 0));
}

TEST_F(LevelCommandsTest, ListsTheLatestNineNewestFirst) {
    for (int level = 0; level < 11; ++level) {
        player.PlayLevel(2);
    }
    const TrackPage page = Page(2);
    ASSERT_EQ(page.attempts.size(), 9U);
    ASSERT_EQ(page.completed.size(), 9U);
    // Eleven passes complete levels 0 to 10. Row 0 is level 10 and row 8 is level 2, so levels 0
    // and 1 have dropped off.
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(page.attempts[row].front(), 10 - row);
        EXPECT_EQ(page.completed[row].front(), 10 - row);
    }
}

TEST_F(LevelCommandsTest, FiguresCoverAllFinishersAndAResetOnlyOneTrackOfOnePlayer) {
    GameClient other(server, server.NewPlayer());
    for (const int rightCount : {0, 0, 0, kAllRight}) {
        other.PlayLevel(1, rightCount);
    }
    // This player fails and does not finish the level, so the figures leave the attempt out.
    GameClient(server, server.NewPlayer()).PlayLevel(1, 0);
    EXPECT_THAT(Page(1).finishers, ElementsAre(4, 1));
    player.PlayLevel(1);
    player.PlayLevel(11);
    // The average of 4 and 1 attempts, 2.5, is reported as 3.
    EXPECT_THAT(Page(1).completed, ElementsAre(Numbers{0, 1, 3, 2}));

    // The second round resets a track that is already empty. The finishers are back at the other
    // player's 4 attempts, so the reset took this player's own attempt out of the average.
    for (int time = 0; time < 2; ++time) {
        const TrackPage page = Page(1, true);
        EXPECT_THAT(page.attempts, IsEmpty());
        EXPECT_THAT(page.completed, IsEmpty());
        EXPECT_THAT(page.position, ElementsAre(0, 0));
        EXPECT_THAT(page.finishers, ElementsAre(4, 1));
    }
    EXPECT_THAT(Played(), ElementsAre(Numbers{11, 1}));
}

TEST_F(LevelCommandsTest, NoLevelIsSkippedOrPassedTwice) {
    const ServedGame first = player.Start(kLevelGames, GameClient::LevelRequest(3, 200));
    const ServedGame second = player.Start(kLevelGames, GameClient::LevelRequest(3));
    // Both games were started at level 0. The first upload passes it; the second is answered with
    // OKAY, yet adds neither a level nor an attempt.
    player.Upload(first);
    EXPECT_EQ(player.Upload(second).returnCode, RC::OKAY);
    EXPECT_THAT(Page(3).position, ElementsAre(1, 0));
    EXPECT_EQ(Page(3).attempts.size(), 1U);
    EXPECT_EQ(server.Call(user, kLevelGames.create, GameClient::LevelRequest(12)).status,
              G::BC_RESPONSE_BAD_CD);
}

TEST_F(LevelCommandsTest, ATrackEndsAfterLevel249) {
    PutAt(8, 249);
    player.PlayLevel(8);
    // Level 250 means that the track is done. This further game adds no completed level, and the
    // page goes on giving the requirement of level 249.
    player.PlayLevel(8);
    EXPECT_THAT(Played(), ElementsAre(Numbers{8, 250}));
    EXPECT_THAT(Page(8).completed, ElementsAre(Numbers{249, 1, 1, 1}));
    EXPECT_EQ(Page(8).required.at(0), 948'2000);
}

}  // namespace
}  // namespace quorvex::test
