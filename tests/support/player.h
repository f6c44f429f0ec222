#pragma once

#include <cstdint>
#include <functional>

#include "support/journey.h"
#include "support/solver.h"

// A player who plays the game on the play screen by taps, whatever its mode and style. A step
// that cannot be taken fails the test.
namespace quorvex::test {

/// How a game is played.
struct Performance {
    /// The first questions are answered rightly and the others wrongly: see `Choices`.
    int rightCount = kAllRight;
    /// What the stopwatch shows at the end.
    std::int64_t milliseconds = 0;
    /// Called just before the last answer is tapped, for example to stop the server.
    std::function<void()> beforeLastAnswer = nullptr;
};

/// From the instructions through the results, whose Continue returns to the game's mode.
void PlayGame(Journey& game, const Performance& performance = {});
/// From the instructions to the results screen.
void PlayToResults(Journey& game, const Performance& performance = {});

/// Taps Start and waits until the first question is due.
void StartGame(Journey& game);
/// Answers every question of the board on view, which ends in the upload.
void AnswerQuestions(Journey& game, const Performance& performance = {});

/// Has a developer server create the test game of a question set, and opens the play screen on it.
void OpenTestGame(Journey& game, int questionSet, Callback finished, Callback cancelled);

}  // namespace quorvex::test
