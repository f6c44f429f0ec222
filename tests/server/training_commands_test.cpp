/*
 * Checks the training commands end to end: helpers write a request stream, send it through
 * DirectServer for user, and decode the reply into numbers. Rows get there through games played by
 * GameClient or straight into the stores through Store. A training id is 1000 + 100 * training +
 * difficulty, so 1703 is training 7 at difficulty 3. The helpers read user at each call, so
 * assigning to it makes later calls speak for another player.
 */
#include <gmock/gmock.h>

#include "protocol/constants.h"
#include "server/accounts/player_store.h"
#include "server/command/context.h"
#include "server/training/training_store.h"
#include "support/direct_server.h"
#include "support/game_client.h"

namespace quorvex::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// The previous and next values are record numbers to hand to Page, total counts the scores on all
// pages, and points is decoded from the three-byte entries in items.
struct ScorePage {
    int previous = 0;
    int next = 0;
    int total = 0;
    std::vector<int> points = {};
    Bytes items = {};
};

// GoogleTest builds a new fixture for each test. The order of the members matters: server makes
// user, and player needs both.
class TrainingCommandsTest : public ::testing::Test {
protected:
    std::vector<int> Totals() {
        const Bytes bytes = server.Call(user, CID::TRAINING_PLAY_COUNT_ALL).data.Binary();
        std::vector<int> totals;
        for (std::size_t at = 0; at < bytes.size(); at += 3) {
            // Three bytes for each training, lowest first: 500 arrives as 244, 1, 0, and 244 + 256
            // * 1 gives it back.
            totals.push_back(bytes.at(at) + 256 * bytes.at(at + 1) + 65536 * bytes.at(at + 2));
        }
        return totals;
    }

    /// A reset names the training id of the difficulty shown, Easy unless said otherwise.
    Bytes Counts(int training, bool reset = false, bool resetAll = false, int difficulty = 0) {
        ElementWriter request;
        request.U8(training).MB(reset).MB(resetAll);
        if (reset || resetAll) {
            // Training 1 at difficulty 1 sends 1101 and 16842752, which is 1 << 24 | 1 << 16.
            // Without a reset flag the request ends before these fields.
            request.U32(1000 + 100 * training + difficulty).U32(training << 24 | difficulty << 16);
        }
        return server.Call(user, CID::TRAINING_PLAY_COUNT_ITEM, request.Close()).data.Binary();
    }

    ScorePage LastPage(int trainingId, bool reset = false, bool resetAll = false) {
        ElementWriter request;
        request.U32(trainingId).MB(reset).MB(resetAll);
        if (reset || resetAll) {
            // Integer division drops the difficulty: 1703 / 100 is 17, and less 10 that is
            // training 7.
            request.U8(trainingId / 100 - 10);
        }
        ElementReader data = server.Call(user, CID::TRAINING_SCORES_END, request.Close()).data;
        // Braces evaluate their initialisers from left to right, so the reads follow the stream.
        // This reply has no next record, which leaves next at 0.
        return ReadItems({.previous = data.U32(), .total = data.U16()}, data);
    }

    ScorePage Page(int trainingId, int record) {
        const Bytes request = ElementWriter().U32(trainingId).U32(record).Close();
        ElementReader data = server.Call(user, CID::TRAINING_SCORES_PAGE, request).data;
        return ReadItems({data.U32(), data.U32(), data.U16()}, data);
    }

    /// Stores `count` plays, whose points count up from 0.
    void Store(int trainingId, int count) {
        server::Context& context = server.Context();
        const server::PlayerId id = context.Use<server::PlayerStore>().Find(user).value().id;
        auto& store = context.Use<server::TrainingStore>();
        context.Data().Transact([&] {
            for (int play = 0; play < count; ++play) {
                store.CountPlay(id, trainingId);
                store.AddScore(id, trainingId, {.points = play});
            }
        });
    }

    DirectServer server;
    Bytes user = server.NewPlayer();
    GameClient player{server, user};

private:
    static ScorePage ReadItems(ScorePage page, ElementReader& data) {
        const int count = data.U16();
        page.items = data.Binary();
        EXPECT_EQ(std::ssize(page.items), 3 * count);
        for (int item = 0; item < count; ++item) {
            // The points take the first byte and the low three bits of the second; % 8 strips the
            // other five. Bytes 44 and 33 give 44 + 256 * 1 = 300.
            page.points.push_back(page.items.at(3 * item) +
                                  256 * (page.items.at(3 * item + 1) % 8));
        }
        return page;
    }
};

TEST_F(TrainingCommandsTest, ANewPlayerGetsZerosRatherThanAReturnCode) {
    EXPECT_THAT(Totals(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(Counts(7), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(Counts(7, true), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(LastPage(1703, false, true).total, 0);
    EXPECT_EQ(Page(1703, 50).total, 0);
}

TEST_F(TrainingCommandsTest, AGameBecomesABarAndCountsIfItScored) {
    const int points = player.PlayTraining(1302, 4, 45'999).score / 10'000;
    player.PlayTraining(1302, 0, 400'000);
    player.PlayTraining(1300);
    // A game that is only started adds nothing, and the one with 0 points is not counted either:
    // the two plays are one of 1300 and one of 1302.
    player.Start(kTrainingGames, GameClient::TrainingRequest(1302));
    server.Restart();

    EXPECT_THAT(Totals(), ElementsAre(0, 0, 0, 2, 0, 0, 0, 0));
    EXPECT_THAT(Counts(3), ElementsAre(1, 0, 1, 0));
    // The upper five bits of the second byte carry the 4 passed to PlayTraining. Its third
    // argument comes out in whole thousands, 45'999 as 45, and stops at 255 for 400'000.
    EXPECT_THAT(LastPage(1302).items,
                ElementsAre(points % 256, points / 256 + 4 * 8, 45, 0, 0, 255));
    user = server.NewPlayer();
    EXPECT_THAT(Totals(), Each(0));
}

TEST_F(TrainingCommandsTest, PagesRunFromTheOldestScoreInStepsOf25) {
    // Points 0 to 51 make pages of 0-24, 25-49 and 50-51.
    Store(1000, 52);
    const ScorePage third = LastPage(1000);
    EXPECT_EQ(third.total, 52);
    EXPECT_THAT(third.points, ElementsAre(50, 51));
    const ScorePage second = Page(1000, third.previous);
    const ScorePage first = Page(1000, second.previous);
    ASSERT_EQ(first.points.size(), 25U);
    EXPECT_EQ(first.points.front(), 0);
    EXPECT_EQ(second.points.at(24), 49);
    EXPECT_EQ(Page(1000, first.next).points, second.points);
    EXPECT_EQ(Page(1000, second.next).points, third.points);
    // Record numbers beyond either end lead to the nearest page instead of a refusal.
    EXPECT_EQ(Page(1000, 2'147'483'647).points, third.points);
    EXPECT_EQ(Page(1000, -5).points, first.points);

    // An exact multiple of 25 must end in a full page, not in an empty third one.
    Store(1001, 50);
    EXPECT_EQ(LastPage(1001).points.size(), 25U);
}

TEST_F(TrainingCommandsTest, StopsAt250ButStillMarksTheGame) {
    Store(1100, 249);
    Store(1101, 250);
    player.PlayTraining(1100);
    // Taken with the 250th score in place. Equal items after one more game show that it was
    // neither added nor swapped for an older one.
    const ScorePage full = LastPage(1100);
    EXPECT_GT(player.PlayTraining(1100, 2).score, 0);
    EXPECT_EQ(full.total, 250);
    EXPECT_EQ(LastPage(1100).items, full.items);
    EXPECT_THAT(Counts(1), ElementsAre(250, 250, 0, 0));
    EXPECT_EQ(Totals().at(1), 500);
}

TEST_F(TrainingCommandsTest, ResetClearsOneTrainingIdAndResetAllEverything) {
    for (const int trainingId : {1000, 1100, 1101, 1103, 1200, 1201, 1703}) {
        Store(trainingId, 1);
    }
    // Another player's score in 1101, which must survive both resets; the last line finds it as
    // the one remaining row.
    GameClient(server, server.NewPlayer()).PlayTraining(1101);

    // Difficulty 1 names 1101, so 1, 1, 0, 1 becomes 1, 0, 0, 1 in the reply to the reset itself.
    EXPECT_THAT(Counts(1, true, false, 1), ElementsAre(1, 0, 0, 1));
    EXPECT_EQ(LastPage(1101).total, 0);
    EXPECT_EQ(LastPage(1103).total, 1);
    EXPECT_EQ(LastPage(1200, true).total, 0);
    EXPECT_EQ(LastPage(1201).total, 1);
    EXPECT_THAT(Totals(), ElementsAre(1, 2, 1, 0, 0, 0, 0, 1));
    Counts(3, false, true);
    EXPECT_THAT(Totals(), Each(0));
    EXPECT_EQ(server.Context().Data().Number("SELECT count(*) FROM training_scores"), 1);
}

TEST_F(TrainingCommandsTest, RefusesTrainingsThatDoNotExist) {
    // Trainings run from 0 to 7 and difficulties from 0 to 3. The third request ends in a training
    // byte that does not fit its id, and the fifth resets 1002, an id of training 0, under
    // training 1.
    const std::vector<std::pair<int, Bytes>> requests = {
        {CID::TRAINING_PLAY_COUNT_ITEM, ElementWriter().U8(8).MB(false).MB(false).Close()},
        {CID::TRAINING_SCORES_END, ElementWriter().U32(1004).MB(false).MB(false).Close()},
        {CID::TRAINING_SCORES_END, ElementWriter().U32(1000).MB(true).MB(false).U8(200).Close()},
        {CID::TRAINING_PLAY_COUNT_ITEM,
         ElementWriter().U8(1).MB(true).MB(false).U32(1004).U32(0).Close()},
        {CID::TRAINING_PLAY_COUNT_ITEM,
         ElementWriter().U8(1).MB(true).MB(false).U32(1002).U32(0).Close()},
        {CID::TRAINING_SCORES_PAGE, ElementWriter().U32(-2'147'483'648LL).U32(0).Close()}};
    for (const auto& [commandId, request] : requests) {
        EXPECT_EQ(server.Call(user, commandId, request).status, G::BC_RESPONSE_BAD_CD);
    }
}

TEST_F(TrainingCommandsTest, ADeletedAccountLeavesNothingBehind) {
    player.PlayTraining(1000);
    player.PlayLevel(0);
    const auto rows = [this] {
        std::vector<std::int64_t> counts;
        for (const std::string table : {"training_plays", "training_scores", "level_progress",
                                        "level_attempts", "level_completions", "game_receipts"}) {
            counts.push_back(server.Context().Data().Number("SELECT count(*) FROM " + table));
        }
        return counts;
    };
    // Without rows in all six tables first, the zeros after the deletion would prove nothing.
    EXPECT_THAT(rows(), Each(::testing::Gt(0)));
    server.DeletePlayer(user);
    EXPECT_THAT(rows(), Each(0));
}

}  // namespace
}  // namespace quorvex::test
