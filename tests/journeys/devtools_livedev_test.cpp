/*
 * Drives each developer panel as a user would and checks the outcome in three places: the texts on
 * the stage, the requests the scripted peer has noted, and the state the game keeps. Tests reach a
 * panel through OpenMenu and OpenPanel. Those that count requests call Forget first where earlier
 * traffic would blur the count, then let the clock run with Advance or AdvanceUntil. Faults are
 * collected by the journey, so a test that provokes one has to take it and leave the alert before
 * it can go on.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "devtools/consoles.h"
#include "devtools/test_overlays.h"
#include "devtools/test_panel.h"
#include "foundation/trace.h"
#include "game/game_commands.h"
#include "game/game_records.h"
#include "journeys/devtools.h"
#include "protocol/command_ids.h"
#include "protocol/element_reader.h"
#include "protocol/type_ids.h"
#include "support/player.h"
#include "support/scratch_folder.h"
#include "support/scripted_peer.h"
#include "support/solver.h"

// The developer tools, in the live-development build, which reaches them as the development build
// does but starts on Home.
namespace quorvex::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;

/// A developer's server, behind a peer that notes every command and log line.
const JourneyOptions kDeveloper{.developerServer = true, .preparePeer = [](ScriptedPeer&) {}};

/// The requests of that command since the last `Forget`.
std::vector<PeerRequest> Sent(Journey& game, int command) {
    // The requests are copied, so the result stays valid after Forget or further traffic.
    std::vector<PeerRequest> sent;
    std::ranges::copy_if(
        game.Peer().requests, std::back_inserter(sent),
        [command](const PeerRequest& request) { return request.commandId == command; });
    return sent;
}

int Count(Journey& game, int command) {
    return static_cast<int>(Sent(game, command).size());
}

void Forget(Journey& game) {
    // This empties the peer's one list, so the counts of all commands start again from zero, not
    // just the one a test is interested in.
    game.Peer().requests.clear();
}

/// The id in a create request.
int QuestionSet(const PeerRequest& request) {
    // The id is the first field of the request. Setup returns true on failure, hence the
    // EXPECT_FALSE. The largest id used here, 2147483647, still fits the int.
    ElementReader reader;
    EXPECT_FALSE(reader.Setup(request.data));
    return static_cast<int>(reader.U32());
}

/// The game-question log's lines.
std::vector<std::string> QuestionLog(Journey& game) {
    std::vector<std::string> lines;
    for (const ScriptedPeer::LogLine& line : game.Peer().logLines) {
        // The peer's log holds other lines too; the ones that count here are told by this marker.
        if (line.text.find("[Error: ") != std::string::npos) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

/// Expects the alert for that fault, and leaves it for Home, with the line console that shows the
/// fault put away.
void RecoverFrom(Journey& game, const std::string& fault) {
    EXPECT_THAT(game.TakeFaults(), Contains(HasSubstr(fault)));
    ASSERT_TRUE(game.Shows("Application Error!")) << game;
    game.Tap("Try Again");
    // The line console comes up a second after its latest text, so without this wait there would
    // be no Reset to see and no Okay to tap.
    game.Advance(1000);
    ASSERT_TRUE(game.Shows("Reset")) << game;
    game.Tap("Okay");
    ASSERT_FALSE(game.Shows("Application Error!")) << game;
}

// Finds the console by climbing from its Reset button to the enclosing TMD. The console must be on
// view when this is called: with no Reset, at() throws. The reference can still be read after Okay
// has put the console away, which the console test relies on.
const TMD& LineConsole(Journey& game) {
    const ui::Component* button = game.FindAll("Reset").at(0);
    while (dynamic_cast<const TMD*>(button) == nullptr) {
        button = button->Parent();
    }
    return dynamic_cast<const TMD&>(*button);
}

TEST(DeveloperTools, TheEchoPanelsCountRepliesAndKeepOneEchoInFlight) {
    Journey game(kDeveloper);
    OpenMenu(game);
    OpenPanel(game, "Comms DOR");
    EXPECT_TRUE(game.Shows("Comms DOR (QK=0)"));
    EXPECT_TRUE(game.Shows("0"));

    // Each reply sends the next echo, on the next turn of the event loop, until Stop.
    game.Tap("Start");
    // The first reply is already in when the tap returns. Each turn of the loop then brings one
    // more, so two advances of 1 take the count from 1 to 3.
    EXPECT_TRUE(game.Shows("1")) << game;
    game.Advance(1);
    game.Advance(1);
    EXPECT_TRUE(game.Shows("3")) << game;
    game.Tap("Stop");
    // Time enough for an echo still under way to come back; it must not move the count from 3.
    game.Advance(100);
    EXPECT_TRUE(game.Shows("3")) << game;

    // Start again while an echo is on its way: the count starts over, and no second echo goes out
    // beside it, whose reply would fail the check.
    game.HoldReplies();
    game.Tap("Start");
    game.Tap("Start");
    game.Tap("Stop");
    // Two Starts were tapped but just one echo is out, so its reply makes the count 1. Stop was
    // tapped before the release, so no further echo follows.
    game.ReleaseReplies();
    game.Advance(100);
    EXPECT_TRUE(game.Shows("1")) << game;

    // The loop outlives the panel.
    game.Tap("Start");
    Back(game);
    game.Advance(1);
    OpenPanel(game, "Comms DOR");
    // One reply came on Start and one while the menu was showing, so the reopened panel reads 2.
    EXPECT_TRUE(game.Shows("2")) << game;
    game.Tap("Stop");
    game.Advance(100);
    Back(game);

    OpenPanel(game, "Reuse");
    game.Tap("Start");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Count: 2", "Avg: 0", "Max: 0"}));
    game.Tap("Stop");
    // Stop was tapped before the clock moved, so the count has to stay at 2.
    game.Advance(100);
    EXPECT_THAT(game.Texts(), Contains("Count: 2"));
    EXPECT_THAT(game.Texts(), Contains("0,"));
}

TEST(DeveloperTools, TheFilePanelCreatesThenFindsAFileInEachRoot) {
    // Declared before the journey and so destroyed after it: the folder outlasts the game that
    // writes in it.
    ScratchFolder folder;
    // The user's root cannot be made: a file stands where its folder would be.
    std::ofstream(folder.Path() / "user") << "in the way";
    Journey game({.dataFolder = folder.Path(), .developerServer = true});
    // The fourth file fails, so each run ends in the alert, and the panel shows its lines afresh.
    const auto runTest = [&game] {
        game.Tap("Test DeviceID");
        // Inside the lambda this returns from the lambda alone, which is why each call of runTest
        // is wrapped again.
        ASSERT_NO_FATAL_FAILURE(RecoverFrom(game, "QX_Testing_FileIO_4.txt"));
        OpenMenu(game);
        OpenPanel(game, "FileIO");
    };
    OpenMenu(game);
    OpenPanel(game, "FileIO");
    ASSERT_NO_FATAL_FAILURE(runTest());
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Created: QX_Testing_FileIO_1.txt",
                                            "Created: QX_Testing_FileIO_2.txt",
                                            "Created: QX_Testing_FileIO_3.txt",
                                            "ErrorQ,cannot write QX_Testing_FileIO_4.txt"}));
    // Read as binary because the bytes include 10 and 13, the line feed and carriage return, which
    // a text stream may translate on some platforms.
    std::ifstream written(folder.Path() / "documents" / "QX_Testing_FileIO_3.txt",
                          std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              std::string({3, 10, 11, 12, 13}));

    // An emptied file shows that the second run reports what is on the disk: file 2 must be found
    // with 0 bytes, not created again with 5.
    std::filesystem::resize_file(folder.Path() / "application" / "QX_Testing_FileIO_2.txt", 0);
    ASSERT_NO_FATAL_FAILURE(runTest());
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Found: QX_Testing_FileIO_1.txt(5 bytes)",
                                            "Found: QX_Testing_FileIO_2.txt(0 bytes)",
                                            "Found: QX_Testing_FileIO_3.txt(5 bytes)",
                                            "ErrorQ,cannot write QX_Testing_FileIO_4.txt"}));
}

TEST(DeveloperTools, TheGamePanelsCreateGamesByIdAndComeBackToThemselves) {
    Journey game(kDeveloper);
    OpenMenu(game);
    OpenPanel(game, "GQ Dev");
    game.Tap("-1");
    EXPECT_TRUE(game.Shows("700    ")) << game;
    for (int press = 0; press < 3; ++press) {
        game.Tap("+1");
    }
    // Three steps up from 700 give 703, and the other two buttons move along with it, 100 and 200
    // higher.
    EXPECT_THAT(game.Texts(), IsSupersetOf({"703    ", "803    ", "903    "}));
    Forget(game);
    game.Tap("803    ");
    ASSERT_EQ(Count(game, CID::QX_TESTING_GQ_CREATE), 1);
    EXPECT_EQ(QuestionSet(Sent(game, CID::QX_TESTING_GQ_CREATE).at(0)), 803);
    ASSERT_NO_FATAL_FAILURE(PlayGame(game));
    // The finished game returns to the panel it was started from, not to the menu, and the panel
    // names the id just played.
    EXPECT_TRUE(game.Shows("GQ Dev")) << game;
    EXPECT_TRUE(game.Shows("(803)")) << game;
    EXPECT_EQ(Count(game, CID::QX_TESTING_GQ_UPLOAD), 1);
    Back(game);

    OpenPanel(game, "GQ Specific");
    EXPECT_EQ(game.Entries().at(0), "10000");
    Forget(game);
    game.Fill(0, "  12 apples");
    game.Tap("Custom");
    ASSERT_TRUE(game.Shows("Instructions")) << game;
    // Leading spaces are skipped and reading stops at the first character that is no digit, so the
    // entry yields 12.
    EXPECT_EQ(QuestionSet(Sent(game, CID::QX_TESTING_GQ_CREATE).at(0)), 12);
    game.Tap("Cancel Game");
    EXPECT_TRUE(game.Shows("GQ Specific")) << game;
    // The entry comes back as it was typed, not as the number read from it.
    EXPECT_EQ(game.Entries().at(0), "  12 apples");

    // The four fixed ids give their styles.
    for (const auto& [label, style] : {std::pair{"Click and Match (100)   ", 100},
                                       {"Multiple Choice (200)   ", 200},
                                       {"Multiple Click (300)    ", 300},
                                       {"True or False (400)     ", 400}}) {
        game.Tap(label);
        ASSERT_TRUE(game.Shows("Instructions")) << game;
        // The four style ids follow one another, so the hundreds digit gives the offset: 100 gives
        // 0, 300 gives 2 and 400 gives 3.
        EXPECT_EQ(cGameData::GetGameID(), TID::QX_GAME_CLICK_AND_MATCH + style / 100 - 1);
        // Cancelling returns to the panel, where the next label is waiting to be tapped.
        game.Tap("Cancel Game");
    }
}

TEST(DeveloperTools, TheScreenPanelShowsSampleResultsATimeOutAndDurations) {
    Journey game(kDeveloper);
    OpenMenu(game);
    OpenPanel(game, "Screens");
    EXPECT_TRUE(game.Shows("Screen Test"));
    // The entries cover the edges of reading a number. 12.9 loses its fraction, while an empty
    // entry and 1e3 count as 0. 99999999999 is held at the largest int, 2147483647, which is
    // 596523 * 3600 + 14 * 60 + 7 seconds. A negative number is shown as plain seconds.
    for (const auto& [typed, shown] : {std::pair{"100", "1 minute 40 seconds"},
                                       {"3661", "1 hour 1 minute 1 second"},
                                       {"-5", "-5 seconds"},
                                       {"12.9", "12 seconds"},
                                       {"", "0 seconds"},
                                       {"1e3", "0 seconds"},
                                       {"99999999999", "596523 hours 14 minutes 7 seconds"}}) {
        game.Fill(0, typed);
        game.Tap("Time");
        EXPECT_TRUE(game.Shows(shown)) << typed << " " << game;
    }

    game.Tap("Play_Timeout");
    ASSERT_TRUE(game.Shows("Game Timeout!!")) << game;
    game.Tap("Continue");
    // Continue leads to the menu, not back to the panel, so the panel is opened anew for the
    // results.
    EXPECT_TRUE(game.Shows("Comms DOR")) << game;

    // No game has been played, so there is nothing to review, and nothing to continue to.
    OpenPanel(game, "Screens");
    game.Tap("Play_Results");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"1234.567", "17/77"}));
    EXPECT_FALSE(game.Shows("View Correct Answers"));
    game.Open(W::QX_GAME_CORRECT);
    // Asking for the review screen without a game leaves the results where they are.
    EXPECT_TRUE(game.Shows("17/77")) << game;
}

TEST(DeveloperTools, TheAlertPanelRaisesEachPanelOfTheAlert) {
    Journey game(kDeveloper);
    for (const auto& [button, title] : {std::pair{"Error CD", "Bad Server Request!"},
                                        {"Error Generic", "Application Error!"},
                                        {"Error Internet", "Internet Error"},
                                        {"Error Started", "Server not Started!"}}) {
        OpenMenu(game);
        OpenPanel(game, "TMA");
        game.Tap(button);
        ASSERT_TRUE(game.Shows(title)) << game;
        game.Tap("Try Again");
        game.Advance(1000);
        // Start is on Home, so seeing it shows that Try Again led out of the alert and that the
        // next round can open the menu.
        ASSERT_TRUE(game.Shows("Start")) << button << " " << game;
    }

    OpenMenu(game);
    OpenPanel(game, "TMA");
    // The start-up panel covers the panel, so its progress is set before it shows, and cleared.
    game.Tap("ShowPercentageComplete");
    game.Tap("Startup");
    EXPECT_TRUE(game.Shows("Connecting to our servers...")) << game;
    // The 77 was set by the button before; its absence shows that start-up clears old progress.
    EXPECT_FALSE(game.Shows("(77)")) << game;
    // There is no button to leave the start-up panel by, so the alert panel is called back from
    // the code.
    game.App().shTMA();
    game.Settle();

    game.Tap("MM_Stage2");
    // The sample wait is 100 seconds, written out as a duration.
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Maintenance Mode", "(1 minute 40 seconds)"}));
    game.App().Startup_Comms();
    game.Advance(1000);

    OpenMenu(game);
    OpenPanel(game, "TMA");
    game.Tap("Error Version");
    EXPECT_TRUE(game.Shows("New Version Available")) << game;
    // With no Try Again there is no way back to the menu, so this alert comes at the end.
    EXPECT_FALSE(game.Shows("Try Again"));
}

TEST(DeveloperTools, TheDialogPanelRaisesTheFourDialogs) {
    Journey game(kDeveloper);
    OpenMenu(game);
    OpenPanel(game, "TMS");
    EXPECT_TRUE(game.Shows("TMO"));

    game.Tap("Communicating With Server");
    EXPECT_TRUE(game.Shows("We are communicating with server!"));
    game.Tap("GQ Testing");
    EXPECT_TRUE(game.Shows("GQ Testing"));
    // Neither has a button, so taps go through them to what lies beneath; they stay until an
    // alert.
    for (const char* text : {"Please Wait!", "GQ Testing"}) {
        // The panel's own button reads "GQ Testing" too. The last match is taken, to get the
        // overlay and not the button.
        const ui::Component* overlay = game.FindAll(text).back();
        const ui::Component* hit = game.Stage().HitTest(overlay->StageArea().Centre());
        // The hit may be a child of an overlay, so every ancestor is checked as well, up to the
        // root.
        for (; hit != nullptr; hit = hit->Parent()) {
            EXPECT_FALSE(dynamic_cast<const TMS_CWS*>(hit) ||
                         dynamic_cast<const TMS_GQ_Testing*>(hit))
                << text;
        }
    }
    Back(game);
    // The overlay has outlived the change from panel to menu.
    EXPECT_TRUE(game.Shows("Please Wait!"));
    OpenPanel(game, "TMS");

    game.Tap("Match Incorrect");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Incorrect Join", "- Open Wexmoor", "- Go to Knockout",
                                            "- Click Join"}));
    game.Tap("Okay");
    EXPECT_FALSE(game.Shows("Incorrect Join"));

    game.Tap("Training Reset");
    EXPECT_TRUE(game.Shows("Training - Reset All")) << game;
    game.Tap("Cancel");
    // Cancel stays on the panel, whereas Reset All, below, goes on to the menu.
    EXPECT_TRUE(game.Shows("TMO")) << game;
    game.Tap("Training Reset");
    game.Tap("Reset All");
    EXPECT_TRUE(game.Shows("Comms DOR")) << game;

    OpenPanel(game, "TMA");
    game.Tap("Error Generic");
    // Raising an alert is what finally takes both overlays down.
    EXPECT_FALSE(game.Shows("Please Wait!"));
    EXPECT_FALSE(game.Shows("GQ Testing"));
}

TEST(DeveloperTools, TheConsolePanelFillsBothConsoles) {
    // The widest screen has the least room under the buttons.
    JourneyOptions wide = kDeveloper;
    wide.width = 2340;
    wide.height = 1080;
    Journey game(wide);
    OpenMenu(game);
    for (const char* panel : {"TMO", "TMO_QM"}) {
        OpenPanel(game, panel);
        // Nothing but Back and the heading.
        const std::vector<std::string> texts = game.Texts();
        // Texts ahead of Back are not the panel's concern. Were Back missing, the range would be
        // empty and the match would fail.
        EXPECT_THAT(std::vector(std::ranges::find(texts, "Back"), texts.end()),
                    testing::ElementsAre("Back", "TMO"))
            << panel;
        Back(game);
    }
    OpenPanel(game, "TMD");
    game.Tap("TMD 100     ");
    const TMD& lines = LineConsole(game);
    EXPECT_EQ(lines.Line(0), "Adding 100...");
    EXPECT_EQ(lines.Line(1), "a = 0");
    EXPECT_EQ(lines.Line(TMD::ELEMENT_COUNT - 1), "a = 24");
    EXPECT_FALSE(game.Shows("a = 25"));
    EXPECT_LE(game.FindAll("a = 24").at(0)->StageArea().Bottom(), lines.StageArea().Bottom());

    // The console covers the panel until Okay.
    game.Tap("Reset");
    // Reset empties the lines but leaves the console open.
    EXPECT_EQ(lines.Line(0), "");
    game.Tap("Okay");
    game.Tap("TMC 10    ");
    EXPECT_EQ(lines.Line(0), "Adding 10...");
    EXPECT_TRUE(game.Mentions("a = 0 a = 1 a = 2")) << game;
    EXPECT_TRUE(game.Mentions("a = 9 ")) << game;

    // Each console comes back above whatever covers it, a second after its latest text.
    game.Tap("Okay");
    // One Okay for each console.
    game.Tap("Okay");
    EXPECT_FALSE(game.Shows("Reset"));
    tm::d("after Okay");
    game.Advance(1000);
    EXPECT_TRUE(game.Shows("after Okay")) << game;
    EXPECT_EQ(lines.Line(0), "Adding 10...");
    // Okay hides the console without emptying it, so the new text lands on the first free line,
    // below the old heading.
    EXPECT_EQ(lines.Line(1), "after Okay");
}

TEST(DeveloperTools, TheDebugScreenShowsTheLogAndTimesAnExchange) {
    Journey game(kDeveloper);
    game.Open(W::DEBUG);
    ASSERT_TRUE(game.Shows("Speed Test")) << game;
    game.Tap("Speed Test");
    EXPECT_THAT(cDebug::GetLogData(), HasSubstr("Timetaken"));
    // The log has the new line at once, but the open screen does not follow it; leaving and
    // opening it again brings the line up.
    EXPECT_FALSE(game.Mentions("Internet Connection Test Timetaken"));
    game.Tap("Home");
    game.Open(W::DEBUG);
    EXPECT_TRUE(game.Mentions("- Internet Connection Test Timetaken: ")) << game;
    game.Snapshot("debug");
    game.Tap("Clear");
    EXPECT_TRUE(cDebug::GetLogData().empty());
    EXPECT_FALSE(game.Mentions("Timetaken"));

    // A long log shows its latest lines, on the screen.
    for (int line = 1; line <= 40; ++line) {
        cDebug::Add("line " + std::to_string(line));
    }
    game.Tap("Home");
    game.Open(W::DEBUG);
    // Of 40 lines the latest 20 are shown, 21 to 40. The line break in the patterns keeps a number
    // from matching as the start of a longer one.
    EXPECT_TRUE(game.Mentions("- line 21\n- line 22")) << game;
    EXPECT_FALSE(game.Mentions("- line 20\n")) << game;
    for (const ui::Stage::Item& item : game.Stage().Items()) {
        if (item.component.Get()->Caption().find("- line 40") != std::string::npos) {
            EXPECT_LE(item.component.Get()->StageArea().Bottom(), 800);
        }
    }
}

/// Moves the clock on a second at a time until the game has asked for that many of the command.
void AdvanceUntil(Journey& game, int command, int count) {
    for (int second = 0; Count(game, command) < count; ++second) {
        // Gives up after 2000 seconds of the game's clock, and at once on a fault, which a stalled
        // run would otherwise hide. These asserts return to the caller, so calls are wrapped in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_LT(second, 2000) << game;
        ASSERT_TRUE(game.TakeFaults().empty()) << game;
        game.Advance(1000);
    }
}

TEST(DeveloperTools, TheSequentialRunPlaysEveryStyleThroughResultsAndReview) {
    // These ids meet every style, orientation, fill-in and type between them.
    constexpr int kFirst = 4000;
    // The range includes both ends: 4000 to 4199 makes 200 games.
    constexpr int kGames = 200;
    Journey game(kDeveloper);
    OpenMenu(game);
    OpenPanel(game, "GQ Zimulation");
    game.Fill(0, std::to_string(kFirst));
    game.Fill(1, std::to_string(kFirst + kGames - 1));
    Forget(game);
    game.Tap("Sequential");
    const std::string range = "ZimSeq (4000 to " + std::to_string(kFirst + kGames - 1) + ") --- ";
    EXPECT_TRUE(game.Shows(range + "4000")) << game;

    std::set<int> styles;
    std::set<int> questionTypes;
    std::set<int> answerTypes;
    Bytes examined;
    const auto examine = [&](const TileRecords& tile) {
        // A tile may lack a question or an answer, and at(1) would throw on an empty record. The
        // second byte of a record is its type.
        if (!tile.question.empty()) {
            questionTypes.insert(tile.question.at(1));
        }
        if (!tile.answer.empty()) {
            answerTypes.insert(tile.answer.at(1));
        }
    };
    bool reviewed = false;
    // Runs until create request 201, the one that follows the last id of the range.
    for (int second = 0; Count(game, CID::QX_TESTING_GQ_CREATE) <= kGames; ++second) {
        ASSERT_LT(second, 4000) << game;
        game.Advance(1000);
        ASSERT_TRUE(game.TakeFaults().empty()) << game;
        // The same questions stay in place for many seconds of play, so they are read again just
        // when they change.
        if (cSC_GQ_Get::GetQuestions() != examined) {
            examined = cSC_GQ_Get::GetQuestions();
            styles.insert(cSC_GQ_Get::GetTID_Game());
            for (const Puzzle& puzzle : ReadPuzzles(cSC_GQ_Get::GetTID_Game(), examined)) {
                examine(puzzle.top);
                std::ranges::for_each(puzzle.bottom, examine);
            }
        }
        // The review is on view for part of the time, so one sighting is remembered for the check
        // after the loop.
        reviewed = reviewed || game.Shows("Correct Answers");
    }
    // After the last id the run starts again at the first.
    EXPECT_TRUE(game.Shows(range + "4000")) << game;
    // One fewer than the creates, because game 201 has only just begun.
    EXPECT_EQ(Count(game, CID::QX_TESTING_GQ_UPLOAD), kGames);
    EXPECT_EQ(styles.size(), 4U);
    // A set is in ascending order, so the list must be too. Type 18 is not among those these ids
    // produce.
    EXPECT_THAT(questionTypes, testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                    14, 15, 16, 17, 19));
    EXPECT_THAT(answerTypes, testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_TRUE(reviewed);
    EXPECT_THAT(QuestionLog(game), testing::IsEmpty());

    // Cancel Game ends the run, though the games still play themselves.
    game.Tap("Cancel Game");
    game.Advance(5000);
    EXPECT_TRUE(game.Shows("Comms DOR")) << game;
    // Five more seconds have brought no create request beyond the 201.
    EXPECT_EQ(Count(game, CID::QX_TESTING_GQ_CREATE), kGames + 1);
}

TEST(DeveloperTools, TheSequentialRunStartsByItselfAndWrapsAtTheLargestId) {
    Journey game(kDeveloper);
    // As the configuration key has Home do it: the defaults, without a visit to the panel.
    game.App().ssTesting(true, false, false);
    game.Settle();
    EXPECT_TRUE(game.Shows("ZimSeq (4000 to 6999) --- 4000")) << game;
    // Nothing was forgotten, so the create request of the first game counts, and the second one is
    // for 4001.
    ASSERT_NO_FATAL_FAILURE(AdvanceUntil(game, CID::QX_TESTING_GQ_CREATE, 2));
    EXPECT_TRUE(game.Shows("ZimSeq (4000 to 6999) --- 4001")) << game;
    game.Tap("Cancel Game");
    EXPECT_TRUE(game.Shows("Comms DOR")) << game;

    OpenPanel(game, "GQ Zimulation");
    game.Fill(0, "2147483646");
    // Too large for an int, so the end of the range becomes 2147483647 and the range has just two
    // ids.
    game.Fill(1, "99999999999");
    Forget(game);
    game.Tap("Sequential");
    EXPECT_TRUE(game.Shows("ZimSeq (2147483646 to 2147483647) --- 2147483646")) << game;
    ASSERT_NO_FATAL_FAILURE(AdvanceUntil(game, CID::QX_TESTING_GQ_CREATE, 3));
    std::vector<int> ids;
    std::ranges::transform(Sent(game, CID::QX_TESTING_GQ_CREATE), std::back_inserter(ids),
                           QuestionSet);
    // After the largest int the run goes back to its first id; adding one would overflow.
    EXPECT_THAT(ids, testing::ElementsAre(2147483646, 2147483647, 2147483646));
}

TEST(DeveloperTools, TheArrayRunPlaysTrainingsUnderTheTrainingCommands) {
    Journey game(kDeveloper);
    OpenMenu(game);
    OpenPanel(game, "GQ Specific");
    // A test game puts the testing route in force.
    game.Tap("True or False (400)     ");
    game.Tap("Cancel Game");
    Back(game);

    OpenPanel(game, "GQ Zimulation");
    Forget(game);
    game.Tap("Array (Training)   ");
    EXPECT_TRUE(game.Shows("QID: 10000, Array: 1/48")) << game;
    ASSERT_NO_FATAL_FAILURE(AdvanceUntil(game, CID::TRAINING_GQ_CREATE, 2));
    // The run has moved on one place in its array of 48, after a single upload for the game
    // before.
    EXPECT_TRUE(game.Shows("QID: 10001, Array: 2/48")) << game;
    EXPECT_EQ(Count(game, CID::TRAINING_GQ_UPLOAD), 1);
    // Neither testing command may appear, although the test game above left the testing route in
    // force.
    EXPECT_EQ(Count(game, CID::QX_TESTING_GQ_GET), 0);
    EXPECT_EQ(Count(game, CID::QX_TESTING_GQ_UPLOAD), 0);
    game.Tap("Cancel Game");

    // Handed to the trainings, the games go on there, one at a time.
    OpenMenu(game);
    OpenPanel(game, "GQ Zimulation");
    Forget(game);
    game.Tap("Specific (QX Training)   ");
    ASSERT_NO_FATAL_FAILURE(AdvanceUntil(game, CID::TRAINING_GQ_UPLOAD, 3));
    const int created = Count(game, CID::TRAINING_GQ_CREATE);
    // By the third upload three games have been created, or four if the next began within the same
    // second of the clock. More would mean games overlapping.
    EXPECT_GE(created, 3);
    EXPECT_LE(created, 4);
    // Each game created has fetched its questions once.
    EXPECT_EQ(Count(game, CID::TRAINING_GQ_GET), created);
}

}  // namespace
}  // namespace quorvex::test
