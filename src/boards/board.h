#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "boards/question_readers.h"
#include "foundation/interval.h"
#include "foundation/lifetime.h"
#include "screen/controls.h"

namespace quorvex {

/// What a board is told before each run.
struct BoardSetup {
    /// True for the hidden warm-up pass, in which the board steps through the questions itself.
    bool bFakeStart = false;
    int nQuestionCount = 0;
    Callback cbFakeFinished{};
    std::function<void(double scale)> cbUpdateScale{};
    Callback cbStartTimer{};
    /// Takes the step of one answer, as it goes into the answer string.
    std::function<void(const std::string& step)> cbAnswerClick{};
};

/// The surface on which one style of game is played. It shows questions and reports taps; it
/// never judges an answer.
class Board : public Canvas {
public:
    /// One of `TID::QX_GAME_*`.
    int Style() const { return traits_.style; }
    int MaxQuestions() const { return traits_.maxQuestions; }
    /// To be loaded between `Setup` and the first `ShowQuestion`.
    virtual bQX_GameExtract& Reader() = 0;

    /// Ends the run before, starts another and hides the board.
    void Setup(BoardSetup setup);
    /// Shows question `n` once it is laid out. The first of a real game starts the stopwatch.
    virtual void ShowQuestion(int n) = 0;
    /// Ends the run: no wait, timer or tap of it has any effect afterwards.
    void Stop();

protected:
    /// An operation and a point in it, as a fault report names them.
    struct Site {
        std::string_view F;
        int point;
    };

    /// What the boards differ in, apart from what they show.
    struct Traits {
        std::string_view CN;
        int style;
        int maxQuestions = std::numeric_limits<int>::max();
        /// How long the developer simulation waits before it answers.
        int simulationDelay;
        Site fakeFinished;
        Site startTimer;
        std::string_view clickOperation;
        std::string_view clickCallback = "g_cbAnswerClick";
    };

    explicit Board(const Traits& traits);

    /// Lets a board drop what it keeps for one run.
    virtual void Stopped() {}
    /// Lets a board give up what it kept from the games before: once a game has ended, and while
    /// it is hidden before the warm-up pass of the next, or before a game that has none.
    virtual void NewGame() {}
    /// Answers by itself, for the developer simulation.
    virtual void cbSimulation() = 0;

    std::string_view ClassName() const { return traits_.CN; }
    int QuestionCount() const { return setup_.nQuestionCount; }
    bool WarmingUp() const { return setup_.bFakeStart; }
    /// False once the run was stopped or a fault was reported.
    bool Running() const;
    /// Whether the player can answer.
    bool Playing() const { return Running() && playing_; }

    /// Names the board and the element in the log lines of the next tile load.
    void SetLogDetails(const std::string& suffix) const;
    void UpdateScale(double scale) const;
    /// Runs the step after the board's next layout pass, unless the run is over by then.
    void AfterLayout(Callback step);

    /// Shows the next question of the warm-up pass, or ends the pass.
    void ContinueWarmUp();
    void FinishWarmUp();
    /// Shows the board. The first time in a run it starts the stopwatch too, and returns true.
    bool Present();
    /// Whether the tap being delivered was aimed at the question on view. The second press of a
    /// habitual double click whose first press came before the question appeared was not: the
    /// player never saw it, so it answers nothing.
    bool TapSawQuestion() const;
    void ArmSimulation();
    void Answer(const std::string& step);

private:
    Traits traits_;
    BoardSetup setup_;
    bool running_ = false;
    /// Whether the last run was a warm-up pass, whose preparations the game after it keeps.
    bool warmedUp_ = false;
    bool playing_ = false;
    int g_nQuestionNumber_FakeStart = 0;
    /// Until the next question is presented after an answer, or the first after `Setup`.
    bool questionPending_ = true;
    /// The stage's tap count when the question on view appeared.
    std::uint64_t tapsBeforeQuestion_ = 0;
    Lifetime run_;
    cInterval g_oIntervalSim;
};

}  // namespace quorvex
