/*
 * Drives the game's play screen from the instructions to the results by taps and advances of time.
 * PlayGame runs PlayToResults, which runs StartGame and then AnswerQuestions, so each step relies
 * on the screen the one before it left. An ASSERT returns from its own function alone, hence the
 * wrapper around the calls to helpers.
 */
#include "support/player.h"

#include <gtest/gtest.h>

#include "game/game_commands.h"
#include "support/board_taps.h"

namespace quorvex::test {
namespace {

constexpr int kPreparingDelay = 250;

}  // namespace

void PlayGame(Journey& game, const Performance& performance) {
    ASSERT_NO_FATAL_FAILURE(PlayToResults(game, performance));
    game.Tap("Continue");
}

void PlayToResults(Journey& game, const Performance& performance) {
    ASSERT_NO_FATAL_FAILURE(StartGame(game));
    ASSERT_NO_FATAL_FAILURE(AnswerQuestions(game, performance));
    game.Tap("Continue");
    ASSERT_TRUE(game.Shows("Results")) << game;
}

void StartGame(Journey& game) {
    ASSERT_TRUE(game.Shows("Instructions")) << game;
    game.Tap("Start");
    game.Advance(kPreparingDelay);
}

void AnswerQuestions(Journey& game, const Performance& performance) {
    ASSERT_NE(ShownBoard(game), nullptr) << game;
    // Read before time moves on, one choice per question in the order asked.
    const std::vector<int> choices =
        Choices(cSC_GQ_Get::GetTID_Game(), cSC_GQ_Get::GetQuestions(), performance.rightCount);
    // The whole playing time passes before the first tap, so the taps that follow add nothing to
    // it here.
    game.Advance(performance.milliseconds);
    for (int question = 0; const int choice : choices) {
        // With five choices this holds at question 4, before its tap; with none the loop does not
        // run and the hook is not called.
        if (question + 1 == std::ssize(choices) && performance.beforeLastAnswer) {
            ASSERT_NO_FATAL_FAILURE(performance.beforeLastAnswer());
        }
        ASSERT_NO_FATAL_FAILURE(TapChoice(game, question++, choice));
    }
}

void OpenTestGame(Journey& game, int questionSet, Callback finished, Callback cancelled) {
    cSC_GQ::QX_Testing_Set();
    bSC::Send(CID::QX_TESTING_GQ_CREATE, bSC::Data().U32(questionSet),
              [finished = std::move(finished), cancelled = std::move(cancelled)](auto& reply) {
                  ReadCreatedGame(reply);
                  cApp::Get().Background_Game();
                  s::ssPlay_Main(finished, cancelled);
              });
    // The play screen is opened by the reply's callback, so the caller needs the game at rest
    // before it taps.
    game.Settle();
}

}  // namespace quorvex::test
