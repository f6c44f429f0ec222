/*
 * Drives the server's game desk as a client would: it creates games, fetches their questions,
 * uploads answers, and then repeats, forges, restarts or waits to see which games survive. The
 * fixture registers an extra mode whose upload handler notes the score and returns whatever
 * `verdict` says, so `scores` shows how often a result got as far as that handler. Tests that need
 * particular questions use `kTestGames` with a numbered question set instead. The last test makes
 * its own servers, to compare a developer's server with an ordinary one.
 */
#include "server/games/game_desk.h"

#include <gmock/gmock.h>

#include "protocol/constants.h"
#include "protocol/digit_shapes.h"
#include "server/command/context.h"
#include "support/direct_server.h"
#include "support/game_client.h"

namespace quorvex::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

Bytes QuestionSet(std::int64_t id) {
    return ElementWriter().U32(id).Close();
}

// The count and the answers are given separately, so that a test can make them disagree.
Bytes Answers(int count, const std::string& answers) {
    return ElementWriter().U8(count).MyString(answers).Close();
}

/// A developer's server with one more mode, whose results the test sees and decides on.
class GameDeskTest : public ::testing::Test {
protected:
    static constexpr GameCommands kGames{9000, 9001, 9002};

    GameDeskTest() {
        auto& desk = server.Context().Use<server::GameDesk>();
        const server::GameRoute route{kGames.fetch, kGames.upload};
        // The score is noted before the verdict is asked for, so an upload whose verdict throws or
        // refuses still adds an entry to `scores`.
        desk.AddRoute(route, [this](const server::GameResult& result, ElementReader&) {
            scores.push_back(result.score);
            return verdict();
        });
        // The handler outlives this constructor, so it holds its own copy of the local `route`;
        // `desk` is a reference to the object that the server's context keeps.
        server.Context().Add(kGames.create, server::Access::Player,
                             [&desk, route](server::Request& request) {
                                 // Fresh dice for each request: the plan and the request are the
                                 // same every time, yet two games must differ in their questions.
                                 server::Dice dice = desk.FreshDice();
                                 return desk.Create(request, route, PlanGame({}, server::Form()),
                                                    dice, {.note = ElementWriter().Close()});
                             });
    }

    ServedGame Start() { return player.Start(kGames, ElementWriter().Close()); }

    // Declared before `player`, whose initializer already uses the server.
    DirectServer server{true};
    GameClient player{server, server.NewPlayer()};
    std::vector<int> scores;
    // Looked up at each upload, so a test may replace it between two uploads of the same game.
    std::function<int()> verdict = [] { return RC::OKAY; };
};

TEST_F(GameDeskTest, ServesAndMarksAGameOfEachStyle) {
    for (int style = 0; style < 4; ++style) {
        // Sets 100, 200, 300 and 400 give styles 0, 1, 2 and 3.
        const ServedGame game = player.Start(kTestGames, QuestionSet(100 * (style + 1)));
        ASSERT_EQ(game.style, style);
        EXPECT_EQ(std::ssize(ReadPuzzles(style, game.questionBlock)), game.questionCount);
        EXPECT_EQ(game.glyphBlock.at(0), TID::QX_NUMBER_IMAGE_48x70);
        EXPECT_THAT(std::span(game.glyphBlock).subspan(2), ElementsAreArray(DigitShapes()));

        const UploadResult result = player.Upload(game, 3, 50'000);
        Bytes marks = {1, 1, 1};
        // Pads with zeros for the questions answered wrongly: with ten questions, three ones and
        // seven zeros.
        marks.resize(game.questionCount);
        EXPECT_EQ(result.correctCount, 3);
        EXPECT_EQ(result.marks, marks);
        // Integer division drops the remainder: with ten questions, 34,965,000 / 11 gives
        // 3,178,636.
        EXPECT_EQ(result.score, 999 * 35'000 / (game.questionCount + 1));
        EXPECT_EQ(result.rightAnswers, AnswerString(style, Choices(style, game.questionBlock)));
    }
}

/// The tile's records with every cell and operator after their length and type made 1.
void TakeNumbersOut(TileRecords& tile) {
    // Pointers, so that the loop changes the tile's own records and not copies of them.
    for (Bytes* record : {&tile.question, &tile.answer}) {
        for (std::size_t index = 2; index < record->size(); ++index) {
            record->at(index) = 1;
        }
    }
}

TEST_F(GameDeskTest, TheWarmUpSampleIsTheGamesTilesWithoutTheirNumbers) {
    // Between them these sets have every style, orientation and fill-in.
    for (int questionSet = 4000; questionSet < 4200; ++questionSet) {
        SCOPED_TRACE(questionSet);
        const ServedGame game = player.Start(kTestGames, QuestionSet(questionSet));
        // Fatal, because the blocks are read by these styles below and could not be compared if
        // they differed.
        ASSERT_EQ(game.warmUpStyle, game.style);
        std::vector<Puzzle> expected = ReadPuzzles(game.style, game.questionBlock);
        for (Puzzle& puzzle : expected) {
            TakeNumbersOut(puzzle.top);
            std::ranges::for_each(puzzle.bottom, TakeNumbersOut);
        }
        EXPECT_EQ(ReadPuzzles(game.warmUpStyle, game.warmUpBlock), expected);
    }
}

TEST_F(GameDeskTest, EveryGameIsNewButAQuestionSetIsAlwaysTheSame) {
    EXPECT_NE(Start().questionBlock, Start().questionBlock);
    // Includes zero, the largest signed 32-bit number and a negative one.
    for (const std::int64_t id : {0LL, 703LL, 10'000LL, 2'147'483'647LL, -1LL}) {
        EXPECT_EQ(player.Start(kTestGames, QuestionSet(id)).questionBlock,
                  player.Start(kTestGames, QuestionSet(id)).questionBlock);
    }
}

TEST_F(GameDeskTest, KnowsAGameOnlyByItsOwnTicketPlayerAndMode) {
    const ServedGame game = Start();
    GameClient stranger(server, server.NewPlayer());
    // Three copies of a real game, each wrong in one respect: the token, the last byte of the id,
    // or the mode whose commands carry it. Flipping a bit with XOR is sure to give a different
    // value.
    std::vector<ServedGame> forgeries(3, game);
    forgeries[0].token ^= 1;
    forgeries[1].id.back() ^= 1;
    forgeries[2].commands = kLevelGames;
    for (const ServedGame& forgery : forgeries) {
        EXPECT_EQ(player.SendFetch(forgery).returnCode, RC::GQ_CHUNK_MISMATCH);
        EXPECT_EQ(player.Upload(forgery).returnCode, RC::GQ_CHUNK_MISMATCH);
    }
    EXPECT_EQ(stranger.SendFetch(game).returnCode, RC::GQ_CHUNK_MISMATCH);
    EXPECT_EQ(stranger.Upload(game).returnCode, RC::GQ_CHUNK_MISMATCH);
    // The real upload comes after the refused ones, which shows that they neither closed the game
    // nor used it up.
    EXPECT_EQ(player.Upload(game).returnCode, RC::OKAY);
    // Even once a result exists, another player who knows the game's token and id does not get it.
    EXPECT_EQ(stranger.Upload(game).returnCode, RC::GQ_CHUNK_MISMATCH);
    EXPECT_EQ(scores.size(), 1U);
}

TEST_F(GameDeskTest, CountsARepeatedUploadOnceAndRefusesADifferentOne) {
    const ServedGame game = Start();
    const UploadResult first = player.Upload(game, 4, 30'000);
    // Must directly follow the upload, so that this is the command sent again.
    EXPECT_TRUE(server.Resend().Okay());
    EXPECT_EQ(player.Upload(game, 4, 30'000), first);
    // First other answers in the same time, then the same answers in another time: either
    // difference makes it a different upload.
    EXPECT_EQ(player.Upload(game, kAllRight, 30'000).returnCode, RC::GQ_RETRY_ILLEGAL);
    EXPECT_EQ(player.Upload(game, 4, 1).returnCode, RC::GQ_RETRY_ILLEGAL);
    EXPECT_THAT(scores, ElementsAre(first.score));
}

// Takes one game in each state across the restart: already uploaded, fetched but not uploaded, and
// created but not yet fetched.
TEST_F(GameDeskTest, ARestartLosesNoGameInPlay) {
    const Bytes climber = server.NewPlayer();
    GameClient levels(server, climber);
    const ServedGame uploaded = player.Start(kTestGames, QuestionSet(200));
    const ServedGame fetched = player.Start(kTestGames, QuestionSet(300));
    const ServedGame created = levels.Create(kLevelGames, GameClient::LevelRequest(2));
    const UploadResult first = player.Upload(uploaded);
    server.Restart();

    EXPECT_EQ(player.Upload(uploaded), first);
    EXPECT_EQ(player.Upload(fetched, 4, 30'000).correctCount, 4);
    // The repeat is answered like the first, although the game began before the restart and ended
    // after it.
    EXPECT_EQ(player.Upload(fetched, 4, 30'000).correctCount, 4);
    const ServedGame refetched = levels.Fetch(created);
    EXPECT_EQ(refetched.style, created.style);
    EXPECT_EQ(std::ssize(Choices(refetched.style, refetched.questionBlock)), created.questionCount);
    // The result reaches the level's track as if the server had never stopped.
    EXPECT_EQ(levels.Upload(refetched).correctCount, created.questionCount);
    const ElementReader track =
        server.Call(climber, CID::QX_LEVELS_LID, ElementWriter().U8(2).MB(false).Close()).data;
    EXPECT_EQ(ElementReader(track).U8(), 1);
}

TEST_F(GameDeskTest, RefusesMalformedUploadsAndKeepsTheGameOpen) {
    const ServedGame game = Start();
    // One fault each: a count below the ten answers, an answer missing, a 6 among the answers, a
    // negative time, an extra byte at the end, no answers after the count, and no data at all.
    const std::vector<std::pair<Bytes, int>> uploads = {
        {Answers(9, "0000000000"), 1},
        {Answers(10, "000000000"), 1},
        {Answers(10, "0000000006"), 1},
        {Answers(10, "0000000000"), -1},
        {ElementWriter().U8(10).MyString("0000000000").U8(0).Close(), 1},
        {ElementWriter().U8(10).Close(), 1},
        {{}, 1}};
    for (const auto& [answers, milliseconds] : uploads) {
        EXPECT_EQ(player.SendUpload(game, answers, milliseconds).status, G::BC_RESPONSE_BAD_CD);
    }
    // An id of the wrong length is malformed and fails by status, whereas a well-formed but
    // unknown id gets a return code of its own.
    ServedGame shortId = game;
    shortId.id.pop_back();
    EXPECT_EQ(player.SendFetch(shortId).status, G::BC_RESPONSE_BAD_CD);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(player.Upload(game).correctCount, 10);
}

TEST_F(GameDeskTest, AResultThatWasNotStoredIsNotReportedAsStored) {
    const ServedGame game = Start();
    // The return type is spelled out because a lambda that only throws would return void, which
    // `std::function<int()>` does not accept.
    verdict = []() -> int { throw std::runtime_error("the disk is full"); };
    EXPECT_NE(player.Upload(game).returnCode, RC::OKAY);
    verdict = [] { return RC::GQ_RETRY_ILLEGAL; };
    EXPECT_EQ(player.Upload(game).returnCode, RC::GQ_RETRY_ILLEGAL);
    verdict = [] { return RC::OKAY; };
    EXPECT_EQ(player.Upload(game).returnCode, RC::OKAY);
    // One entry each for the exception, the refusal and the acceptance. Had either failure been
    // kept as the game's result, the same upload would not have reached the handler again.
    EXPECT_EQ(scores.size(), 3U);
}

TEST_F(GameDeskTest, DropsAbandonedGamesWithoutHarmingOtherPlayers) {
    GameClient other(server, server.NewPlayer());
    // Created before the other player's 21 games, so it would be the first to go if the desk
    // dropped the oldest game of all players together.
    const ServedGame othersGame = other.Create(kTestGames, QuestionSet(100));
    const ServedGame oldest = Start();
    for (int game = 0; game < 20; ++game) {
        Start();
    }
    // The clock has not been advanced yet, so it is the twenty newer games that pushed this one
    // out, not its age.
    EXPECT_EQ(player.SendFetch(oldest).returnCode, RC::GQ_CHUNK_MISMATCH);
    server.Advance(3h);
    EXPECT_TRUE(other.SendFetch(othersGame).Okay());
    // Now 27 hours after its creation, the game is dropped for its age alone.
    server.Advance(24h);
    EXPECT_EQ(other.SendFetch(othersGame).returnCode, RC::GQ_CHUNK_MISMATCH);
}

TEST(DeveloperGamesTest, ExistOnADevelopersServerOnly) {
    for (const bool developer : {false, true}) {
        DirectServer server(developer);
        const Bytes user = server.NewPlayer();
        EXPECT_EQ(server.Call(user, kTestGames.create, QuestionSet(100)).Okay(), developer);
        for (const int id : {10'000, 10'503, 11'103}) {
            EXPECT_EQ(
                server.Call(user, kTrainingGames.create, GameClient::TrainingRequest(id)).Okay(),
                developer);
        }
        // These ids are refused as malformed on both kinds of server, unlike those above, whose
        // success depends on the kind.
        for (const int id : {0, 999, 1004, 1800, 10'004, 11'200}) {
            EXPECT_EQ(
                server.Call(user, kTrainingGames.create, ElementWriter().U32(id).U32(0).Close())
                    .status,
                G::BC_RESPONSE_BAD_CD);
        }
    }
}

}  // namespace
}  // namespace quorvex::test
