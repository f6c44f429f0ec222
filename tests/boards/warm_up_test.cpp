#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "boards/board_fixture.h"
#include "server/questions/curriculum.h"
#include "support/direct_server.h"
#include "support/game_client.h"
#include "tiles/element_layout.h"

namespace quorvex::test {
namespace {

constexpr int kFirstQuestionSet = 4000;
constexpr int kQuestionSetCount = 200;
/// The form of a training's game is drawn afresh each time, so each is played several times.
constexpr int kGamesPerTraining = 6;

/// What the tiles of one game showed while it was played through.
struct Watched {
    /// The types whose layouts were on view at any question.
    std::set<std::string_view> types;
    /// The layouts that were built after the first question had appeared.
    int builtOnTheClock = 0;
};

/// The layouts built on the clock over many games, which the test's record shows.
struct Tally {
    void Add(int built) {
        layouts += built;
        mostInOneGame = std::max(mostInOneGame, built);
        gamesThatBuiltAny += built > 0 ? 1 : 0;
    }
    void Record() const {
        testing::Test::RecordProperty("BuiltOnTheClock", layouts);
        testing::Test::RecordProperty("MostInOneGame", mostInOneGame);
        testing::Test::RecordProperty("GamesThatBuiltAny", gamesThatBuiltAny);
    }

    int layouts = 0;
    int mostInOneGame = 0;
    int gamesThatBuiltAny = 0;
};

/// Games from the real server, each played on its board after the warm-up pass over its sample.
class WarmUp : public BoardFixture {
protected:
    /// Plays the game as the play screen does: the warm-up pass over the sample, and then the game.
    /// Fails the test if the game built more layouts while its clock ran than the types that its
    /// sample lacks, and returns how many it built.
    int PlayAfterWarmUp(const ServedGame& game) {
        // The sample's own types, as its tiles show them when it is played like a game.
        const std::set<std::string_view> sampled =
            PlayWatching(game.warmUpStyle, game.warmUpBlock).types;

        cNI::SetFakeQuestions();
        Play(game.warmUpStyle, game.warmUpBlock, /*warmUp=*/true);
        cNI::ClearFakeQuestions();
        EXPECT_EQ(std::exchange(warmUpsFinished, 0), 1);

        const Watched played = PlayWatching(game.style, game.questionBlock);
        std::size_t lacking = 0;
        for (const std::string_view type : played.types) {
            lacking += sampled.contains(type) ? 0 : 1;
        }
        EXPECT_LE(played.builtOnTheClock, lacking);
        EXPECT_THAT(application.faults, testing::IsEmpty());
        return played.builtOnTheClock;
    }

    /// Taps through every question, and notes the layouts that each question brought.
    Watched PlayWatching(int style, const Bytes& block) {
        Play(style, block);
        Watched watched;
        std::vector<ui::Handle> known;
        const auto look = [&] {
            for (const ElementLayout* layout : ShownParts<ElementLayout>(*playArea)) {
                watched.types.insert(layout->Type().CN);
            }
            int built = 0;
            for (const ElementLayout* layout : Layouts(*playArea)) {
                if (std::ranges::none_of(known, [layout](const ui::Handle& handle) {
                        return handle.Get() == layout;
                    })) {
                    known.emplace_back(*layout);
                    ++built;
                }
            }
            return built;
        };
        look();
        const int count = cGameExtract::GetQuestionCount(block);
        for (int n = 0; n < count; ++n) {
            TapChoice(window, n, style == kStatements ? 1 : style == kChoice ? 0 : n);
            watched.builtOnTheClock += look();
        }
        EXPECT_EQ(std::exchange(uploads, {}).size(), 1);
        return watched;
    }

    /// Every layout under the component, on view or not.
    static std::vector<const ElementLayout*> Layouts(const ui::Component& component) {
        std::vector<const ElementLayout*> layouts;
        if (const auto* layout = dynamic_cast<const ElementLayout*>(&component)) {
            layouts.push_back(layout);
        }
        for (const ui::Component* child : component.Children()) {
            std::ranges::copy(Layouts(*child), std::back_inserter(layouts));
        }
        return layouts;
    }

    DirectServer server{/*developer=*/true};
    GameClient client{server, server.NewPlayer()};
};

TEST_F(WarmUp, TheTestGamesBuildOnTheClockOnlyWhatTheirSampleLacks) {
    Tally tally;
    for (int questionSet = kFirstQuestionSet; questionSet < kFirstQuestionSet + kQuestionSetCount;
         ++questionSet) {
        SCOPED_TRACE(questionSet);
        tally.Add(
            PlayAfterWarmUp(client.Start(kTestGames, ElementWriter().U32(questionSet).Close())));
    }
    tally.Record();
}

TEST_F(WarmUp, EveryTrainingBuildsOnTheClockOnlyWhatItsSampleLacks) {
    Tally tally;
    for (int training = 0; training < server::kTrainingCount; ++training) {
        for (int difficulty = 0; difficulty < server::kDifficultyCount; ++difficulty) {
            const int trainingId = server::TrainingId(training, difficulty);
            SCOPED_TRACE(trainingId);
            for (int game = 0; game < kGamesPerTraining; ++game) {
                tally.Add(PlayAfterWarmUp(
                    client.Start(kTrainingGames, GameClient::TrainingRequest(trainingId))));
            }
        }
    }
    tally.Record();
}

TEST_F(WarmUp, ABoardKeepsNoLayoutOnceItsGameHasEnded) {
    // Games of every board, so that a board's latest game does not decide what it holds.
    for (int questionSet = kFirstQuestionSet; questionSet < kFirstQuestionSet + 40; ++questionSet) {
        SCOPED_TRACE(questionSet);
        const ServedGame game = client.Start(kTestGames, ElementWriter().U32(questionSet).Close());
        PlayAfterWarmUp(game);
        EXPECT_THAT(Layouts(*boards.at(game.style)), testing::IsEmpty());
    }
}

TEST_F(WarmUp, AGameWithoutAWarmUpPassKeepsNothingOfTheGamesBefore) {
    // Games of every board, one after another, as when the warm-up pass is switched off.
    for (int questionSet = kFirstQuestionSet; questionSet < kFirstQuestionSet + 40; ++questionSet) {
        SCOPED_TRACE(questionSet);
        const ServedGame game = client.Start(kTestGames, ElementWriter().U32(questionSet).Close());
        const Watched played = PlayWatching(game.style, game.questionBlock);
        for (const ElementLayout* layout : Layouts(*boards.at(game.style))) {
            EXPECT_TRUE(played.types.contains(layout->Type().CN)) << layout->Type().CN;
        }
    }
}

}  // namespace
}  // namespace quorvex::test
