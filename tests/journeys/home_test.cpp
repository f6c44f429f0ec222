/*
 * Walks the home page, the start pickers and the instruction pages by taps and simulated time, and
 * judges them by the texts on view. Each test builds its own Journey, so none relies on state that
 * another leaves behind. Within a test the order matters: a tap works on the screen that the
 * previous step opened.
 */
#include <gmock/gmock.h>

#include "support/journey.h"

namespace quorvex::test {
namespace {

using testing::IsSupersetOf;

// Milliseconds that one slogan stays on view.
constexpr int kSloganTime = 3250;

TEST(Home, TheSlogansTakeTurnsAndBeginAgainAtEachOpening) {
    Journey game;
    const std::vector<std::string> slogans{"competition!", "the world!", "fundamentals!",
                                           "of games...", "brain challenged!"};
    // Returns the slogans on view in list order, so an overlap of two or a gap with none fails the
    // match as well.
    const auto shown = [&] {
        std::vector<std::string> found = slogans;
        std::erase_if(found, [&](const std::string& slogan) { return !game.Shows(slogan); });
        return found;
    };

    // Seven turns over five slogans, so turns 5 and 6 must show slogans 0 and 1 again. Each check
    // falls 1 ms before the change, and the last millisecond then starts the next turn.
    for (std::size_t turn = 0; turn < 7; ++turn) {
        game.Advance(kSloganTime - 1);
        EXPECT_THAT(shown(), testing::ElementsAre(slogans[turn % slogans.size()]));
        game.Advance(1);
    }

    // Leaves 1000 ms into the turn of slogans[2]. Had the rotation run on, slogans[3] would be on
    // view at the next check, not slogans[0].
    game.Advance(1000);
    game.Tap("Start");
    game.Tap("Home");
    game.Advance(kSloganTime - 1);
    EXPECT_THAT(shown(), testing::ElementsAre(slogans[0]));
    // Exactly one of each shows that coming back has not added a second set of buttons.
    for (const char* button : {"Start", "About", "Contact"}) {
        EXPECT_EQ(game.FindAll(button).size(), 1U) << button;
    }
}

TEST(Home, ATapOnTheSlogansDoesNothingInTheLiveBuild) {
    Journey game;
    const auto home = game.Texts();
    game.Tap("The online math");
    EXPECT_EQ(game.Texts(), home);
}

TEST(Home, StartLeadsToBothPickersAndBackLeadsOut) {
    Journey game;
    game.Tap("Start");
    game.Snapshot("start");

    game.Tap("Single Player");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Levels", "Achieve", "Training", "100's"}));
    EXPECT_FALSE(game.Shows("Create"));
    game.Snapshot("start-single");

    game.Tap("Back arrow");
    game.Tap("Multiplayer");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Multiplayer", "Knockout", "best"}));
    EXPECT_FALSE(game.Shows("Group"));
    EXPECT_EQ(game.FindAll("Go").size(), 1U);
    game.Snapshot("start-multi");

    game.Tap("Back arrow");
    EXPECT_EQ(game.FindAll("Single Player").size(), 1U);
    game.Tap("Back arrow");
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

TEST(Home, OnlyTheHomeButtonLeavesAnInstructionPage) {
    const struct {
        W window;
        const char* line;
        bool competition;
    } pages[] = {
        {W::QX_INSTRUCTIONS_COMP, "* The Worldwide Competition is run every week!", true},
        {W::QX_INSTRUCTIONS_CUSTOM, "* To play a private competition, you must Create or Join",
         true},
        {W::QX_INSTRUCTIONS_TRAINING, "Instructions Training 2...", false},
    };
    Journey game;
    for (int number = 1; const auto& page : pages) {
        game.App().Open(page.window);
        game.Settle();
        EXPECT_EQ(game.Shows("* When you start, you'll be at Level 1"), page.competition);
        // Stops the test on a mismatch, because the tap below needs the arrow to be there.
        ASSERT_EQ(game.Shows("Back arrow"), page.competition);
        if (page.competition) {
            game.Tap("Back arrow");
        }
        EXPECT_TRUE(game.Shows(page.line)) << game;
        game.Snapshot("instructions-" + std::to_string(number++));

        game.Tap("Home");
        EXPECT_FALSE(game.Shows(page.line));
        EXPECT_TRUE(game.Shows("Welcome!")) << game;
    }
}

}  // namespace
}  // namespace quorvex::test
