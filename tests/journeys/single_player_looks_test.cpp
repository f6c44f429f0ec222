/*
 * Opens the training and level screens at several window sizes, first without any scores and then
 * filled with plays, and checks each time that everything fits. The plays are made on a second
 * client under the same player, so the game has to go back and open the page again to show them.
 */
#include "journeys/single_player.h"
#include "support/layout_checks.h"

namespace quorvex::test {
namespace {

class SinglePlayerLooks : public testing::TestWithParam<std::pair<int, int>> {
protected:
    void Check(const std::string& name) {
        ExpectEverythingFits(game, name + "-" + std::to_string(GetParam().first));
    }

    Journey game{{.width = GetParam().first, .height = GetParam().second}};
};

TEST_P(SinglePlayerLooks, TheTrainingScreensFit) {
    OpenMode(game, Mode::Training);
    game.Tap("Addition");
    Check("training-empty");

    PlayElsewhere(game, [](GameClient& player) {
        for (int number = 0; number < 50; ++number) {
            // The right answers run through 2 to 6 and the times from 100 seconds down to 28,
            // which gives bars of many heights over two full pages of 25.
            player.PlayTraining(1500, 2 + number * 7 % 5, 100'000 - number % 25 * 3000);
        }
    });
    game.Tap("Back arrow");
    game.Tap("Next page");
    Check("training-chooser");
    game.Tap("Multiplication");
    Check("training-scores");
    game.Tap("Time Taken");
    Check("training-times");
}

TEST_P(SinglePlayerLooks, TheLevelScreensFit) {
    OpenMode(game, Mode::Levels);
    game.Tap("Levels #1");
    Check("track-empty");

    PlayElsewhere(game, [](GameClient& player) {
        for (int number = 0; number < 30; ++number) {
            player.PlayLevel(1, number % 3 == 0 ? kAllRight : 2);
        }
    });
    ServerClient classmate(game.ServerPort());
    classmate.Introduce();
    for (int level = 0; level < 11; ++level) {
        // Another player's scores, so that the track also has someone else to show.
        GameClient(classmate).PlayLevel(1);
    }
    game.Tap("Back arrow");
    Check("track-list");
    game.Tap("Levels #2");
    Check("track-full");
}

INSTANTIATE_TEST_SUITE_P(Stages, SinglePlayerLooks,
                         testing::Values(std::pair(1280, 800), std::pair(1024, 768),
                                         std::pair(2340, 1080)));

}  // namespace
}  // namespace quorvex::test
