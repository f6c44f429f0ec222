#include "boards/board.h"

#include <utility>

#include "foundation/after_layout.h"
#include "game/glyphs.h"
#include "game/question_log.h"
#include "ui/stage.h"

namespace quorvex {

Board::Board(const Traits& traits) : traits_(traits) {
    SetSize(Full, Full);
    SetVisible(false);
}

void Board::Setup(BoardSetup setup) {
    Stop();
    setup_ = std::move(setup);
    running_ = true;
    g_nQuestionNumber_FakeStart = 0;
    questionPending_ = true;
    SetVisible(false);
    // A game keeps what its warm-up pass prepared. One without a pass starts afresh as well, or
    // the games before would leave their layouts behind for good.
    if (WarmingUp() || !warmedUp_) {
        NewGame();
    }
    warmedUp_ = WarmingUp();
    if (!WarmingUp()) {
        cNI_Digits::Clear();
    }
}

void Board::Stop() {
    const bool gameEnded = running_ && !WarmingUp();
    running_ = false;
    playing_ = false;
    run_.End();
    g_oIntervalSim.CancelSingle();
    Stopped();
    // What the game kept from its warm-up is built again by the next game's; until then the board
    // holds nothing, whichever types its latest game met.
    if (gameEnded) {
        NewGame();
    }
}

bool Board::Running() const {
    return running_ && !cError::Any();
}

void Board::SetLogDetails(const std::string& suffix) const {
    cGQ_Error::Initialise(false);
    cGQ_Error::Details(std::string(traits_.CN) + suffix);
}

void Board::UpdateScale(double scale) const {
    if (setup_.cbUpdateScale) {
        setup_.cbUpdateScale(scale);
    }
}

void Board::AfterLayout(Callback step) {
    cUC::Single(*this, run_.Bind([this, step = std::move(step)] {
        if (Running()) {
            step();
        }
    }));
}

void Board::ContinueWarmUp() {
    if (++g_nQuestionNumber_FakeStart < QuestionCount()) {
        ShowQuestion(g_nQuestionNumber_FakeStart);
    } else {
        FinishWarmUp();
    }
}

void Board::FinishWarmUp() {
    Stop();
    if (setup_.cbFakeFinished) {
        Guard(traits_.CN, traits_.fakeFinished.F, traits_.fakeFinished.point,
              setup_.cbFakeFinished);
    }
}

bool Board::Present() {
    const bool first = !std::exchange(playing_, true);
    // A board laid out again for the same question keeps the moment when it appeared.
    if (std::exchange(questionPending_, false)) {
        tapsBeforeQuestion_ = GetStage() != nullptr ? GetStage()->TapCount() : 0;
    }
    if (first && setup_.cbStartTimer) {
        Guard(traits_.CN, traits_.startTimer.F, traits_.startTimer.point, setup_.cbStartTimer);
    }
    SetVisible(Running());
    return first && Running();
}

bool Board::TapSawQuestion() const {
    const ui::Stage* stage = GetStage();
    return stage == nullptr || stage->DoubleClickStart() > tapsBeforeQuestion_;
}

void Board::ArmSimulation() {
    if (Playing() && cGQ_Simulator::Active()) {
        g_oIntervalSim.Single([this] { cbSimulation(); }, traits_.simulationDelay);
    }
}

void Board::Answer(const std::string& step) {
    if (!Playing()) {
        return;
    }
    questionPending_ = true;
    if (!setup_.cbAnswerClick) {
        cF::Null(traits_.CN, traits_.clickOperation, 10, traits_.clickCallback);
        return;
    }
    Guard(traits_.CN, traits_.clickOperation, 11,
          [answer = setup_.cbAnswerClick, &step] { answer(step); });
}

}  // namespace quorvex
