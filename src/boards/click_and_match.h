#pragma once

#include <optional>

#include "boards/tile_board.h"

namespace quorvex {

/// The Click and Match board: every question and answer is on show, and the player pairs a top
/// tile with a bottom tile until none is left.
class QX_GQ_Game_ClickAndMatch final : public TileBoard {
public:
    QX_GQ_Game_ClickAndMatch();

    PairingReader& Reader() override { return reader_; }
    /// Question 0 brings every pair, so the later ones have nothing to add.
    void ShowQuestion(int n) override;

private:
    void SetElement(Row row, int slot);
    void TilesSettled() override;
    void ClickTop(int slot);
    void ClickBottom(int slot);
    void cbSimulation() override;

    cQX_GameExtract_ClickAndMatch reader_;
    /// The selected top slot.
    std::optional<int> g_nTopElement;
};

}  // namespace quorvex
