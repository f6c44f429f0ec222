/*
 * Brings the game to its various screens at three stage sizes and checks the layout of each. A
 * test leads the game to a screen and calls Check, which saves a snapshot and compares the areas
 * of everything shown. One test plays games of the real server, the other uses made-up boards with
 * very few or very many questions.
 */
#include "play/play_fixture.h"

namespace quorvex::test {
namespace {

struct StageSize {
    int width;
    int height;
};

// GoogleTest finds this by its name and uses it for the test names and, through PrintToString, the
// snapshot names, as in 1280x800.
void PrintTo(const StageSize& size, std::ostream* out) {
    *out << size.width << 'x' << size.height;
}

class PlayLooks : public testing::WithParamInterface<StageSize>, public PlayFixture {
protected:
    PlayLooks() : PlayFixture(GetParam().width, GetParam().height) {}

    /// Nothing leaves the stage, and no two tiles, texts or buttons of the screen overlap.
    void Check(const std::string& name) {
        SCOPED_TRACE(name);
        game.Snapshot("play-" + testing::PrintToString(GetParam()) + "-" + name);
        // Allows two pixels beyond each edge of the stage.
        const ui::Rect stage = game.Stage().Root().StageArea().Grown(2, 2);
        const auto tiles = ShownTiles(game.Stage().Root());
        std::vector<ui::Rect> areas;
        areas.reserve(tiles.size());
        for (const ui::Component* tile : tiles) {
            areas.push_back(tile->StageArea());
        }
        for (const ui::Stage::Item& item : game.Stage().Items()) {
            EXPECT_TRUE(stage.Contains({item.area.x, item.area.y}) &&
                        stage.Contains({item.area.Right(), item.area.Bottom()}));
            // An item whose centre lies in a tile belongs to that tile; counted by itself, it
            // would overlap its own tile.
            const bool inTile = std::ranges::any_of(tiles, [&](const ui::Component* tile) {
                return tile->StageArea().Contains(item.area.Centre());
            });
            // Items without a caption, such as a plain background, may lie under others and are
            // left out.
            if (!inTile && !item.component.Get()->Caption().empty()) {
                areas.push_back(item.area);
            }
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            // Starting below i compares each pair once and no area with itself.
            for (std::size_t j = 0; j < i; ++j) {
                // One area is shrunk by a pixel on every side, so neighbours that merely touch
                // pass.
                EXPECT_FALSE(areas[i].Grown(-1, -1).Intersects(areas[j])) << i << ' ' << j << game;
            }
        }
    }
};

TEST_P(PlayLooks, EveryScreenOfAGameFits) {
    for (const int questionSet : {100, 400}) {
        const std::string prefix = std::to_string(questionSet) + "-";
        Open(questionSet);
        Check(prefix + "instructions");
        game.Tap("Start");
        Check(prefix + "preparing");
        // The preparing screen lasts 250 ms, after which the board appears.
        game.Advance(250);
        Check(prefix + "board");
        AnswerQuestions(game, {.rightCount = 0, .milliseconds = 1234});
        Check(prefix + "uploaded");
        game.Tap("Continue");
        game.Tap("View Correct Answers");
        Check(prefix + "review");
    }
    Open(200);
    PlayToResults(game, {.milliseconds = 2345});
    Check("results");
    // Opens the timeout screen directly instead of letting a game run out of time.
    game.App().ssPlay_Timeout([] {});
    game.Settle();
    Check("timeout");
}

TEST_P(PlayLooks, EveryBoardFitsAtItsSmallestAndItsLargest) {
    for (int style = 0; style < 4; ++style) {
        const Elements smallest = NumberedSlots(1, TID::TOP_BOTTOM_QUESTIONS_TOP, false);
        // These are the largest counts that work: play_test.cpp shows faults for a multiple choice
        // game of 8 and a multiple click game of 22.
        Elements largest = NumberedSlots(style == TID::QX_GAME_MULTIPLE_CHOICE ? 7 : 21,
                                         TID::TOP_BOTTOM_ANSWERS_TOP, true);
        // The first question is also too wide, so the crowded board must cope with that as well.
        largest.questions.front() = OverWideChunk();
        for (const auto& [name, elements] :
             {std::pair{"smallest", smallest}, {"largest", largest}}) {
            const Bytes block = GameBlock(style, elements);
            // The same block serves as warm-up and as fetched game. The reply is set up before the
            // start, since starting the game sends the fetch.
            OpenMadeUp(style, cGameExtract::GetQuestionCount(block), style, block);
            ReplyToFetch(style, block);
            StartGame(game);
            // Without this, an alert in place of the board could pass the layout check.
            ASSERT_NE(ShownBoard(game), nullptr) << game;
            Check("style" + std::to_string(style) + "-" + name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, PlayLooks,
                         testing::Values(StageSize{1280, 800}, StageSize{1024, 768},
                                         StageSize{2340, 1080}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quorvex::test
