/*
 * Puts the knockout screens and dialogs into their various states at several stage sizes, and
 * checks at each stop that everything fits. The fixture starts a fresh game of the size under
 * test, while classmates on devices of their own fill matches, play and copy through server
 * commands. The first test concentrates on scoreboards of 5 to 30 players, the second on the
 * remaining screens. Both use texts of wide letters, so that a layout is tried near its limit.
 */
#include <cmath>
#include <memory>

#include "journeys/knockout.h"
#include "support/layout_checks.h"
#include "support/mischief.h"
#include "support/scripted_peer.h"
#include "ui/stage.h"

namespace quorvex::test {
namespace {

/// Fourteen letters, the longest first name, of the widest letter.
const std::string kLongName(14, 'W');

// The parameter is the stage's width and height. The width alone goes into the names of the
// checks.
class KnockoutLooks : public testing::TestWithParam<std::pair<int, int>> {
protected:
    /// Everything fits, and the scoreboard sits in the middle of its frame.
    void Check(const std::string& name) {
        ExpectEverythingFits(game, name + "-" + std::to_string(GetParam().first));
        SCOPED_TRACE(name);
        const Match_Knockout& board = MatchPage().Scoreboard();
        // A failure here returns from Check only, and the calling test goes on.
        ASSERT_NE(board.Scores().ShownGroup(), nullptr);
        const ui::Rect frame = board.Frame().StageArea();
        const ui::Rect rows = board.Scores().ShownGroup()->StageArea();
        // Two opposite corners inside the frame mean that the whole rectangle is inside.
        EXPECT_TRUE(frame.Contains({rows.x, rows.y}) &&
                    frame.Contains({rows.Right(), rows.Bottom()}));
        // The centres may differ by up to 2, which leaves room for rounding when sizes are halved.
        EXPECT_NEAR(rows.x + rows.width / 2, frame.x + frame.width / 2, 2);
        EXPECT_NEAR(rows.y + rows.height / 2, frame.y + frame.height / 2, 2);
    }

    std::string Size() const { return std::to_string(GetParam().first); }

    Journey game{{.width = GetParam().first, .height = GetParam().second}};
};

TEST_P(KnockoutLooks, TheScoreboardsOfEverySizeFitWithTheLongestNames) {
    // Thirteen W's and an A keep the full fourteen letters, yet differ from the classmates' names.
    LogInAs(game, kLongName.substr(0, 13) + "A");
    std::vector<std::unique_ptr<Classmate>> classmates;
    for (const auto& [players, caption] :
         {std::pair(5, "5"), std::pair(10, "10"), std::pair(20, "20"), std::pair(30, "30")}) {
        OpenMatches(game);
        const std::string code = CreateMatch(game, "WWWWWWWWWWWWWWWWWWWWWWWW", caption);
        // Classmates are kept from one size to the next, so their number grows from 4 to 9, 19 and
        // 29. The letter and digit keep names apart beyond 26: index 28 gives C1, after twelve
        // W's.
        while (static_cast<int>(classmates.size()) < players - 1) {
            const std::string letter(1, static_cast<char>('A' + classmates.size() % 26));
            classmates.push_back(std::make_unique<Classmate>(
                game, kLongName.substr(0, 12) + letter + std::to_string(classmates.size() / 26)));
        }
        for (int other = 0; other < players - 1; ++other) {
            ASSERT_EQ(classmates[other]->Join(code), RC::OKAY);
            // Every third classmate joins without playing, so the board mixes scores with rows
            // that have none. With 5 players, classmates 0, 1 and 3 play and 2 does not.
            if (other % 3 != 2) {
                classmates[other]->Play(code, 1 + other % 5);
            }
        }
        game.Tap("Continue");
        // The scoreboard is read only after the page's first display delay has passed.
        game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
        ASSERT_EQ(static_cast<int>(Ranking().size()), players) << game;
        Check("knockout-" + std::string(caption));
    }
}

/// Every other knockout screen and box, in each of its states, with long texts where they vary.
TEST_P(KnockoutLooks, TheOtherScreensAndBoxesFit) {
    game.Peer();
    OpenMatches(game);
    ExpectEverythingFits(game, "matches-logged-out-" + Size());
    LogInAs(game, kLongName);
    OpenMatches(game);
    ExpectEverythingFits(game, "matches-none-" + Size());

    TapTopButton(game, "Join");
    ExpectEverythingFits(game, "join-" + Size());
    Classmate ben(game, kLongName.substr(0, 13) + "B");
    const std::string full = ben.Create("WWWWWWWWWWWWWWWWWWWWWWWW");
    // Ben and these four make up the five players, so the match has no place left for the code
    // typed below.
    for (int other = 0; other < 4; ++other) {
        Classmate(game, kLongName.substr(0, 13) + std::to_string(other)).Join(full);
    }
    // Three refusals: a code that is too short, one of full length that belongs to no match, and
    // that of the full match.
    for (const std::string& typed : {std::string("abcd"), std::string("zzzz-zzzz-zzzz"), full}) {
        game.Fill(0, typed);
        TapTopButton(game, "Join");
        ExpectEverythingFits(game, "join-refused-" + typed.substr(0, 4) + "-" + Size());
        game.Tap("Okay");
    }

    OpenMatches(game);
    game.Tap("Create");
    ExpectEverythingFits(game, "create-" + Size());
    game.Tap("5");
    ExpectEverythingFits(game, "create-players-" + Size());
    // Picks 5 again, which closes the list and leaves the default number in place.
    game.Tap("5");
    game.Fill(0, "WWWWWWWWWWWWWWWWWWWWWWWW");
    game.Tap("Create");
    ExpectEverythingFits(game, "created-" + Size());
    game.Tap("Continue");
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    ExpectEverythingFits(game, "match-round-" + Size());
    game.Tap("Copy");
    ExpectEverythingFits(game, "copy-" + Size());
    // The peer turns the reply to the copy command into this refusal, so the box can be shown
    // without making copies up to the limit. Release ends the interference before the steps that
    // need a real copy.
    game.Peer().SpoilCommand(CID::QX_KNOCKOUT_COPY, mischief::ReturnCode(RC::COPY_TOO_MUCH));
    game.Tap("Yes");
    ExpectEverythingFits(game, "copy-refused-" + Size());
    game.Tap("Okay");
    game.Peer().Release();

    const std::string club = ben.Create("Chess club");
    JoinByCode(game, club);
    game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
    game.Tap("Play");
    PlayGame(game, {.rightCount = 3});
    ExpectEverythingFits(game, "match-waiting-" + Size());
    // Ben copies a match that the game's player has joined, which puts an invitation on the list
    // for Ignore to dismiss.
    ben.Copy(club);
    OpenMatches(game);
    ExpectEverythingFits(game, "matches-invited-" + Size());
    TapTopButton(game, "Ignore");
    ExpectEverythingFits(game, "matches-" + Size());
    TapTopButton(game, "Remove All");
    ExpectEverythingFits(game, "remove-all-" + Size());
}

// Both tests run once per size. The widths must stay distinct, or two sizes would share the names
// of their checks.
INSTANTIATE_TEST_SUITE_P(Stages, KnockoutLooks,
                         testing::Values(std::pair(1280, 800), std::pair(1024, 768),
                                         std::pair(2340, 1080), std::pair(960, 600)));

}  // namespace
}  // namespace quorvex::test
