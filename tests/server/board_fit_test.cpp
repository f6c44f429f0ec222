/*
 * Plays the widest games that each topic yields and checks that their boards stay legible and can
 * be answered by taps. Breadth ranks games by the length of their text, WidestOfMany keeps the
 * broadest of forty, and PlayByTaps measures the tiles before each tap. In the end the uploaded
 * answers must equal the game's own answer key.
 */
#include "boards/board_fixture.h"
#include "server/questions/game_maker.h"
#include "server/questions/marking.h"
#include "server/questions/question_block.h"
#include "server/questions/records.h"
#include "support/solver.h"

namespace quorvex::test {
namespace {

using namespace server;

/// At this scale a digit is still about 30 pixels high in a window of 1280 x 800.
constexpr double kSmallestLegibleScale = 0.49;

/// The length of the text on the fullest board of a game.
std::size_t Breadth(Style style, const Game& game) {
    std::size_t breadth = 0;
    for (const Puzzle& puzzle : ReadPuzzles(static_cast<int>(style), QuestionBlock(game))) {
        const std::size_t length = Describe(puzzle).size();
        // On a slot board the tops add up, while a puzzle's whole text counts by its share of the
        // solution: with a solution of 5, a top of 12 in a text of 100 adds 12 + 20 = 32.
        if (game.form.IsSlotBoard()) {
            breadth += Describe({.top = puzzle.top}).size() + length / game.solution.size();
        } else {
            breadth = std::max(breadth, length);
        }
    }
    return breadth;
}

Game WidestOfMany(Topic topic, const Form& form) {
    Dice dice(1);
    Game widest;
    std::size_t greatestBreadth = 0;
    for (int tries = 0; tries < 40; ++tries) {
        // Even tries plan at kRungCount - 1 and odd ones at kRungCount - 2, twenty games of each.
        Game game = MakeGame(PlanGame({topic, kRungCount - 1.0 - tries % 2}, form), dice);
        if (const std::size_t breadth = Breadth(form.style, game); breadth > greatestBreadth) {
            greatestBreadth = breadth;
            widest = std::move(game);
        }
    }
    return widest;
}

class BoardFitTest : public BoardFixture, public ::testing::WithParamInterface<int> {
protected:
    void PlayByTaps(const Game& game) {
        const int style = static_cast<int>(game.form.style);
        const Bytes block = QuestionBlock(game);
        Play(style, block);
        int question = 0;
        for (const int rightChoice : Choices(style, block)) {
            ExpectTilesApartAndOnTheScreen();
            for (const ui::Component* tile : ShownTiles(window.Stage().Root())) {
                // Dividing by the play area's own scale takes the window's size out: a tile drawn
                // at 0.3 in a play area at 0.6 has 0.5 and passes.
                const double scale = tile->StageArea().height / tile->Height() /
                                     (playArea->StageArea().height / playArea->Height());
                EXPECT_GE(scale, kSmallestLegibleScale) << TileText(*tile);
            }
            TapChoice(window, question++, rightChoice);
        }
        // An empty list must end the test here, since back() needs an element.
        ASSERT_FALSE(uploads.empty());
        EXPECT_EQ(cGameExtract::Initialise(uploads.back()).value().MyString(),
                  AnswerKey(game).AnswerString());
    }
};

TEST_P(BoardFitTest, TheWidestGamesStayLegibleAndCanBePlayedRight) {
    cNI::Load(GameGlyphBlock());
    const auto topic = static_cast<Topic>(GetParam());
    PlayByTaps(WidestOfMany(topic, {.style = Style::TrueOrFalse}));
    for (const Style style : {Style::ClickAndMatch, Style::MultipleChoice, Style::MultipleClick}) {
        for (const auto orientation : {Orientation::QuestionsOnTop, Orientation::AnswersOnTop}) {
            for (const bool fillIn : {false, true}) {
                PlayByTaps(WidestOfMany(topic, {style, orientation, fillIn}));
            }
        }
    }
    EXPECT_THAT(application.faults, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Topics, BoardFitTest, ::testing::Range(0, kTopicCount));

}  // namespace
}  // namespace quorvex::test
