/*
 * Plays the levels mode through its track list and track pages: levels failed and passed, games
 * cancelled, tracks reset, and games finished while the server is down or the disk is full. Some
 * tests run against the real server and follow progress across restarts; others put a prepared
 * reply in place of the server's, to reach page limits and bad data directly. The state is mostly
 * read from the texts on the page, so the helpers depend on the order of labels and values there.
 * Tracks and levels count from 0 in replies and from 1 on screen.
 */
#include "game/game_records.h"
#include "journeys/single_player.h"
#include "link/account_commands.h"
#include "support/scratch_folder.h"
#include "support/small_disk.h"
#include "ui/label.h"

namespace quorvex::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::IsSupersetOf;

// Text colours of a score in the list of attempts: green when it reached the required score, red
// when it did not.
constexpr ui::Colour kGreen = 0x88CC88;
constexpr ui::Colour kRed = 0xBB3333;

void OpenTrack(Journey& game, const std::string& name = "Levels #1") {
    OpenMode(game, Mode::Levels);
    game.Tap(name);
}

/// The level, the attempts at it and the required score.
std::vector<std::string> Standing(Journey& game) {
    // After "Level:" values and labels take turns, so the three values are at 0, 2 and 4.
    const std::vector<std::string> texts = TextsAfter(game, "Level:", 5);
    return {texts[0], texts[2], texts[4]};
}

/// A copy, which the next game does not replace.
std::string ScoreOfTheLastGame() {
    return cGameResults::GetFinalScore();
}

/// The level and the difficulty on a track's card.
std::string Card(Journey& game, const std::string& name) {
    // Texts 0 and 2 are labels, each followed by its value.
    const std::vector<std::string> texts = TextsAfter(game, name, 4);
    return texts[1] + ", " + texts[3];
}

Bytes ListReply(int total, const Bytes& difficulties,
                const std::vector<std::pair<int, int>>& played = {}) {
    ElementWriter reply;
    // The order is that of the real reply: the number of tracks, their packed difficulties, then
    // how many tracks have been played and the index and level of each.
    reply.U8(total).Binary(difficulties).U8(std::ssize(played));
    for (const auto& [track, level] : played) {
        reply.U8(track).U8(level);
    }
    return CommandReplyBody(CID::QX_LEVELS_LIST, reply.Close());
}

void OpenListWith(Journey& game, const Bytes& reply) {
    // The reply has to be in place before the mode opens, since opening it sends the request for
    // the list.
    ReplyWith(game, reply);
    OpenMode(game, Mode::Levels);
}

/// Attempt n needed 100 + n and scored 101; completed level n took 10 + n attempts.
void OpenTrackWith(Journey& game, int level, int attempts, int completed) {
    ElementWriter reply;
    reply.U8(attempts);
    for (int n = 0; n < attempts; ++n) {
        reply.U8(n).U32(100 + n).U32(101);
    }
    reply.U8(completed);
    for (int n = 0; n < completed; ++n) {
        reply.U8(n).U16(10 + n);
    }
    // Scores are sent in ten-thousandths, so 123,456 appears as 12.3456 and 50,000 as 5.0000. The
    // 300 attempts at the current level are a number of their own and need not agree with the rows
    // sent above.
    reply.U8(level).U16(300).U32(123'456).U32(50'000).U8(4).U16(7).U32(70'000);
    for (int n = 0; n < completed; ++n) {
        reply.U16(40 + n).U32(80 + n);
    }
    OpenMode(game, Mode::Levels);
    // Set only after the list has opened, so that the list still comes from the server and this
    // reply answers the request for the track.
    ReplyWith(game, CommandReplyBody(CID::QX_LEVELS_LID, reply.Close()));
    game.Tap("Levels #1");
}

TEST(Levels, ALevelIsFailedAndThenPassed) {
    Journey game;
    OpenTrack(game, "Levels #2");
    EXPECT_THAT(Standing(game), ElementsAre("1", "0", "500.0000"));
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Levels #2", "No players have", "No previous attempts!",
                                            "No completed levels!"}));
    EXPECT_FALSE(game.Shows("Score"));
    EXPECT_FALSE(game.Shows(kRegisterBar));

    game.Tap("Play");
    PlayGame(game, {.rightCount = 1, .milliseconds = 2000});
    const std::string failed = ScoreOfTheLastGame();
    // A failed game adds an attempt and leaves the level and its required score as they were.
    EXPECT_THAT(Standing(game), ElementsAre("1", "1", "500.0000"));
    EXPECT_THAT(game.Texts(), IsSupersetOf({kRegisterBar, "No completed levels!"}));

    game.Tap("Play");
    PlayGame(game, {.milliseconds = 2000});
    const std::string passed = ScoreOfTheLastGame();
    // Passing leads to level 2, which starts with no attempts and a higher required score.
    EXPECT_THAT(Standing(game), ElementsAre("2", "0", "501.8000"));
    // The latest attempt comes first. Each row gives the level, the required score and the score.
    EXPECT_THAT(TextsAfter(game, "Score", 6),
                ElementsAre("1", "500.0000", passed, "1", "500.0000", failed));
    // Level 1 took two attempts, and the last column counts the one player who has completed it.
    EXPECT_THAT(TextsAfter(game, "Players", 4), ElementsAre("1", "2", "2", "1"));

    game.Tap("Back arrow");
    EXPECT_EQ(Card(game, "Levels #1"), "Not played, Easy");
    EXPECT_EQ(Card(game, "Levels #2"), "2, Easy");

    PretendRegistered();
    game.Tap("Levels #2");
    EXPECT_THAT(Standing(game), ElementsAre("2", _, _));
    EXPECT_FALSE(game.Shows(kRegisterBar));
}

TEST(Levels, AGameThatIsCancelledOrTimesOutOrComesTooLateIsNoAttempt) {
    Journey game;
    OpenTrack(game);
    game.Tap("Play");
    StartGame(game);
    // Starts the count afresh, so that the next reading covers the cancelling alone.
    TakeRequestCount(game);
    game.Tap("Cancel Game");
    EXPECT_EQ(TakeRequestCount(game), 1U);

    game.Tap("Play");
    StartGame(game);
    game.Advance(100'100);
    ASSERT_TRUE(game.Shows("Game Timeout!!")) << game;
    game.Tap("Continue");
    EXPECT_TRUE(game.Shows("No previous attempts!")) << game;

    // The answer to Play arrives when the player is already back at Home, and must not open the
    // game there.
    game.HoldReplies();
    game.Tap("Play");
    s::ssHome();
    game.ReleaseReplies();
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

TEST(Levels, ResetClearsTheTrackOnViewOnceConfirmed) {
    Journey game;
    PlayElsewhere(game, [](GameClient& player) {
        // Three tracks get progress, of which the first is never reset, so a reset that reached
        // too far would show on it.
        for (const int track : {0, 1, 2}) {
            player.PlayLevel(track);
        }
    });
    OpenTrack(game);
    TakeRequestCount(game);
    game.Tap("Reset");
    game.Tap("Cancel");
    EXPECT_EQ(TakeRequestCount(game), 0U);

    // Two tracks in turn show that the reset follows the track on view.
    for (const char* track : {"Levels #2", "Levels #3"}) {
        OpenTrack(game, track);
        game.Tap("Reset");
        ASSERT_TRUE(game.Shows("Level Reset")) << game;
        game.Tap("Reset");
        EXPECT_THAT(Standing(game), ElementsAre("1", "0", _));
        EXPECT_THAT(game.Texts(), IsSupersetOf({"No previous attempts!", "No completed levels!"}));
        EXPECT_FALSE(game.Shows(kRegisterBar));
    }
    game.Tap("Back arrow");
    EXPECT_EQ(Card(game, "Levels #1"), "2, Easy");
    // The first page has tracks 1 to 4: the two just reset and track 4, which was not played.
    EXPECT_EQ(game.FindAll("Not played").size(), 3U);
}

TEST(Levels, ProgressIsStillThereAfterARestart) {
    const ScratchFolder folder;
    PlayEarlierRun({.dataFolder = folder.Path()}, [](Journey& game) {
        OpenTrack(game);
        game.Tap("Play");
        PlayGame(game);
    });

    Journey game({.dataFolder = folder.Path()});
    OpenTrack(game);
    EXPECT_THAT(Standing(game), ElementsAre("2", "0", _));
}

/// Plays a level game too poor to pass, whose last answer finds the server gone, until the
/// internet error.
void FinishWhileTheServerIsDown(Journey& game) {
    OpenTrack(game);
    game.Tap("Play");
    ASSERT_NO_FATAL_FAILURE(StartGame(game));
    game.StopServer();
    ASSERT_NO_FATAL_FAILURE(AnswerQuestions(game, {.rightCount = 0, .milliseconds = 12'345}));
    game.Advance(kGivingUpTime);
    ASSERT_TRUE(game.Shows("Internet Error")) << game;
}

/// The results of the game played by `FinishWhileTheServerIsDown`, over Home, whose Continue
/// leads back to Home.
void ExpectResultsOverHome(Journey& game) {
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Results", "12.345"})) << game;
    EXPECT_TRUE(game.Mentions("0/")) << game;
    game.Tap("Continue");
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

TEST(Levels, AGameFinishedWhileTheServerIsDownCountsOnceAfterTryAgain) {
    Journey game;
    // With level 1 passed beforehand the track stands at level 2, so the undelivered game has to
    // count as an attempt there.
    PlayElsewhere(game, [](GameClient& player) { player.PlayLevel(0); });
    ASSERT_NO_FATAL_FAILURE(FinishWhileTheServerIsDown(game));

    game.StartServer();
    game.Tap("Try Again");
    game.Advance(1000);
    ExpectResultsOverHome(game);
    OpenTrack(game);
    EXPECT_THAT(Standing(game), ElementsAre("2", "1", _));

    // Once answered, it is not sent again.
    game.Tap("Home");
    game.StopServer();
    // This looks for the server while it is down and so leads to the error again, this time
    // without an unsent game behind it.
    cSC_UT_InternetTest::Go({});
    game.Advance(kGivingUpTime);
    game.StartServer();
    game.Tap("Try Again");
    game.Advance(1000);
    EXPECT_FALSE(game.Shows("Results")) << game;
    OpenTrack(game);
    EXPECT_THAT(Standing(game), ElementsAre("2", "1", _));
}

TEST(Levels, AGameFinishedWhileTheServerIsDownCountsAtTheNextStart) {
    const ScratchFolder folder;
    PlayEarlierRun({.dataFolder = folder.Path()}, [](Journey& game) {
        PlayElsewhere(game, [](GameClient& player) { player.PlayLevel(0); });
        // The run ends at the error with the result undelivered, and the folder carries it over to
        // the next start.
        FinishWhileTheServerIsDown(game);
    });

    Journey game({.dataFolder = folder.Path()});
    ExpectResultsOverHome(game);
    OpenTrack(game);
    EXPECT_THAT(Standing(game), ElementsAre("2", "1", _));
    game.Tap("Play");
    PlayGame(game);
    EXPECT_THAT(Standing(game), ElementsAre("3", "0", _));
}

TEST(Levels, AGameFinishedOnAFullDiskShowsItsResultsAfterTryAgainOnceThereIsRoom) {
    // The disk holds the game's own server as well, which cannot keep the game either.
    SmallDisk disk(2048);
    Journey game({.dataFolder = disk.Path()});
    OpenTrack(game);
    game.Tap("Play");
    ASSERT_NO_FATAL_FAILURE(StartGame(game));
    // The disk fills up once the game is under way and just before its last answer, so the failure
    // falls on keeping the result.
    ASSERT_NO_FATAL_FAILURE(AnswerQuestions(
        game, {.rightCount = 0, .milliseconds = 12'345, .beforeLastAnswer = [&] { disk.Fill(); }}));
    ASSERT_TRUE(game.Shows("Application Error!")) << game;
    // Nothing half written is left to be read back.
    for (const std::filesystem::directory_entry& file :
         std::filesystem::directory_iterator(game.StorageFolder())) {
        EXPECT_GT(file.file_size(), 0U) << file.path();
    }

    // The disk is still full, so a second try has to end on the same error and keep the result for
    // a third.
    game.Tap("Try Again");
    game.Advance(1000);
    ASSERT_TRUE(game.Shows("Application Error!")) << game;

    disk.MakeRoom();
    game.Tap("Try Again");
    game.Advance(1000);
    ExpectResultsOverHome(game);
    OpenTrack(game);
    // The three tries at handing in the game leave a single attempt.
    EXPECT_THAT(Standing(game), ElementsAre("1", "1", _));
}

TEST(Levels, TheListTurnsItsPagesWithoutTheServerAndReopensWhereItWasLeft) {
    Journey game;
    OpenMode(game, Mode::Levels);
    TakeRequestCount(game);
    game.Tap("Next page");
    EXPECT_EQ(Card(game, "Levels #5"), "Not played, Medium");
    game.Tap("Next page");
    EXPECT_EQ(TakeRequestCount(game), 0U);

    game.Tap("Levels #12");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Levels #12", "Play"}));
    game.Tap("Back arrow");
    // One request opened the track and the other fetched the list again on the way back. The list
    // returns to its third page, where it was left.
    EXPECT_EQ(TakeRequestCount(game), 2U);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"3/3", "Levels #9", "Hard"}));
}

TEST(Levels, EveryTrackIsOnAPageHoweverManyThereAre) {
    Journey game;
    // Difficulties take two bits a track, lowest bits first: 0xE4 is 11 10 01 00 in binary, which
    // gives 0, 1, 2 and 3 for tracks 1 to 4. The third byte, 0x09, is 00 00 10 01, whose second
    // pair makes track 10 Hard. Level 250 shows as 251.
    OpenListWith(game, ListReply(10, {0xE4, 0x00, 0x09}, {{1, 0}, {9, 250}}));
    EXPECT_EQ(Card(game, "Levels #1"), "Not played, Easy");
    EXPECT_EQ(Card(game, "Levels #2"), "1, Medium");
    EXPECT_EQ(Card(game, "Levels #3"), "Not played, Hard");
    EXPECT_EQ(Card(game, "Levels #4"), "Not played, Intense");
    game.Tap("Next page");
    game.Tap("Next page");
    EXPECT_EQ(Card(game, "Levels #10"), "251, Hard");
    EXPECT_EQ(game.FindAll("Level:").size(), 2U);

    // The list was left on page 3. Five tracks fill two pages, so it opens on the last of these,
    // which has one card.
    OpenListWith(game, ListReply(5, {0, 0}));
    EXPECT_THAT(game.Texts(), IsSupersetOf({"2/2", "Levels #5"}));
    EXPECT_EQ(game.FindAll("Level:").size(), 1U);

    OpenListWith(game, ListReply(0, {}));
    EXPECT_FALSE(game.Shows("Level:"));

    // Four tracks fill one page exactly, and no empty second page follows.
    OpenListWith(game, ListReply(4, {0}));
    EXPECT_EQ(game.FindAll("Level:").size(), 4U);
    EXPECT_FALSE(game.Shows("Next page"));
}

TEST(Levels, BadRepliesEndOnTheAlert) {
    Journey game;
    // With four tracks the highest index is 3, so 4 is the first one out of range.
    OpenListWith(game, ListReply(4, {0}, {{4, 0}}));
    RecoverFrom(game, "nLID >= g_nLIDs_Total (4,4)");

    // Five tracks need two bytes of difficulties, and this reply has one.
    OpenListWith(game, ListReply(5, {0}));
    RecoverFrom(game, "cbSC failed (nCID,2201)");

    OpenMode(game, Mode::Levels);
    ReplyWith(game, WriteReplyBody({.returnCode = RC::BAD}));
    game.Tap("Levels #1");
    RecoverFrom(game, "cbSC failed (nCID,2200)");
}

TEST(Levels, ThePageShowsWhatItIsSentUpToNineRows) {
    Journey game;
    OpenTrackWith(game, 5, 12, 7);
    EXPECT_THAT(Standing(game), ElementsAre("6", "300", "12.3456"));
    EXPECT_THAT(TextsAfter(game, "12.3456", 5),
                ElementsAre("70000", "players,", "averaged", "7", "attempts,"));
    EXPECT_THAT(TextsAfter(game, "(Required score will drop to", 3),
                ElementsAre("5.0000", "after", "4"));
    EXPECT_FALSE(game.Shows("No players have"));
    // Attempt n needed 100 + n, so the ninth row shows 0.0108 and a tenth would show 0.0109.
    EXPECT_TRUE(game.Shows("0.0108"));
    EXPECT_FALSE(game.Shows("0.0109"));

    // A score that equals the required one has passed.
    const auto colourOfScore = [&](std::size_t position) {
        // Position 0 of "0.0101" is the first row's score. The second row has it twice, as the
        // required score at 1 and as the score at 2, and position 3 is the third row's score,
        // which needed 0.0102.
        return dynamic_cast<const ui::Label&>(*game.FindAll("0.0101").at(position)).TextColour();
    };
    EXPECT_EQ(colourOfScore(2), kGreen);
    EXPECT_EQ(colourOfScore(3), kRed);

    OpenTrackWith(game, 5, 0, 2);
    // Rows run upwards from level 1. The register bar follows although there are no attempts, as
    // levels have been completed.
    EXPECT_THAT(TextsAfter(game, "Players", 9),
                ElementsAre("1", "10", "40", "80", "2", "11", "41", "81", kRegisterBar));
}

TEST(Levels, TheLastLevelCanBePlayedAndAFinishedTrackCannot) {
    Journey game;
    // Index 250 lies just past the last level. Index 249 shows as level 250 and can still be
    // played.
    OpenTrackWith(game, 250, 0, 0);
    EXPECT_THAT(Standing(game), ElementsAre("Finished!", _, _));
    game.Snapshot("track-finished");
    TakeRequestCount(game);
    game.Tap("Play");
    EXPECT_TRUE(game.Shows("Maximum")) << game;
    EXPECT_EQ(TakeRequestCount(game), 0U);
    game.Tap("Okay");

    OpenTrackWith(game, 249, 0, 0);
    EXPECT_THAT(Standing(game), ElementsAre("250", _, _));
    game.Tap("Play");
    EXPECT_TRUE(game.Shows("Instructions")) << game;
}

}  // namespace
}  // namespace quorvex::test
