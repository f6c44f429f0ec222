/*
 * Loads all pairs of a game at once into two rows of tiles and turns clicks on them into answer
 * steps. ShowQuestion fills both rows, TilesSettled places them, and its AfterLayout callback
 * either ends the warm-up or presents the board. A top click only moves the shared selection
 * g_nTopElement; a bottom click uses it up and sends one step for the pair.
 */
#include "boards/click_and_match.h"

#include <utility>

namespace quorvex {

QX_GQ_Game_ClickAndMatch::QX_GQ_Game_ClickAndMatch()
    : TileBoard({.CN = "QX_GQ_Game_ClickAndMatch",
                 .style = TID::QX_GAME_CLICK_AND_MATCH,
                 .maxQuestions = ELEMENTS_COUNT,
                 .simulationDelay = 2500,
                 .fakeFinished = {"ShowQuestions4", 10},
                 .startTimer = {"ShowQuestions4", 12},
                 .clickOperation = "ClickBottom",
                 .clickCallback = "g_cbClickTop"},
                ELEMENTS_COUNT, ELEMENTS_COUNT) {
    OnClick(Row::Top, [this](int slot) { ClickTop(slot); });
    OnClick(Row::Bottom, [this](int slot) { ClickBottom(slot); });
}

void QX_GQ_Game_ClickAndMatch::ShowQuestion(int n) {
    // The controller calls this for each question number, but number 0 has filled both rows, so
    // later calls must leave the remaining tiles alone.
    if (n > 0 || !CheckOrientation({"Flip_ScreenElement_TopBottom", 11})) {
        return;
    }
    // A selection left from an earlier run would otherwise pair with the first bottom click of
    // this one.
    g_nTopElement.reset();
    UseSlots(Row::Top, QuestionCount());
    UseSlots(Row::Bottom, QuestionCount());
    for (int slot = 0; slot < QuestionCount(); ++slot) {
        SetElement(Row::Top, slot);
        SetElement(Row::Bottom, slot);
    }
    if (Running() && !WarmingUp()) {
        PlayStartSound();
    }
}

void QX_GQ_Game_ClickAndMatch::SetElement(Row row, int slot) {
    const bool question = HoldsQuestions(row, 0);
    SetLogDetails(", nLookupElement," + std::to_string(slot));
    Guard(ClassName(), "SetElement", question ? 10 : 11, [&] { LoadTile(row, slot, 0, slot); });

    // On this board the colour tells questions from answers, whichever are on top.
    if (question) {
        Tile(row, slot).SetBackgroundType_TopElement();
    } else {
        Tile(row, slot).SetBackgroundType_BottomElement();
    }
}

void QX_GQ_Game_ClickAndMatch::TilesSettled() {
    const BoardLayout layout = cQX_Position_Game_CAM::Load(Widths(Row::Top, QuestionCount()),
                                                           Widths(Row::Bottom, QuestionCount()));
    UpdateScale(layout.scale);
    PlaceRow(Row::Top, layout.top);
    PlaceRow(Row::Bottom, layout.bottom);

    AfterLayout([this] {
        if (WarmingUp()) {
            // One layout ends the warm-up here, since question 0 holds the whole game.
            FinishWarmUp();
        } else {
            Present();
            ArmSimulation();
        }
    });
}

void QX_GQ_Game_ClickAndMatch::ClickTop(int slot) {
    if (!Playing() || !Tile(Row::Top, slot).Visible()) {
        return;
    }
    // At most one top tile is selected, so a second top click moves the selection instead of
    // adding to it.
    if (g_nTopElement) {
        Tile(Row::Top, *g_nTopElement).ClearSelected();
    }
    Tile(Row::Top, slot).SetSelected();
    g_nTopElement = slot;
}

void QX_GQ_Game_ClickAndMatch::ClickBottom(int slot) {
    if (!Playing() || !Tile(Row::Bottom, slot).Visible() || !g_nTopElement) {
        return;
    }
    const int topSlot = *std::exchange(g_nTopElement, std::nullopt);
    Tile(Row::Top, topSlot).SetVisible(false);
    Tile(Row::Bottom, slot).SetVisible(false);
    // The top letter goes first: the controller sorts the pairs by it, and the reader takes the
    // second as the bottom slot. Top slot 2 with bottom slot 0 is read from "CA".
    Answer(Letter(topSlot) + Letter(slot));
}

void QX_GQ_Game_ClickAndMatch::cbSimulation() {
    for (int slot = 0; slot < QuestionCount(); ++slot) {
        // The top click must come first, because a bottom click without a selection is ignored.
        ClickTop(slot);
        ClickBottom(slot);
    }
}

}  // namespace quorvex
