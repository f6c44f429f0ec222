/*
 * Plays knockout matches from creation to the winner through the game's own pages, with `Journey`
 * as the player at the screen and `Classmate` clients as the other players on the same server.
 * Classmates act on the server directly, so the tests advance the clock by a poll before they
 * check the page for a classmate's join or result. The long tests compare several views of one
 * match after each game: the page, the status the server gives each player, and copies of the
 * match built up from polls. Later tests hold back or alter single replies to reach late, foreign
 * and refused answers.
 */
#include "journeys/knockout.h"

#include <memory>
#include <optional>

#include "support/scripted_peer.h"
#include "support/server_process.h"

namespace quorvex::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsSupersetOf;
using testing::Ne;

// Advancing the clock by this much gives the match page one poll, which brings in what classmates
// have done since the last one.
constexpr int kPoll = QX_Knockout_Match::kPollInterval;

// The classmates' right answers are set so that the loser of each round is known beforehand. Five
// players need four rounds, since each round removes one and two meet in the final.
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
    // Before there are results the ranking lists the players in the order in which they joined.
    EXPECT_THAT(Ranking(), ElementsAre("Ann", "Ben", "Cy", "Dee", "Eve"));

    // Practice has a count of its own: it stands at 1 of 3 afterwards, while the loop below still
    // finds the round's one real game unplayed at 0 of 1.
    game.Tap("Practice");
    PlayGame(game, {.rightCount = 4});
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Class 4B", "(1 of 3)"})) << game;

    // Each round the classmate with the fewest right answers drops out, until Ann meets Ben.
    for (std::size_t round = 0; round < classmates.size(); ++round) {
        ASSERT_TRUE(game.Shows("(0 of 1)")) << game;
        game.Tap("Play");
        PlayGame(game);
        EXPECT_TRUE(game.Shows("Waiting for others players to catch up...")) << game;
        // The first result of a round, the final's too, leads but has not won.
        EXPECT_THAT(Scoreboard(), Each(Field(&ShownRow::mark, Ne("winner")))) << game;
        // Right answers fall by two with each place: in the first round Ben gets 6, Cy 4, Dee 2
        // and Eve 0, so Eve goes out. The bound leaves out those already gone, and in the fourth
        // round just Ben is left to play.
        for (std::size_t other = 0; other < classmates.size() - round; ++other) {
            classmates[other]->Play(code, static_cast<int>(6 - 2 * other));
        }
        game.Advance(kPoll);
        game.Tap("Next page");
        // A further round follows only if this one was not the final. After the first round four
        // players stand on page 2 of 2, which is 4 - 0.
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
    // The row is compared with its own score, so what is really checked is the name and the mark.
    EXPECT_EQ(final[1], (ShownRow{"Ben", final[1].score, "out"}));
    EXPECT_EQ(classmates[0]->Poll(code).status, G::DBM_STATUS_OUT);
}

/// One game of a class's match, and where the five stand once it is in: by joining order, each
/// player's status (Out, Playing, Waiting) and round as the page counts them, from 1.
struct ClassGame {
    // Place in joining order, one of the constants below.
    int player;
    int rightCount;
    // Five entries parted by spaces, such as "W2 P2 O1 P1 W1". The letter comes first, so the
    // round can be read from the second character on.
    const char* standings;
};

// Joining order, with Ann first as the creator. The vector of classmates leaves her out, so a
// classmate's index there is one less than the number here.
constexpr int kAnn = 0;
constexpr int kBen = 1;
constexpr int kCy = 2;
constexpr int kDee = 3;
constexpr int kEve = 4;

/// Ann and Ben run ahead twice and play a round between them that others can still reach; Eve
/// goes on before Dee; in the final Dee plays first.
constexpr ClassGame kClassMatch[] = {
    {kAnn, 9, "W1 P1 P1 P1 P1"}, {kBen, 7, "W1 W1 P1 P1 P1"}, {kCy, 2, "P2 P2 O1 P1 P1"},
    {kAnn, 8, "W2 P2 O1 P1 W1"}, {kBen, 6, "W2 W2 O1 P1 W1"}, {kEve, 4, "W2 W2 O1 P1 P2"},
    {kDee, 5, "W2 W2 O1 P2 P2"}, {kEve, 3, "P3 P3 O1 P2 O2"}, {kDee, 5, "P3 P3 O1 P3 O2"},
    {kAnn, 7, "W3 P3 O1 P3 O2"}, {kBen, 4, "W3 W3 O1 P3 O2"}, {kDee, 6, "P4 O3 O1 P4 O2"},
    {kDee, 5, "P4 O3 O1 W4 O2"}, {kAnn, 8, "W4 O3 O1 O4 O2"},
};
/// The server is killed in the middle of this game of Ann's, with rounds 1 and 2 both under way;
/// Eve's next game is handed out before and played after, and meanwhile she waits for its result.
constexpr std::size_t kGameThroughRestart = 3;
/// The server is killed again as Ann gives the last answer of this game, and is back 1.5 s later,
/// as after a teacher's Ctrl+C and restart: the game rides through it without an alert.
constexpr std::size_t kLastAnswerThroughRestart = 9;

/// The page of the round on view, from "Round 2/4".
int ShownPage(Journey& game) {
    // std::stoi stops at the slash, so "Round 2/4" gives 2. A missing label is recorded as a
    // failure and answered with 0, which is no page number.
    for (const std::string& text : game.Texts()) {
        if (text.starts_with("Round ")) {
            return std::stoi(text.substr(6));
        }
    }
    ADD_FAILURE() << "No round on view " << game;
    return 0;
}

void ShowPage(Journey& game, int page) {
    // Moves one page at a time and reads the label again after each tap. The loop also ends on 0,
    // when no round is on view, and a tap that leaves the page where it was fails here instead of
    // repeating for ever.
    for (int shown = ShownPage(game); shown != page && shown > 0; shown = ShownPage(game)) {
        game.Tap(shown < page ? "Next page" : "Previous page");
        if (ShownPage(game) == shown) {
            ADD_FAILURE() << "No page " << page << " " << game;
            return;
        }
    }
}

/// The game player's standing as the match page tells it, written as in `kClassMatch`.
std::string ShownStanding(Journey& game) {
    const std::vector<std::string> texts = game.Texts();
    // The round is the text right after its label. Without one the standing holds a "?" and can
    // match no row of the table.
    const auto label = std::ranges::find(texts, "Your Round:");
    const std::string round =
        label == texts.end() || std::next(label) == texts.end() ? "?" : *std::next(label);
    // Two different texts count as playing, since either tells Ann that a game is open to her.
    if (game.Shows("(0 of 1)") || game.Mentions("to play or practice!")) {
        return "P" + round;
    }
    if (game.Shows("Waiting for others players to catch up...")) {
        return "W" + round;
    }
    // The notice has to name the same round as the label; if they differ, the standing falls
    // through to "?".
    if (game.Mentions("You went out in round " + round + "!")) {
        return "O" + round;
    }
    return "?" + round;
}

std::string StandingText(const Standing& standing) {
    const char status = standing.status == G::DBM_STATUS_OUT       ? 'O'
                        : standing.status == G::DBM_STATUS_PLAYING ? 'P'
                        : standing.status == G::DBM_STATUS_WAITING ? 'W'
                                                                   : '?';
    // The server counts rounds from 0, the table from 1. Adding a char to a std::string joins the
    // two, so a player waiting in round index 1 becomes "W2".
    return status + std::to_string(standing.round + 1);
}

// Plays `kClassMatch` row by row. The table shows when a place is lost: once a round has three
// results the lowest goes out and the others go on, even while some have still to play it. With
// two results, as after game 5, both players wait, because others can still arrive. In the final
// two results are enough, since nobody else can reach it.
TEST(Knockout, AClassOfFivePlaysToItsWinnerThroughTwoServerRestarts) {
    ServerProcess server;
    // Port 0 asks the system for a free port. The number is kept because the game goes on looking
    // for the server there after a restart.
    const std::uint16_t port = server.StartListening(0);
    Journey game({.serverPort = port});
    const std::vector<std::string> names = {"Ann", "Ben", "Cy", "Dee", "Eve"};
    LogInAs(game, names[kAnn]);
    OpenMatches(game);
    const std::string code = CreateMatch(game, "Class 5C");
    game.Tap("Continue");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    std::vector<std::unique_ptr<Classmate>> classmates;
    // Starts at Ben, since Ann is in the match as its creator.
    for (std::size_t number = kBen; number < names.size(); ++number) {
        classmates.push_back(std::make_unique<Classmate>(game, names[number]));
        ASSERT_EQ(classmates.back()->Join(code), RC::OKAY);
    }
    const auto classmate = [&](int player) -> Classmate& { return *classmates.at(player - 1); };
    // Each classmate keeps a copy of the match as a game would, polled at a pace of its own, so
    // that the copies get the same results in different batches.
    std::vector<cSC_Knockout_Match> copies(classmates.size());

    // The kill leaves the server no orderly shutdown, so what it knows after a restart must have
    // been stored while it ran. Waiting for the exit frees the port for the next start, and
    // waiting for the hang-up makes sure that the game has noticed the loss before the test goes
    // on.
    const auto stop = [&] {
        server.process.kill();
        server.process.waitForFinished();
        game.AwaitHangUp();
    };
    // A failed ASSERT leaves only the lambda, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The classmates are reconnected by hand, while the game has to find
    // the server again by itself.
    const auto startAgain = [&] {
        ASSERT_EQ(server.StartListening(port), port);
        for (const auto& other : classmates) {
            other->Reconnect();
        }
    };
    const auto restart = [&] {
        stop();
        startAgain();
    };
    // Eve's game from before the first restart, kept until her turn two games later.
    std::optional<ServedGame> handedOut;

    for (std::size_t played = 0; played < std::size(kClassMatch); ++played) {
        const ClassGame& next = kClassMatch[played];
        SCOPED_TRACE(std::to_string(played + 1) + ": " + names[next.player]);
        if (next.player == kAnn) {
            // The first entry of the previous row is Ann's, and skipping its letter gives the page
            // to play on: before game 10 that row starts with "P3", so it is page 3. The first
            // game has no previous row and is played on page 1.
            ShowPage(game, played == 0 ? 1 : std::stoi(kClassMatch[played - 1].standings + 1));
            ASSERT_TRUE(game.Shows("(0 of 1)")) << game;
            game.Tap("Play");
            if (played == kGameThroughRestart) {
                ASSERT_NO_FATAL_FAILURE(StartGame(game));
                // Being handed a game is enough to make Eve wait: the row for this game has her as
                // W1, although her result comes in two games later.
                handedOut = classmate(kEve).Start(code);
                ASSERT_NO_FATAL_FAILURE(restart());
                ASSERT_NO_FATAL_FAILURE(AnswerQuestions(game, {.rightCount = next.rightCount}));
                game.Tap("Continue");
                ASSERT_TRUE(game.Shows("Results")) << game;
                game.Tap("Continue");
            } else if (played == kLastAnswerThroughRestart) {
                ASSERT_NO_FATAL_FAILURE(StartGame(game));
                ASSERT_NO_FATAL_FAILURE(AnswerQuestions(
                    game, {.rightCount = next.rightCount, .beforeLastAnswer = stop}));
                game.Advance(1500);
                ASSERT_NO_FATAL_FAILURE(startAgain());
                // Waiting out the whole giving-up time shows that the alert is not merely late:
                // had the result not got through by then, the error would be on view.
                game.Advance(kGivingUpTime);
                ASSERT_FALSE(game.Shows("Internet Error")) << game;
                game.Tap("Continue");
                ASSERT_TRUE(game.Shows("Results")) << game;
                game.Tap("Continue");
            } else {
                ASSERT_NO_FATAL_FAILURE(PlayGame(game, {.rightCount = next.rightCount}));
            }
        } else {
            // std::exchange empties `handedOut`, so that game is uploaded once. Eve's first turn
            // uses it; at her next one, game 8, it is empty and she plays a new game.
            const UploadResult result =
                next.player == kEve && handedOut
                    ? classmate(kEve).Upload(*std::exchange(handedOut, std::nullopt),
                                             next.rightCount)
                    : classmate(next.player).Play(code, next.rightCount);
            ASSERT_EQ(result.returnCode, RC::OKAY);
            // The page has to poll to learn of a classmate's game. After Ann's own game the
            // standing is read straight away.
            game.Advance(kPoll);
        }

        // Nobody is told that they are out before they are, and every game counts once.
        std::string standings = ShownStanding(game);
        std::vector<Standing> told;
        for (const auto& other : classmates) {
            // The line starts with Ann as her page shows her and goes on with the classmates as
            // the server tells each of them, so one comparison covers both sides.
            told.push_back(other->Poll(code));
            standings += " " + StandingText(told.back());
        }
        EXPECT_EQ(standings, next.standings) << game;
        // This copy starts empty and so receives the complete match. It holds one record for each
        // game played, four after game 4; a result lost in a restart or stored twice would change
        // the size.
        cSC_Knockout_Match whole;
        classmates.front()->Follow(code, whole);
        EXPECT_EQ(whole.ResultBytesHeld(), cSC_Knockout_Match::kRecordSize * (played + 1));
        EXPECT_EQ(told.front().rounds, whole.Rounds()) << "the rounds that hold players";

        // A copy that has caught up shows every round as one made from a single reply does, and so
        // does the page. Nobody is marked the winner before the final is decided.
        const bool decided = played + 1 == std::size(kClassMatch);
        for (std::size_t other = 0; other < classmates.size(); ++other) {
            // Ben's copy catches up after each game, Cy's after every second, Dee's after every
            // third and Eve's after every fourth. Game 14 brings all of them up to date, as Dee's
            // and Eve's would otherwise end at game 12.
            if ((played + 1) % (other + 1) == 0 || decided) {
                classmates[other]->Follow(code, copies[other]);
                for (int round = 0; round < whole.Rounds(); ++round) {
                    EXPECT_EQ(BoardOf(copies[other], round, names), BoardOf(whole, round, names))
                        << classmates[other]->Name() << ", round " << round + 1;
                }
            }
        }
        // Walking through the pages serves the comparison alone. The round that was on view is put
        // back before the snapshot and the next game.
        const int ownPage = ShownPage(game);
        for (int page = 1; page <= whole.Rounds(); ++page) {
            ShowPage(game, page);
            ASSERT_TRUE(
                game.Shows("Round " + std::to_string(page) + "/" + std::to_string(whole.Rounds())))
                << game;
            EXPECT_EQ(Scoreboard(), BoardOf(whole, page - 1, names)) << game;
            if (!decided) {
                EXPECT_THAT(Scoreboard(), Each(Field(&ShownRow::mark, Ne("winner")))) << game;
            }
        }
        ShowPage(game, ownPage);
        game.Snapshot("knockout-class-" + std::to_string(played + 1));
        // One wrong standing would carry on into the games that follow and bury the first message,
        // so the run ends here.
        if (testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_THAT(Scoreboard(),
                ElementsAre(Field(&ShownRow::mark, "winner"), Field(&ShownRow::mark, "out")));
    // The final holds the two players who were still in after game 12.
    EXPECT_EQ(Ranking(), (std::vector<std::string>{"Ann", "Dee"}));
}

/// The last round in which the game's copy of the match holds the player, and whether the player
/// has a result there.
std::pair<int, bool> HeldStanding(int player) {
    const cSC_Knockout_Match& match = cSCB_Knockout_Match::Held();
    // A player has an entry in each round reached, so the search runs backwards and the first hit
    // is the furthest round. A score of 0 stands for no result yet, which means that a played game
    // has to score above 0 even without a right answer.
    for (int round = cSC_Knockout_Match::ARRAY - 1; round >= 0; --round) {
        for (const MatchEntry& entry : match.Entries(round)) {
            if (entry.nPlayer == player) {
                return {round, entry.nScore > 0};
            }
        }
    }
    return {-1, false};
}

// The teacher creates the match without taking a place, so the pupils' indexes 0 to 29 are also
// their player numbers, on which the calls of `HeldStanding` rely.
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
    // The code is shown in groups parted by spaces, while the classmates join with the bare
    // letters.
    std::erase(code, ' ');
    game.Tap("Continue");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);

    std::vector<std::unique_ptr<Classmate>> pupils;
    for (int number = 0; number < 30; ++number) {
        pupils.push_back(std::make_unique<Classmate>(game, "P" + std::to_string(number)));
        ASSERT_EQ(pupils.back()->Join(code), RC::OKAY);
    }

    std::vector<Standing> standings(30);
    // The poll comes first, so that the game's copy has the latest result before the server is
    // asked. A failed ASSERT leaves only this lambda, so the loop below looks for fatal failures
    // after calling it.
    const auto compare = [&] {
        game.Advance(kPoll);
        ASSERT_TRUE(game.Shows("30 of 30")) << game;
        for (int number = 0; number < 30; ++number) {
            standings[number] = pupils[number]->Poll(code);
            const auto [round, played] = HeldStanding(number);
            ASSERT_EQ(round, standings[number].round) << "player " << number;
            // Waiting and out both mean that the pupil's result for the round is in; playing means
            // that it is still to come.
            ASSERT_EQ(played, standings[number].status != G::DBM_STATUS_PLAYING)
                << "player " << number;
        }
        // The copy has at least one round, so a server count of 0 is raised to 1 before the two
        // are compared.
        ASSERT_EQ(cSCB_Knockout_Match::Held().Rounds(), std::max(1, standings[0].rounds));
    };
    compare();
    int played = 0;
    for (;;) {
        // Takes the lowest-numbered pupil with a game open, so low numbers can run several rounds
        // ahead of the rest. When nobody has a game open, the match is over.
        const auto next = std::ranges::find(standings, G::DBM_STATUS_PLAYING, &Standing::status);
        if (next == standings.end()) {
            break;
        }
        const int number = static_cast<int>(next - standings.begin());
        // Five counts right at seven speeds make ties.
        const int rightCount = (number * 7 + next->round * 3) % 5;
        // Pupil 4 in round index 2, for example, gets (28 + 6) % 5 = 4 answers right, with 10,000
        // + 5,000 * 6 = 40,000 as the time. Both values depend on nothing but pupil and round, so
        // each run plays the same match.
        pupils[number]->Play(code, rightCount, false,
                             10'000 + 5'000 * ((number + next->round) % 7));
        ++played;
        compare();
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // The rounds hold 30, 29 and so on down to 2 players, who play one game each: 30 + 29 + ... +
    // 2 = 464 games in 29 rounds.
    EXPECT_EQ(played, 464);
    EXPECT_TRUE(game.Shows("Round 1/29")) << game;
    // Winning has no status of its own here: the winner is the one player still waiting when
    // nobody has a game left.
    const auto winner = std::ranges::find(standings, G::DBM_STATUS_WAITING, &Standing::status);
    ASSERT_NE(winner, standings.end());
    cSort_Match_Scores final;
    // Round index 28 is the 29th round, the final.
    final.Load(cSCB_Knockout_Match::Held().Entries(28));
    EXPECT_TRUE(final.Winner(true, static_cast<int>(winner - standings.begin())));
    EXPECT_EQ(std::ranges::count(standings, G::DBM_STATUS_OUT, &Standing::status), 29);
}

// Ann takes no place in this match, so its five places all go to classmates and the sixth of them
// finds it full.
TEST(Knockout, TiesLateJoinersAFullMatchAndBadCodes) {
    Journey game;
    LogInAs(game, "Ann");
    OpenMatches(game);
    game.Tap("Create");
    game.Fill(0, "Ties");
    game.Tap("Yes");
    game.Tap("No");
    game.Tap("Create");
    std::vector<std::string> texts = game.Texts();
    std::string code = *std::next(std::ranges::find(texts, "Join Code:"));
    std::erase(code, ' ');
    game.Tap("Continue");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    // Ann only watches.
    EXPECT_TRUE(game.Shows("0 of 5")) << game;
    EXPECT_FALSE(game.Shows("Your Round:")) << game;
    EXPECT_FALSE(game.Shows("Play")) << game;

    std::vector<std::unique_ptr<Classmate>> classmates;
    for (const char* name : {"Ben", "Cy", "Dee", "Eve", "Fay", "Gus"}) {
        classmates.push_back(std::make_unique<Classmate>(game, name));
    }
    // Three join now; the others come once round 1 already has results.
    for (int other = 0; other < 3; ++other) {
        ASSERT_EQ(classmates[other]->Join(code), RC::OKAY);
    }
    // Ben and Cy tie; the later result ranks lower.
    classmates[0]->Play(code, 3);
    classmates[1]->Play(code, 3);
    classmates[2]->Play(code, 5);
    game.Advance(kPoll);
    std::vector<ShownRow> rows = Scoreboard();
    ASSERT_EQ(rows.size(), 3U) << game;
    EXPECT_EQ(rows[0].name, "Dee");
    EXPECT_EQ(rows[1].score, rows[2].score);
    EXPECT_EQ(rows[1], (ShownRow{"Ben", rows[1].score, ""}));
    // Both rows are compared with Ben's score, which shows the tie. Three results settle the last
    // place, and it falls to Cy, who played after Ben.
    EXPECT_EQ(rows[2], (ShownRow{"Cy", rows[1].score, "out"}));
    game.Tap("Next page");
    EXPECT_EQ(Ranking(), (std::vector<std::string>{"Ben", "Dee"}));

    // A late joiner starts in round 1, and a lower score there sends Cy on after all.
    ASSERT_EQ(classmates[3]->Join(code), RC::OKAY);
    classmates[3]->Play(code, 1);
    game.Advance(kPoll);
    // Eve's single right answer takes over the last place. Cy joined before Dee but stands behind
    // her here, having reached round 2 later.
    EXPECT_EQ(Ranking(), (std::vector<std::string>{"Ben", "Dee", "Cy"}));
    game.Tap("Previous page");
    EXPECT_EQ(Scoreboard().back(), (ShownRow{"Eve", Scoreboard().back().score, "out"}));

    ASSERT_EQ(classmates[4]->Join(code), RC::OKAY);
    // Ben, Cy, Dee, Eve and Fay now hold the five places, so there is none for Gus.
    EXPECT_EQ(classmates[5]->Join(code), RC::FULL);
    game.Advance(kPoll);
    EXPECT_TRUE(game.Shows("5 of 5")) << game;

    JoinByCode(game, code);
    Acknowledge(game, "Sorry, this Match is full!");
    // The typed code stays in the field after the alert, so that it can be corrected.
    EXPECT_THAT(game.Entries(), ElementsAre(code));
    JoinByCode(game, "abcd efgh");
    Acknowledge(game, "Join-Code must be 12 letters");
    // The dashes do not count towards the length: twelve letters remain, so this code passes the
    // check that stopped the one before and fails at the search instead. The field keeps it as
    // typed, dashes included.
    JoinByCode(game, "zzzz-zzzz-zzzz");
    Acknowledge(game, "Cannot find Join-Code!");
    EXPECT_TRUE(game.Shows("Join Match")) << game;
    EXPECT_THAT(game.Entries(), ElementsAre("zzzz-zzzz-zzzz"));
}

// A copy is a new match with a code of its own under the old name. The test therefore tells
// matches apart by their codes and counts list entries by name.
TEST(Knockout, InvitationsToCopiesAreJoinedOrIgnoredAndRemoveAllHidesUntilARejoin) {
    Journey game;
    LogInAs(game, "Ann");
    Classmate ben(game, "Ben");
    const std::string club = ben.Create("Chess club");

    // A typed code may have spaces between its groups of four.
    JoinByCode(game, club.substr(0, 4) + " " + club.substr(4, 4) + " " + club.substr(8));
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Chess club", "2 of 5", "(0 of 1)"})) << game;
    EXPECT_FALSE(game.Shows("Copy")) << "only the creator copies " << game;
    game.Tap("Practice");
    PlayGame(game, {.rightCount = 2});
    game.Tap("Play");
    PlayGame(game, {.rightCount = 3});

    const std::string copy = ben.Copy(club);
    OpenMatches(game);
    // The vector type is spelled out because the list mixes a std::string with literals, from
    // which no common element type can be deduced.
    EXPECT_THAT(game.Texts(),
                IsSupersetOf(std::vector<std::string>{"Matches Copied", copy, "Chess club"}))
        << game;
    TapTopButton(game, "Join");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Chess club", "2 of 5"})) << game;
    EXPECT_TRUE(game.Shows(copy.substr(0, 4) + " " + copy.substr(4, 4) + " " + copy.substr(8)))
        << game;
    EXPECT_EQ(Scoreboard()[0].score, "-") << "a copy starts without scores";

    const std::string second = ben.Copy(club);
    OpenMatches(game);
    EXPECT_TRUE(game.Shows(second)) << game;
    TapTopButton(game, "Ignore");
    EXPECT_FALSE(game.Shows("Matches Copied")) << game;
    // The original and the joined copy are listed; the ignored copy is not added to them.
    EXPECT_EQ(game.FindAll("Chess club").size(), 2U) << game;

    // Ann's own match she may copy, and the copy opens at once.
    const std::string own = CreateMatch(game, "Quiz night");
    game.Tap("Continue");
    game.Tap("Copy");
    EXPECT_TRUE(game.Shows("Copy Match")) << game;
    game.Tap("Yes");
    EXPECT_TRUE(game.Shows("Quiz night")) << game;
    // The copy bears the same name, so the absence of the old code is what shows that another
    // match is on view.
    EXPECT_FALSE(game.Shows(own.substr(0, 4) + " " + own.substr(4, 4) + " " + own.substr(8)))
        << game;

    OpenMatches(game);
    EXPECT_EQ(game.FindAll("Quiz night").size(), 2U) << game;
    TapTopButton(game, "Remove All");
    EXPECT_TRUE(game.Shows("This will remove all your Matches")) << game;
    // The first tap only asks for confirmation, and the button that confirms carries the same
    // words.
    TapTopButton(game, "Remove All");
    EXPECT_TRUE(game.Shows("No Games yet!")) << game;
    EXPECT_FALSE(game.Shows("Remove All")) << game;

    // Joining again brings back the place and its results.
    JoinByCode(game, club);
    // There are still two players, as Ann gets her old place back and not a third one. Her result
    // is there too, so the page has her waiting and offers no new game.
    EXPECT_TRUE(game.Shows("2 of 5")) << game;
    EXPECT_TRUE(game.Shows("Waiting for others players to catch up...")) << game;
    EXPECT_NE(Scoreboard()[0].score, "-") << game;
    OpenMatches(game);
    // Just the match joined again is listed; its copy, which Ann had also joined, stays hidden.
    EXPECT_EQ(game.FindAll("Chess club").size(), 1U) << game;
}

/// The elements of a stream, as `mischief::EditElements` hands them over.
Bytes ElementsOf(ElementWriter& writer) {
    const Bytes stream = writer.Close();
    // Close puts a header before the elements and a checksum after them. Both are cut off, so that
    // what is left can take the place of a reply's elements.
    return Bytes(stream.begin() + G::BE_HEADER_LENGTH, stream.end() - G::CRC_LENGTH_IN_BYTES);
}

std::size_t Sent(Journey& game, int commandId) {
    return static_cast<std::size_t>(
        std::ranges::count(game.Peer().requests, commandId, &PeerRequest::commandId));
}

// The peer spoils one command at a time, and each spoiling is set before the step that sends that
// command.
TEST(Knockout, WhatComesTooLateOrTwiceIsDropped) {
    Journey game;
    game.Peer();
    LogInAs(game, "Ann");
    std::vector<std::unique_ptr<Classmate>> classmates;
    for (const char* name : {"Ben", "Cy", "Dee"}) {
        classmates.push_back(std::make_unique<Classmate>(game, name));
    }
    const std::string code = classmates[0]->Create("Late replies");
    JoinByCode(game, code);
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);

    // A second tap on Play while the game is on its way creates no second game.
    game.Peer().SpoilCommand(CID::QX_KNOCKOUT_GQ_CREATE, mischief::Stall());
    // The reply to the first tap is held until Release, so the second tap falls while the request
    // is still open.
    game.Tap("Play");
    game.Tap("Play");
    game.Peer().Release();
    game.Settle();
    EXPECT_EQ(Sent(game, CID::QX_KNOCKOUT_GQ_CREATE), 1U);
    PlayGame(game);
    // All join before Ben plays: two results of two players would be a decided final.
    for (const auto& classmate : classmates) {
        // Ben created the match and is in it already.
        if (classmate != classmates[0]) {
            ASSERT_EQ(classmate->Join(code), RC::OKAY);
        }
    }
    for (const auto& classmate : classmates) {
        classmate->Play(code, 2);
    }
    game.Advance(kPoll);
    ASSERT_TRUE(game.Shows("Round 1/2")) << game;

    // A poll that is answered after the player has left does not bring the page back, and a
    // round chosen meanwhile is not shown at the next opening.
    game.Peer().SpoilCommand(CID::QX_KNOCKOUT_MATCH, mischief::Stall());
    // This sends the poll, whose reply is held until after the page has been turned and left.
    game.Advance(kPoll);
    game.Tap("Next page");
    game.Tap("Back arrow");
    game.Peer().Release();
    game.Settle();
    EXPECT_TRUE(game.Shows("Knockout Matches")) << game;
    EXPECT_FALSE(game.Shows("Players: ")) << game;
    game.Tap("Late replies");
    EXPECT_TRUE(game.Shows("Round 1/2")) << game;
    // Round 1 holds all four players. Round 2 would show fewer, as one of them has gone out.
    EXPECT_EQ(Ranking().size(), 4U);

    // Only the first eight of a longer list show.
    game.Peer().SpoilCommand(CID::QX_KNOCKOUT_LIST, mischief::EditElements([](Bytes& elements) {
                                 ElementWriter list;
                                 // The number of entries comes first, then a code and a name for
                                 // each. 'A' + match runs from B to J, so the nine codes differ.
                                 list.MB(true).U8(9);
                                 for (int match = 1; match <= 9; ++match) {
                                     list.MyString(std::string(12, static_cast<char>('A' + match)))
                                         .MyString("Match " + std::to_string(match));
                                 }
                                 elements = ElementsOf(list.MB(false));
                             }));
    OpenMatches(game);
    EXPECT_TRUE(game.Shows("Match 8")) << game;
    EXPECT_FALSE(game.Shows("Match 9")) << game;

    // A code of another game gets its notice, with the join screen behind it.
    game.Peer().SpoilCommand(
        CID::QX_KNOCKOUT_JOIN, mischief::EditElements([](Bytes& elements) {
            // In place of a match this reply names another game and the part of it where the code
            // belongs.
            ElementWriter other;
            elements = ElementsOf(other.MB(true).MyString("Quiz Town").MyString("Challenges"));
        }));
    JoinByCode(game, code);
    EXPECT_THAT(game.Texts(),
                IsSupersetOf({"Incorrect Join", "- Open Quiz Town", "- Go to Challenges"}))
        << game;
    EXPECT_TRUE(game.Shows("Join Code")) << game;
    game.Tap("Okay");
    EXPECT_THAT(game.Entries(), ElementsAre(code));

    // Ann's own match, copied too often; then a match that has gone.
    OpenMatches(game);
    CreateMatch(game, "Copied out");
    game.Tap("Continue");
    // The refusal comes from the peer, which saves making the ten copies that the notice speaks
    // of.
    game.Peer().SpoilCommand(CID::QX_KNOCKOUT_COPY, mischief::ReturnCode(RC::COPY_TOO_MUCH));
    game.Tap("Copy");
    game.Tap("Yes");
    EXPECT_THAT(game.Texts(),
                IsSupersetOf({"Cannot copy Match!", "Sorry... you've copied that match",
                              "10 times! Please create a new one!"}))
        << game;
    // Closing the notice leads back to the match that was to be copied.
    game.Tap("Okay");
    EXPECT_TRUE(game.Shows("Copied out")) << game;

    game.Peer().SpoilCommand(CID::QX_KNOCKOUT_MATCH, mischief::ReturnCode(RC::FBM));
    // The list still offers the match, but opening it is refused: its page must not appear, and
    // the alert leads Home.
    OpenMatches(game);
    game.Tap("Late replies");
    EXPECT_FALSE(game.Shows("Players: ")) << game;
    Acknowledge(game, "Sorry, that Match doesn't exists anymore!");
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

TEST(Knockout, TheCreateFormSendsWhatItShowsAndStartsAfreshEachTime) {
    Journey game;
    game.Peer();
    OpenMatches(game);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Please Login to", "Join or Create!"})) << game;
    EXPECT_FALSE(game.Shows("Remove All")) << game;
    // Without a login the page shows its notice and asks the server for no list.
    EXPECT_EQ(Sent(game, CID::QX_KNOCKOUT_LIST), 0U);
    for (const char* button : {"Join", "Create"}) {
        game.Tap(button);
        Acknowledge(game, "You need to be logged in");
    }

    LogInAs(game, "Ann");
    OpenMatches(game);
    game.Tap("Create");
    // Spaces and tabs alone count as an empty description.
    game.Fill(0, " \t ");
    TapTopButton(game, "Create");
    Acknowledge(game, "Description is required!");

    game.Fill(0, " Year 5 maths quiz night!s");
    // The field keeps 24 characters, the leading space among them; the "!s" at the end is not
    // taken.
    EXPECT_THAT(game.Entries(), ElementsAre(" Year 5 maths quiz night"));
    // Each option is tapped at its starting value and then at another one, so a form that sent its
    // defaults would be found out below.
    for (const auto& [from, to] : {std::pair("5", "30"), std::pair("Yes", "No"),
                                   std::pair("Easy", "Hard"), std::pair("3", "Unlimited")}) {
        game.Tap(from);
        game.Tap(to);
    }
    TapTopButton(game, "Create");
    ASSERT_TRUE(game.Shows("Match Created!")) << game;
    EXPECT_FALSE(game.Shows("Back arrow")) << game;

    // Finds the first create request. Had the blank description been sent as well, that request
    // would turn up here and fail the checks.
    const auto sent =
        std::ranges::find(game.Peer().requests, CID::QX_KNOCKOUT_CREATE, &PeerRequest::commandId);
    ASSERT_NE(sent, game.Peer().requests.end());
    ElementReader request;
    // Setup and Finished return false on success. Each read takes the next element, so the reads
    // below have to keep the order in which the request was written.
    ASSERT_FALSE(request.Setup(sent->data));
    EXPECT_EQ(request.U8(), 3);
    EXPECT_EQ(request.U8(), 2);
    EXPECT_EQ(request.U8(), 0);
    EXPECT_FALSE(request.MB());
    EXPECT_EQ(request.MyString(), " Year 5 maths quiz night");
    EXPECT_EQ(request.MyString(), "Ann");
    ElementReader now;
    // The time of creation is a block of its own inside the request. Its values follow the clock,
    // so day and month are checked for their upper limits and the other three parts are just read
    // past.
    ASSERT_FALSE(now.Setup(request.BE()));
    EXPECT_LE(now.U8(), 31);
    EXPECT_LE(now.U8(), 11) << "months count from 0";
    for (int part = 0; part < 3; ++part) {
        now.U8();
    }
    // Both readers have to be used up, so an element too many would show here.
    EXPECT_FALSE(now.Finished());
    EXPECT_FALSE(request.Finished());

    game.Tap("Home");
    OpenMatches(game);
    game.Tap("Create");
    // A newly opened form shows its defaults again and nothing of the match just created.
    EXPECT_THAT(game.Entries(), ElementsAre(""));
    EXPECT_THAT(game.Texts(), IsSupersetOf({"5", "Yes", "Easy", "3"})) << game;
}

}  // namespace
}  // namespace quorvex::test
