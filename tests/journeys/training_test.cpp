/*
 * Plays trainings through the screens and checks the plays, the bars of the score graph and the
 * replies behind them. Scores come from games played in the journey, from plays made on a second
 * client under the same identity, or from scripted replies. The game holds its play counts between
 * screens while the server keeps the true ones, so many tests set the two apart on purpose and
 * check when the game catches up. A scripted or held reply has to be arranged before the tap that
 * sends the request.
 */
#include <array>
#include <numeric>
#include <set>

#include "game/game_records.h"
#include "game/question_log.h"
#include "journeys/single_player.h"
#include "link/play_counts.h"
#include "support/scratch_folder.h"
#include "training/score_graph.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr int kFullBar = Training_Scores::kFullBar;
// The last digit is the difficulty, counted from 0 for Easy, and the hundreds tell the training:
// 1002 is Times Tables on Hard, 1100 Addition on Easy.
constexpr int kTimesTablesEasy = 1000;
constexpr int kTimesTablesHard = 1002;
constexpr int kTimesTablesMedium = 1001;
constexpr int kAdditionEasy = 1100;
// The position of Medium in the list of difficulties, for ExpectStoredPlays.
constexpr int kMedium = 1;

void OpenTraining(Journey& game, const std::string& name = "Times Tables") {
    OpenMode(game, Mode::Training);
    game.Tap(name);
}

// Both labels must match in full, with two spaces and then the count if there is one: "Easy  (1)",
// but "Easy  " while there are no plays.
void ChooseDifficulty(Journey& game, const std::string& from, const std::string& to) {
    game.Tap(from);
    game.Tap(to);
}

/// The heights of the bars on view, from the left.
std::vector<int> Bars(Journey& game) {
    // Starts from a label that the graph shows and climbs to the graph around it, so the page of a
    // training has to be on view.
    const ui::Component* component = game.FindAll("Final Score").at(0);
    while (dynamic_cast<const Training_Scores*>(component) == nullptr) {
        component = component->Parent();
    }
    std::vector<int> heights;
    for (const ui::Component* bar : dynamic_cast<const Training_Scores&>(*component).Bars()) {
        // A cell without a score, or with a value of zero, has its bar hidden and does not count.
        if (bar->Shown()) {
            heights.push_back(static_cast<int>(bar->Height()));
        }
    }
    return heights;
}

/// Expects Times Tables to show, on its page and in its list of difficulties, the plays that the
/// server holds for it, and the server to hold `total`. `shown` is the difficulty on view.
void ExpectStoredPlays(Journey& game, int shown, int total) {
    // Asks the server directly under the player's identity, so the answer does not depend on what
    // the game holds.
    ServerClient client(game.ServerPort());
    client.tables = cSSL::Tables();
    client.userId = cUPID::Get();
    const Bytes stored =
        client
            .Call(CID::TRAINING_PLAY_COUNT_ITEM, ElementWriter().U8(0).MB(false).MB(false).Close())
            .data.Binary();
    // One byte for each difficulty.
    ASSERT_EQ(stored.size(), 4U);
    EXPECT_EQ(std::accumulate(stored.begin(), stored.end(), 0), total);
    std::vector<std::string> labels;
    const std::array<std::string, 4> names = {"Easy", "Medium", "Hard", "Intense"};
    for (std::size_t difficulty = 0; difficulty < names.size(); ++difficulty) {
        const int count = stored.at(difficulty);
        // With counts 2 and 0 the labels read "Easy  (2)" and "Medium  "; the two spaces stay even
        // without a count.
        labels.push_back(names.at(difficulty) + "  " +
                         (count > 0 ? "(" + std::to_string(count) + ")" : ""));
    }

    EXPECT_TRUE(game.Shows(std::to_string(total) + " plays")) << game;
    // The first tap opens the list, and the one at the end chooses the same difficulty again, so
    // the page is left as it was found.
    game.Tap(labels.at(shown));
    EXPECT_THAT(game.Texts(), IsSupersetOf(labels));
    game.Tap(labels.at(shown));
}

// Builds the reply that ends a download of scores: the total stored, the number on this page and
// the items at three bytes each. The numbers are not checked against each other, so tests can make
// them disagree.
Bytes LastPage(int total, int count, const Bytes& items) {
    return CommandReplyBody(CID::TRAINING_SCORES_END,
                            ElementWriter().U32(0).U16(total).U16(count).Binary(items).Close());
}

/// Opens the training on view again, whose counts are held, and answers for its scores.
void ReopenWith(Journey& game, const Bytes& lastPage) {
    // As the counts are held, the tap sends a single request, for the scores, and that is the one
    // the scripted reply answers.
    ReplyWith(game, lastPage);
    game.Tap("Times Tables");
}

TEST(Training, AGameOfEachStyleEndsAsANewBarAndACancelledOneAsNothing) {
    Journey game;
    OpenTraining(game);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Training", "Easy  ", "0 plays"}));
    EXPECT_FALSE(game.Shows(kRegisterBar));

    // The server draws the style, and none is rarer than one in five.
    std::set<int> styles;
    // With a chance of at least one in five, a given style stays away for 200 games with odds
    // below one in 10^19, so reaching the limit means that something is wrong.
    for (int tries = 0; styles.size() < 4; ++tries) {
        ASSERT_LT(tries, 200);
        game.Tap("Start");
        // True only for a style not seen yet. That game is played to its end; a repeated one is
        // cancelled.
        if (styles.insert(cGameData::GetGameID()).second) {
            ASSERT_NO_FATAL_FAILURE(PlayToResults(game, {.milliseconds = 1000}));
            game.Tap("View Correct Answers");
            game.Tap("Next page");
            game.Tap("Back");
            game.Tap("Continue");
        } else {
            game.Tap("Cancel Game");
        }
        // Only finished games count, so the plays must equal the styles seen, however many games
        // were cancelled.
        const std::string plays = std::to_string(styles.size());
        ASSERT_THAT(game.Texts(), IsSupersetOf({plays + " plays", "Easy  (" + plays + ")"}));
        ASSERT_EQ(Bars(game).size(), styles.size());
    }
    EXPECT_TRUE(game.Shows(kRegisterBar));

    PretendRegistered();
    // The bar goes when the page is opened anew, not at the moment of registering.
    game.Tap("Times Tables");
    EXPECT_FALSE(game.Shows(kRegisterBar));
}

TEST(Training, TheDifficultyOutlastsGamesThatAddNoPlay) {
    Journey game;
    OpenMode(game, Mode::Training);
    game.Tap("Random #2");
    ChooseDifficulty(game, "Easy  ", "Hard  ");

    game.Tap("Start");
    EXPECT_EQ(cSC_Training_GQ_Create::TrainingID(), 1302);
    StartGame(game);
    // Just past the 100 seconds after which a game is over.
    game.Advance(100'100);
    ASSERT_TRUE(game.Shows("Game Timeout!!")) << game;
    game.Tap("Continue");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Hard  ", "0 plays"}));
    // Shows looks for the whole text, so "0 plays" does not count. A game that timed out leaves no
    // result, while the one below with nothing right leaves a "0", though neither adds a play.
    EXPECT_FALSE(game.Shows("0"));

    game.Tap("Start");
    PlayGame(game, {.rightCount = 0});
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Hard  ", "0 plays", "0"}));
    EXPECT_THAT(Bars(game), IsEmpty());

    // Opening the training again, unlike coming back from a game, starts over at Easy.
    game.Tap("Random #2");
    EXPECT_TRUE(game.Shows("Easy  ")) << game;
}

TEST(Training, ProgressIsStillThereAfterARestart) {
    const ScratchFolder folder;
    PlayEarlierRun({.dataFolder = folder.Path()}, [](Journey& game) {
        OpenTraining(game, "Addition");
        game.Tap("Start");
        PlayGame(game, {.milliseconds = 3000});
    });

    Journey game({.dataFolder = folder.Path()});
    OpenMode(game, Mode::Training);
    // The chooser lists each name followed by its total, so the three texts cover two trainings:
    // nothing for Times Tables, one play for Addition.
    EXPECT_THAT(TextsAfter(game, "Times Tables", 3), ElementsAre("0 plays", "Addition", "1 plays"));
    game.Tap("Addition");
    game.Tap("Time Taken");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Easy  (1)", "3.0 seconds"}));
}

TEST(Training, TheChooserKeepsItsPageAndFetchesTheTotalsAtEveryOpening) {
    Journey game;
    OpenMode(game, Mode::Training);
    game.Tap("Next page");
    game.Tap("Random #4");
    // Played on the other client, so the game can learn of it only by fetching the totals when the
    // chooser opens.
    PlayElsewhere(game, [](GameClient& player) { player.PlayTraining(1703); });
    game.Tap("Back arrow");
    EXPECT_THAT(TextsAfter(game, "Random #4", 3), ElementsAre("1 plays", "Previous page", "2/2"));

    // A refusal leaves the totals as they are.
    game.Tap("Random #4");
    ReplyWith(game, WriteReplyBody({.returnCode = RC::EMPTY}));
    game.Tap("Back arrow");
    EXPECT_TRUE(game.Shows("1 plays")) << game;
}

TEST(Training, CountsAreFetchedOnceUnlessAReloadIsForced) {
    Journey game;
    OpenTraining(game);
    PlayElsewhere(game, [](GameClient& player) { player.PlayTraining(kTimesTablesEasy); });
    // Drops the requests made so far, so that the next count covers the one tap alone.
    TakeRequestCount(game);
    game.Tap("Times Tables");
    // The single request is for the scores. The counts are not fetched again, so the page still
    // says "0 plays" although the server holds one.
    EXPECT_EQ(TakeRequestCount(game), 1U);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Easy  ", "0 plays"}));

    game.App().Reload_Training_Scores(true);
    game.Settle();
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Easy  (1)", "1 plays"}));

    // An empty reply clears the counts of the difficulties, but the total beside them stays.
    ReplyWith(game, WriteReplyBody({.returnCode = RC::EMPTY}));
    game.App().Reload_Training_Scores(true);
    game.Settle();
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Easy  ", "1 plays"}));
}

TEST(Training, ResetClearsOneTrainingAndResetAllEveryOne) {
    Journey game;
    const auto playAll = [](GameClient& player) {
        // Two plays for Times Tables, on different difficulties, and one for Addition, so a reset
        // that reaches too far shows.
        for (const int trainingId : {kTimesTablesEasy, kTimesTablesHard, kAdditionEasy}) {
            player.PlayTraining(trainingId);
        }
    };
    PlayElsewhere(game, playAll);
    OpenTraining(game);
    game.Tap("Reset");
    game.Tap("Cancel");
    // The labels still carry their counts, which shows that "Cancel" changed nothing.
    ChooseDifficulty(game, "Easy  (1)", "Hard  (1)");
    EXPECT_THAT(Bars(game), ElementsAre(kFullBar));

    game.Tap("Reset");
    EXPECT_TRUE(game.Shows("Training - Reset")) << game;
    // The second tap on "Reset" is for the button in the dialog.
    game.Tap("Reset");
    // Only the difficulty on view was cleared: of the two plays the one on Easy is left.
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Hard  ", "1 plays"}));
    EXPECT_THAT(Bars(game), IsEmpty());
    ChooseDifficulty(game, "Hard  ", "Easy  (1)");
    EXPECT_THAT(Bars(game), ElementsAre(kFullBar));

    // The reset is not sent again with later requests.
    PlayElsewhere(game, playAll);
    // The list still reads "Hard  " because the counts are held, but the scores are fetched anew.
    // A reset sent a second time would have wiped the new play, and no bar would show.
    ChooseDifficulty(game, "Easy  (1)", "Hard  ");
    EXPECT_THAT(Bars(game), ElementsAre(kFullBar));

    OpenTraining(game, "Addition");
    // Both rounds of plays are there, as the reset of Times Tables did not touch Addition.
    EXPECT_TRUE(game.Shows("Easy  (2)")) << game;
    game.Tap("Reset All");
    EXPECT_TRUE(game.Shows("Training - Reset All")) << game;
    game.Tap("Reset All");
    game.Tap("Back arrow");
    // One for each of the four trainings on this page of the chooser.
    EXPECT_EQ(game.FindAll("0 plays").size(), 4U) << game;
}

TEST(Training, EveryWayOutOfAGameShowsThePlaysThatTheServerHolds) {
    Journey game;
    OpenTraining(game);
    ChooseDifficulty(game, "Easy  ", "Medium  ");
    const auto playElsewhere = [&game](int trainingId) {
        PlayElsewhere(game, [trainingId](GameClient& player) { player.PlayTraining(trainingId); });
    };

    playElsewhere(kTimesTablesMedium);
    game.Tap("Start");
    StartGame(game);
    game.Tap("Cancel Game");
    // The play made elsewhere counts, the cancelled game does not.
    ExpectStoredPlays(game, kMedium, 1);

    // The server has already counted this one.
    game.Tap("Start");
    StartGame(game);
    AnswerQuestions(game);
    ASSERT_TRUE(game.Shows("Continue")) << game;
    // The answers were uploaded as the last question was answered, so cancelling now comes too
    // late to undo the play: 1 + 1 = 2.
    game.Tap("Cancel Game");
    ExpectStoredPlays(game, kMedium, 2);

    playElsewhere(kTimesTablesMedium);
    game.Tap("Start");
    PlayGame(game);
    // One more from elsewhere and one finished here: 2 + 2 = 4.
    ExpectStoredPlays(game, kMedium, 4);

    playElsewhere(kTimesTablesMedium);
    game.Tap("Start");
    StartGame(game);
    game.Advance(100'100);
    ASSERT_TRUE(game.Shows("Game Timeout!!")) << game;
    game.Tap("Continue");
    // The play from elsewhere makes 5, and the game that timed out adds none.
    ExpectStoredPlays(game, kMedium, 5);

    playElsewhere(kTimesTablesEasy);
    game.Tap("Reset");
    game.Tap("Reset");
    // The reset clears the five plays on Medium and leaves the one just made on Easy.
    ExpectStoredPlays(game, kMedium, 1);
    playElsewhere(kTimesTablesHard);
    game.Tap("Reset All");
    game.Tap("Reset All");
    ExpectStoredPlays(game, kMedium, 0);
}

TEST(Training, TheGraphPagesThroughTheStoredScores) {
    Journey game;
    // Game n takes n seconds, so a page's longest time names the page.
    PlayElsewhere(game, [](GameClient& player) {
        // At 25 to a page, 77 games fill three pages and put 2 on the fourth, which is the one
        // shown first.
        for (int number = 1; number <= 77; ++number) {
            player.PlayTraining(kTimesTablesEasy, kAllRight, number * 1000);
        }
    });
    OpenTraining(game);
    game.Tap("Time Taken");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"4/4", "77.0 seconds"}));

    // Walks back to the first page, once more against its end, where nothing changes, and then
    // forward again. The longest time tells which scores the page really holds, apart from the
    // number it claims.
    const struct {
        const char* tap;
        const char* page;
        const char* longest;
        std::size_t bars;
    } steps[] = {
        {"Previous page", "3/4", "75.0 seconds", 25}, {"Previous page", "2/4", "50.0 seconds", 25},
        {"Previous page", "1/4", "25.0 seconds", 25}, {"Previous page", "1/4", "25.0 seconds", 25},
        {"Next page", "2/4", "50.0 seconds", 25},     {"Next page", "3/4", "75.0 seconds", 25},
        {"Next page", "4/4", "77.0 seconds", 2},      {"Previous page", "3/4", "75.0 seconds", 25},
    };
    for (const auto& step : steps) {
        game.Tap(step.tap);
        EXPECT_THAT(game.Texts(), IsSupersetOf({step.page, step.longest}));
        EXPECT_EQ(Bars(game).size(), step.bars) << step.page;
    }

    // Without scores there is nothing to page through and no longest time to name.
    ChooseDifficulty(game, "Easy  (77)", "Medium  ");
    EXPECT_THAT(Bars(game), IsEmpty());
    EXPECT_FALSE(game.Shows("Next page"));
    EXPECT_FALSE(game.Mentions("seconds"));
}

TEST(Training, TheGraphMeasuresByTheChosenTypeAndStaysWithinItsCells) {
    Journey game;
    OpenTraining(game);
    ReopenWith(game, LastPage(3, 3, {0xFF, 0x07, 0x2D, 0x00, 0xF8, 0x00, 0x0A, 0x50, 0x64}));
    TakeRequestCount(game);
    EXPECT_TRUE(game.Shows("2047"));
    // Three items but two bars, here and under the other types, as an item worth zero in the
    // chosen type has no bar. The largest value fills the whole height and the others are drawn in
    // proportion to it, so the same items give new heights for each type.
    EXPECT_THAT(Bars(game), ElementsAre(kFullBar, 3));
    game.Tap("Time Taken");
    EXPECT_TRUE(game.Shows("100.0 seconds"));
    EXPECT_THAT(Bars(game), ElementsAre(330, kFullBar));
    game.Tap("Number Correct");
    EXPECT_TRUE(game.Shows("31 correct"));
    EXPECT_THAT(Bars(game), ElementsAre(kFullBar, 237));
    // Changing the type redraws the scores already held and asks the server for nothing.
    EXPECT_EQ(TakeRequestCount(game), 0U);

    // The item beyond the last cell is the largest, and takes no part.
    Bytes tooMany(25 * 3, 0x08);
    tooMany.insert(tooMany.end(), 3, 0xFF);
    // The page count comes from the total, 249 / 25 rounded up to 10. The count of 1 does not
    // limit the bars, of which 25 are drawn.
    ReopenWith(game, LastPage(249, 1, tooMany));
    EXPECT_EQ(Bars(game), std::vector<int>(25, kFullBar));
    EXPECT_THAT(game.Texts(), IsSupersetOf({"1 correct", "10/10"}));
    EXPECT_FALSE(game.Mentions("No more room"));

    // 250 is the first total to bring up the notice that there is no more room, as 249 above did
    // not. A count of 65535 without any items draws nothing.
    ReopenWith(game, LastPage(250, 65'535, {}));
    EXPECT_THAT(Bars(game), IsEmpty());
    EXPECT_TRUE(game.Shows("0 correct"));
    EXPECT_TRUE(game.Mentions("No more room"));
    game.Snapshot("training-no-room");
}

TEST(Training, BadRepliesEndOnTheAlert) {
    Journey game;
    const Bytes refusal = WriteReplyBody({.returnCode = RC::BAD});
    OpenMode(game, Mode::Training);
    // Set after the chooser has opened, so that the refusal answers the request of the training
    // page.
    ReplyWith(game, refusal);
    game.Tap("Times Tables");
    RecoverFrom(game, "Unhandled (2)");

    // RecoverFrom ends on Home, so each of the cases opens the training afresh.
    OpenTraining(game);
    // Four bytes make one item and a byte left over, which the game rejects.
    ReopenWith(game, LastPage(1, 1, {1, 2, 3, 4}));
    RecoverFrom(game, "Items length not mod 3 (4)");

    OpenTraining(game);
    ReplyWith(game, refusal);
    game.Tap("Start");
    RecoverFrom(game, "cbSC failed (nCID,511)");
}

TEST(Training, AGameCreatedAfterThePageWasLeftDoesNotOpen) {
    Journey game;
    OpenTraining(game);
    // Keeps the created game on its way until the player has gone Home, so that its reply arrives
    // for a page no longer there.
    game.HoldReplies();
    game.Tap("Start");
    s::ssHome();
    game.ReleaseReplies();

    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

TEST(Training, AServerRestartedInMidGameLosesNothingOfIt) {
    Journey game;
    OpenTraining(game);
    game.Tap("Start");
    // Handed out before the restart, fetched after it.
    game.StopServer();
    game.StartServer();
    StartGame(game);
    // Fetched before the restart, uploaded after it.
    game.StopServer();
    game.StartServer();
    // The game must connect again by itself to upload these answers.
    AnswerQuestions(game);
    game.Tap("Continue");
    ASSERT_TRUE(game.Shows("Results")) << game;
    game.Tap("Continue");

    EXPECT_TRUE(game.Shows("1 plays")) << game;
    EXPECT_THAT(Bars(game), ElementsAre(kFullBar));
}

TEST(Training, TheSimulationPlaysGameAfterGameAndCountsEachOnce) {
    Journey game;
    // Active before the chooser opens, as it is the chooser that sets the simulation going, with
    // Times Tables on Easy.
    cGQ_Simulator::SetActive();
    OpenMode(game, Mode::Training);
    EXPECT_EQ(cGQ_Simulator::TrainingID_Get(), kTimesTablesEasy);

    // Begins with the game in progress, so three different identifiers mean that two more games
    // have followed it.
    std::set<Bytes> games{cGameData::PID_GameData()};
    for (int seconds = 0; games.size() < 3; ++seconds) {
        ASSERT_LT(seconds, 200) << game;
        game.Advance(1000);
        games.insert(cGameData::PID_GameData());
    }
    // Read before the fetch, which overwrites it with the server's count. The two agree only if
    // each simulated game was counted once on both sides.
    const int countedHere = cDB_Training_PlayCount::GetAll(0);
    cSC_Training_PlayCount_All::Go([] {});
    game.Settle();
    EXPECT_EQ(countedHere, cDB_Training_PlayCount::GetAll(0));
}

}  // namespace
}  // namespace quorvex::test
