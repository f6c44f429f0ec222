/*
 * Checks the widgets of a knockout match page by loading them in a test window and reading back
 * what they show. A single score row comes first, then the scoreboard that ranks entries into its
 * row slots, then the strips around it. The scoreboard takes names from the shared player list,
 * which is therefore filled before the first Load. Layout and texts are read after a Settle.
 */
#include <gmock/gmock.h>

#include "knockout/match_strips.h"
#include "knockout/scoreboard.h"
#include "support/fake_application.h"
#include "support/test_window.h"

namespace quorvex {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

// The sequence sits above the score, so Packed(2, 900) is two steps of G::DBM_SEQUENCE plus 900.
// The cast precedes the product so that the arithmetic starts from the packed type.
constexpr cDBM_Score::Packed Packed(int sequence, int score) {
    return static_cast<cDBM_Score::Packed>(sequence) * G::DBM_SEQUENCE +
           static_cast<cDBM_Score::Packed>(score);
}

class MatchPageParts : public testing::Test {
protected:
    test::TestWindow window;
    test::FakeApplication application;
};

TEST_F(MatchPageParts, ARowCutsTheNameSoThatNameAndScoreKeepToTheLimit) {
    Match_Scores_Item& row = window.Show(Make<Match_Scores_Item>(0));
    // Name and score share 17 characters. 1234567 is shown as 123.4567, which takes 8 and leaves 9
    // for the name; 123456 takes 7 and leaves 10; a zero score is one dash and leaves 16.
    const struct {
        std::string name;
        int score;
        std::string shown;
    } cases[] = {
        {"Abcdefghijklmn", 1234567, "Abcdefghi"},
        {"Abcdefghi", 1234567, "Abcdefghi"},
        {"Abcdefghijklmnop", 0, "Abcdefghijklmnop"},
        {"Abcdefghijklmnopq", 0, "Abcdefghijklmnop"},
        // Counted and cut by characters, not by bytes.
        {"Léa Bérénice", 123456, "Léa Béréni"},
        {"Zoë Ångström-Øre", 0, "Zoë Ångström-Øre"},
    };
    for (const auto& entry : cases) {
        row.Load(1, false, entry.name, entry.score, false, false);
        EXPECT_EQ(row.Name().Text(), entry.shown) << entry.name;
    }
    // The row still holds the last case, whose score is 0.
    EXPECT_EQ(row.ScoreText().Text(), "-");

    // With both closing flags set the winner's colour prevails; clearing only the last one turns
    // the row to the colour for being out.
    row.Load(1, true, "Ann", 5, true, true);
    EXPECT_EQ(row.ScoreText().Text(), "0.0005");
    EXPECT_EQ(row.Name().TextColour(), ui::Colour(G::DBM_KNOCKOUT_WINNER));
    EXPECT_TRUE(row.Own());
    row.Load(1, false, "Ann", 5, true, false);
    EXPECT_EQ(row.Name().TextColour(), ui::Colour(G::DBM_KNOCKOUT_OUT));
    EXPECT_FALSE(row.Own());
}

TEST_F(MatchPageParts, TheScoreboardPicksItsLayoutByTheMatchAndKeepsEmptySlotsInPlace) {
    Match_Scores& scores = window.Show(Make<Match_Scores>());
    cDBM_Players::Update(3, {"Ann", "Ben", "Cy"});

    scores.Setup(6);
    EXPECT_EQ(scores.Group(), 1);
    scores.Setup(30);
    EXPECT_EQ(scores.Group(), 3);
    // Cy, the user with number 2, leads with 900. Ann's 500 is the lowest result and is marked
    // out, and Ben, who has none, comes last with a dash.
    scores.Load(true, 2, {{0, Packed(1, 500)}, {1, 0}, {2, Packed(2, 900)}}, true, false);
    window.Settle();
    const std::vector<Match_Scores_Item*>& slots = scores.Slots(3);
    EXPECT_EQ(slots[0]->Name().Text(), "Cy");
    EXPECT_TRUE(slots[0]->Own());
    EXPECT_EQ(slots[1]->Name().TextColour(), ui::Colour(G::DBM_KNOCKOUT_OUT));
    EXPECT_EQ(slots[2]->ScoreText().Text(), "-");
    // Unused slots are hidden but stay in the layout, so the rows in use keep their places.
    for (std::size_t slot = 3; slot < slots.size(); ++slot) {
        EXPECT_FALSE(slots[slot]->Visible());
        EXPECT_TRUE(slots[slot]->InLayout());
    }

    // Another round leaves nothing of this one behind; a winner shows only when it may.
    scores.Load(true, 2, {{1, Packed(1, 300)}}, true, true);
    EXPECT_EQ(slots[0]->Name().TextColour(), ui::Colour(G::DBM_KNOCKOUT_WINNER));
    EXPECT_EQ(slots[1]->Name().Text(), "");
    EXPECT_FALSE(slots[1]->Visible());

    scores.Setup(31);
    // 31 raises the fault and leaves the layout that 30 had chosen.
    EXPECT_EQ(scores.Group(), 3);
    // ElementsAre has no using-declaration here; it is found because its argument's type belongs
    // to namespace testing.
    EXPECT_THAT(application.TakeFaults(), ElementsAre(testing::HasSubstr("Unhandled (31)")));
}

TEST_F(MatchPageParts, TheStripsSayWhereTheUserStands) {
    Match_Status& status = window.Show(Make<Match_Status>());
    // The first line has two flags set, and going out wins over waiting. Rounds count from 0, so 2
    // reads as round 3.
    const std::pair<std::array<bool, 3>, std::string> lines[] = {
        {{true, true, false}, "You went out in round 3!  (More players could change this...)"},
        {{false, true, false}, "Waiting for others players to catch up..."},
        {{false, false, true}, "Go to round 3, to play or practice!"},
    };
    for (const auto& [flags, line] : lines) {
        status.Load(flags[0], flags[1], flags[2], 2);
        window.Settle();
        EXPECT_THAT(window.Texts(), Contains(line));
    }
    status.Load(false, false, false, 2);
    window.Settle();
    EXPECT_THAT(window.Texts(), Not(Contains(testing::HasSubstr("round"))));

    Match_Practice& practice = window.Show(Make<Match_Practice>());
    // The closing 5 and 0 read as unlimited, while 3 and 3 below read as "(3 of 3)".
    practice.Start({}, false, false, 0, 5, 0);
    window.Settle();
    EXPECT_THAT(window.Texts(), IsSupersetOf({"-", "(Unlimited!)"}));
    practice.Start({}, false, false, 1234567, 3, 3);
    window.Settle();
    EXPECT_THAT(window.Texts(), IsSupersetOf({"123.4567", "(3 of 3)"}));
    practice.Start({}, true, true, 1234567, 3, 3);
    window.Settle();
    EXPECT_THAT(window.Texts(), Not(Contains("(3 of 3)")));
    practice.Start({}, false, true, 1234567, 3, 3);
    window.Settle();
    EXPECT_THAT(window.Texts(), Contains("(Waiting)"));

    Match_Round& round = window.Show(Make<Match_Round>());
    round.Start(false, 0, 0, 1, [](int) {});
    window.Settle();
    EXPECT_THAT(window.Texts(), Contains("Round 1/1"));
    EXPECT_THAT(window.Texts(), Not(Contains("Your Round:")));

    Match_Title& title = window.Show(Make<Match_Title>());
    title.Match("ABCDEFGHIJK", false, {});
    title.Players(3, 10);
    window.Settle();
    EXPECT_THAT(window.Texts(), IsSupersetOf({"ABCDEFGHIJK", "3 of 10"}));
    EXPECT_THAT(window.Texts(), Not(Contains("Copy")));
}

}  // namespace
}  // namespace quorvex
