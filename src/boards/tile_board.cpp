/*
 * Manages two rows of tiles that are created once and reused for every question. Each load raises
 * a count of unsettled tiles, and each tile's settle callback lowers it. When the count reaches
 * zero on a running board, the derived board is told, and can then read the widths and place the
 * rows. Stopping cancels the callbacks and clears the count together.
 */
#include "boards/tile_board.h"

#include <algorithm>

#include "foundation/application.h"

namespace quorvex {

TileBoard::TileBoard(const Traits& traits, int topSlots, int bottomSlots) : Board(traits) {
    AddSlots(Row::Top, topSlots);
    AddSlots(Row::Bottom, bottomSlots);
}

void TileBoard::AddSlots(Row row, int count) {
    for (int slot = 0; slot < count; ++slot) {
        auto tile = Make<QX_GQ_Element>().Hidden();
        tile->Setup([this] { cbUC(); });
        tile->KeepLayoutsUntilDropped();
        if (row == Row::Bottom) {
            tile->SetBackgroundType_BottomElement();
        }
        (row == Row::Top ? top_ : bottom_).push_back(&*tile);
        // The row's plain pointer is taken before this move, after which `tile` must not be used.
        Add(std::move(tile));
    }
}

const std::vector<QX_GQ_Element*>& TileBoard::Tiles(Row row) const {
    return row == Row::Top ? top_ : bottom_;
}

QX_GQ_Element& TileBoard::Tile(Row row, int slot) const {
    return *Tiles(row).at(static_cast<std::size_t>(slot));
}

void TileBoard::OnClick(Row row, const std::function<void(int slot)>& handler) {
    int slot = 0;
    for (QX_GQ_Element* tile : Tiles(row)) {
        // The capture takes the counter's value from before the increment, so the first tile
        // reports slot 0. The handler is copied into each tile's callback, because the reference
        // may not outlive this call.
        tile->OnTap([this, handler, slot = slot++] {
            if (TapSawQuestion()) {
                handler(slot);
            }
        });
    }
}

void TileBoard::Stopped() {
    for (const Row row : {Row::Top, Row::Bottom}) {
        for (QX_GQ_Element* tile : Tiles(row)) {
            tile->CancelSettles();
        }
    }
    // Cancelled tiles no longer count down, so a remainder would keep the next load from ever
    // reaching zero.
    unsettled_ = 0;
}

void TileBoard::NewGame() {
    for (const Row row : {Row::Top, Row::Bottom}) {
        for (QX_GQ_Element* tile : Tiles(row)) {
            tile->DropLayouts();
        }
    }
}

void TileBoard::cbUC() {
    // The count drops even when the board is not running, as the decrement comes first.
    if (--unsettled_ == 0 && Running()) {
        TilesSettled();
    }
}

bool TileBoard::CheckOrientation(Site site) {
    const int orientation = Reader().Orientation(0);
    if (orientation != TID::TOP_BOTTOM_QUESTIONS_TOP &&
        orientation != TID::TOP_BOTTOM_ANSWERS_TOP) {
        cF::UN(ClassName(), site.F, site.point, orientation);
    }
    // Also false for a valid orientation if the board is not running.
    return Running();
}

bool TileBoard::HoldsQuestions(Row row, int n) {
    // The bottom row with answers on top compares false with false, and so holds the questions.
    // Any orientation other than questions on top is treated as answers on top.
    return (row == Row::Top) == (Reader().Orientation(n) == TID::TOP_BOTTOM_QUESTIONS_TOP);
}

void TileBoard::UseSlots(Row row, int count) {
    int slot = 0;
    for (QX_GQ_Element* tile : Tiles(row)) {
        const bool used = slot++ < count;
        cVisible::Set(tile, used);
        // A slot that few games reach would otherwise keep what they showed for good.
        if (!used) {
            tile->DropLayouts();
        }
    }
}

void TileBoard::LoadTile(Row row, int slot, int n, int e, bool showEquals) {
    if (!Running()) {
        return;
    }
    QX_GQ_Element& tile = Tile(row, slot);
    const PairingReader& reader = Reader();
    const bool fillIns = reader.HasFillIns(n);
    // Counted before the load, so a tile that settles during the call cannot take the count below
    // zero. The slot lookup above may throw, and then nothing has been counted.
    ++unsettled_;
    if (HoldsQuestions(row, n)) {
        // With fill-ins, the question tile also receives the answer, and the opposite row shows
        // the fill-in instead of the answer.
        tile.LoadAll(reader.QuestionAt(n, e), fillIns ? reader.AnswerAt(n, e) : nullptr,
                     showEquals);
    } else {
        tile.LoadAnswer(fillIns ? reader.FillInAt(n, e) : reader.AnswerAt(n, e));
    }
}

std::vector<double> TileBoard::Widths(Row row, int count) const {
    std::vector<double> widths;
    // A negative count would turn into a huge size in the cast.
    widths.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int slot = 0; slot < count; ++slot) {
        widths.push_back(Tile(row, slot).Width());
    }
    return widths;
}

void TileBoard::PlaceRow(Row row, std::span<const platform::Point> places) {
    int slot = 0;
    for (const platform::Point& place : places) {
        Tile(row, slot++).MoveTo(place.x, place.y);
    }
}

std::string TileBoard::Letter(int slot) {
    // Slot 2 gives "C". Only slots 0 to 25 give letters.
    return {static_cast<char>('A' + slot)};
}

void TileBoard::PlayStartSound() {
    cApp::Get().QX_Sound_Play_Start();
}

}  // namespace quorvex
