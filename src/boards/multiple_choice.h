#pragma once

#include <vector>

#include "boards/tile_board.h"

namespace quorvex {

/// The Multiple Choice board: one question at a time, above one to seven options.
class QX_GQ_Game_MultipleChoice final : public TileBoard {
public:
    static constexpr int BOTTOM_ELEMENT_COUNT = cQX_GameExtract_MultipleChoice::kMaxOptions;

    QX_GQ_Game_MultipleChoice();

    PairingReader& Reader() override { return reader_; }
    void ShowQuestion(int n) override;

private:
    void TilesSettled() override;
    /// The width poll: lays the question out again if an option has changed its width.
    void Interval();
    void AnswerClick(int option);
    void cbSimulation() override { AnswerClick(0); }
    void Stopped() override;

    cQX_GameExtract_MultipleChoice reader_;
    int g_nCount_MultipleChoice = 0;
    /// The options' widths at the last layout; empty until the question has had one.
    std::vector<double> g_anWidth_Bottom;
    cInterval g_oInterval;
};

}  // namespace quorvex
