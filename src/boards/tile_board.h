#pragma once

#include <span>
#include <string>
#include <vector>

#include "boards/board.h"
#include "boards/board_layout.h"
#include "tiles/tile.h"

namespace quorvex {

/// A board of top and bottom tiles that are loaded, measured once they have all settled, and then
/// placed by the board layout.
class TileBoard : public Board {
public:
    /// The slots a side of the two boards that show a whole game at once.
    static constexpr int ELEMENTS_COUNT = 21;

    enum class Row { Top, Bottom };

    /// Throws std::out_of_range for a slot that the board does not have.
    QX_GQ_Element& Tile(Row row, int slot) const;
    PairingReader& Reader() override = 0;

protected:
    TileBoard(const Traits& traits, int topSlots, int bottomSlots);

    /// Every tile loaded so far has its final size.
    virtual void TilesSettled() = 0;
    void Stopped() override;
    /// Every tile gives up its layouts. The tiles keep all those that the warm-up pass builds, and
    /// those that the game adds, until the game ends: nothing is built again while the clock runs,
    /// and between games the board holds none.
    void NewGame() override;

    void OnClick(Row row, const std::function<void(int slot)>& handler);
    /// Reports any orientation but the two as unhandled, and then returns false.
    bool CheckOrientation(Site site);
    /// Whether the row holds the questions while question `n` is asked.
    bool HoldsQuestions(Row row, int n);
    /// Shows the first `count` tiles of the row, and takes the others out of the layout, without
    /// the layouts that they kept.
    void UseSlots(Row row, int count);
    /// Loads element `e` of what the row holds for question `n` into the row's slot `slot`.
    void LoadTile(Row row, int slot, int n, int e, bool showEquals = false);

    std::vector<double> Widths(Row row, int count) const;
    void PlaceRow(Row row, std::span<const platform::Point> places);

    /// "A" for slot 0.
    static std::string Letter(int slot);
    static void PlayStartSound();

private:
    void AddSlots(Row row, int count);
    const std::vector<QX_GQ_Element*>& Tiles(Row row) const;
    void cbUC();

    std::vector<QX_GQ_Element*> top_;
    std::vector<QX_GQ_Element*> bottom_;
    int unsettled_ = 0;
};

}  // namespace quorvex
