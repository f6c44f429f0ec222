#pragma once

#include "foundation/interval.h"
#include "screen/buttons.h"
#include "screen/controls.h"
#include "screen/screen.h"

namespace quorvex {

/// The outcome of the game just played: the score, the time and the number of right answers.
class Play_Results : public Screen {
public:
    Play_Results();

    /// An empty callback keeps the one before, as when the player comes back from the review.
    void Start(const Callback& cbButtonContinue, bool bGameCorrectSource);

private:
    Node<ui::Box> PlayResults_FinalScore();
    Node<ui::Box> PlayResults_Games();

    void Hiding() override { simulation_.CancelSingle(); }
    void ckBottom();
    void ckViewGameCorrect();

    ui::Label* tScore = nullptr;
    ui::Label* tTime = nullptr;
    ui::Label* tCorrect = nullptr;

    Callback g_cbButtonContinue;
    ImageButton* bViewGameCorrect = nullptr;
    cInterval simulation_;
};

}  // namespace quorvex
