#pragma once

#include <array>
#include <functional>

#include "protocol/type_ids.h"
#include "screen/pager.h"
#include "training/training_commands.h"

namespace quorvex {

/// The best-score graph: one page of a training's scores as bars, over its buttons and its pager.
class Training_Scores : public Canvas {
public:
    static constexpr int TRAINING_SCORE_OBJECT_COUNT = G::DB_TRAINING_SCORES_IPP;
    /// The height of a page's tallest bar.
    static constexpr int kFullBar = 735;

    /// `cbReset` runs once the player has confirmed a reset.
    explicit Training_Scores(std::function<void(TrainingReset)> cbReset);

    void Load(sTraining_Results oTraining_Results);
    /// Puts the pager on the last of that many pages.
    void Page(int nPages, Callback cbPage_Back, std::function<void(bool bLast)> cbPage_Next);

    /// From left to right. A cell without a bar has height 0.
    const auto& Bars() const { return bars_; }

private:
    Node<ui::Box> Training_Scores_Overlap();
    Node<ui::Box> Training_Scores_Buttons();
    Node<ui::Box> ResultTypeButton(int nTID_Results);

    void Draw();
    void ConfirmReset(TrainingReset reset);

    std::function<void(TrainingReset)> g_cbReset;
    sTraining_Results g_oTraining_Results;
    int g_nTID_Results = TID::RESULTS_FINAL_SCORE;

    ui::Box* graph_ = nullptr;
    ui::Label* tMaximum = nullptr;
    std::array<Canvas*, TRAINING_SCORE_OBJECT_COUNT> bars_{};
    /// Under the buttons, by result type: the one that shows marks the current type.
    std::array<Canvas*, 3> underlines_{};
    quorvex::Page* pager_ = nullptr;
};

}  // namespace quorvex
