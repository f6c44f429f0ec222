#include <cmath>
#include <memory>

#include "journeys/knockout.h"
#include "ui/stage.h"

namespace quorvex::test {
namespace {

/// Fourteen letters, the longest first name, of the widest letter.
const std::string kLongName(14, 'W');

class KnockoutLooks : public testing::TestWithParam<std::pair<int, int>> {
protected:
    /// Nothing leaves the stage, no two texts or buttons overlap, and the scoreboard sits in the
    /// middle of its frame.
    void Check(const std::string& name) {
        SCOPED_TRACE(name);
        game.Snapshot(name + "-" + std::to_string(GetParam().first));
        const ui::Rect stage = game.Stage().Root().StageArea().Grown(2, 2);
        std::vector<ui::Rect> areas;
        for (const ui::Stage::Item& item : game.Stage().Items()) {
            const std::string caption = item.component.Get()->Caption();
            EXPECT_TRUE(stage.Contains({item.area.x, item.area.y}) &&
                        stage.Contains({item.area.Right(), item.area.Bottom()}))
                << caption;
            if (!caption.empty()) {
                for (const ui::Rect& area : areas) {
                    EXPECT_FALSE(item.area.Grown(-1, -1).Intersects(area)) << caption;
                }
                areas.push_back(item.area);
            }
        }

        const Match_Knockout& board = MatchPage().Scoreboard();
        ASSERT_NE(board.Scores().ShownGroup(), nullptr);
        const ui::Rect frame = board.Frame().StageArea();
        const ui::Rect rows = board.Scores().ShownGroup()->StageArea();
        EXPECT_TRUE(frame.Contains({rows.x, rows.y}) &&
                    frame.Contains({rows.Right(), rows.Bottom()}));
        EXPECT_NEAR(rows.x + rows.width / 2, frame.x + frame.width / 2, 2);
        EXPECT_NEAR(rows.y + rows.height / 2, frame.y + frame.height / 2, 2);
    }

    Journey game{{.width = GetParam().first, .height = GetParam().second}};
};

TEST_P(KnockoutLooks, TheScoreboardsOfEverySizeFitWithTheLongestNames) {
    LogInAs(game, kLongName.substr(0, 13) + "A");
    std::vector<std::unique_ptr<Classmate>> classmates;
    for (const auto& [players, caption] :
         {std::pair(5, "5"), std::pair(10, "10"), std::pair(20, "20"), std::pair(30, "30")}) {
        OpenMatches(game);
        const std::string code = CreateMatch(game, "WWWWWWWWWWWWWWWWWWWWWWWW", caption);
        while (static_cast<int>(classmates.size()) < players - 1) {
            const std::string letter(1, static_cast<char>('A' + classmates.size() % 26));
            classmates.push_back(std::make_unique<Classmate>(
                game, kLongName.substr(0, 12) + letter + std::to_string(classmates.size() / 26)));
        }
        for (int other = 0; other < players - 1; ++other) {
            ASSERT_EQ(classmates[other]->Join(code), RC::OKAY);
            if (other % 3 != 2) {
                classmates[other]->Play(code, 1 + other % 5);
            }
        }
        game.Tap("Continue");
        game.Advance(QX_Knockout_Match::kFirstDisplayDelay);
        ASSERT_EQ(static_cast<int>(Ranking().size()), players) << game;
        Check("knockout-" + std::string(caption));
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, KnockoutLooks,
                         testing::Values(std::pair(1280, 800), std::pair(960, 600)));

}  // namespace
}  // namespace quorvex::test
