#pragma once

#include <optional>

#include "boards/tile_board.h"

namespace quorvex {

/// The Multiple Click board: all the answers of the game lie below, and the questions come up one
/// at a time. An answer that was used is gone.
class QX_GQ_Game_MultipleClick final : public TileBoard {
public:
    QX_GQ_Game_MultipleClick();

    PairingReader& Reader() override { return reader_; }
    void ShowQuestion(int n) override;

private:
    void LoadBottomElements();
    /// Names the kind of tile load in the log; each row has four kinds, from `firstId` on.
    std::string LogId(int firstId) const;
    void TilesSettled() override;
    void ShowQuestion_TopElementAlign();
    void AnswerClick(int slot);
    void cbSimulation() override;

    cQX_GameExtract_MultipleClick reader_;
    /// Made once in a run, for the bottom tiles alone.
    std::optional<BoardLayout> layout_;
};

}  // namespace quorvex
