/*
 * Loads all bottom tiles at question 0 and from then on changes only the top tile. The bottom
 * layout is made once in a run and kept in layout_; each new top tile is fitted into it, so the
 * bottom tiles keep their places between questions. A click hides its bottom tile and sends the
 * slot's letter as the answer step.
 */
#include "boards/multiple_click.h"

namespace quorvex {

QX_GQ_Game_MultipleClick::QX_GQ_Game_MultipleClick()
    : TileBoard({.CN = "QX_GQ_Game_MultipleClick",
                 .style = TID::QX_GAME_MULTIPLE_CLICK,
                 .maxQuestions = ELEMENTS_COUNT,
                 .simulationDelay = 5000,
                 .fakeFinished = {"ShowQuestion_TopElementAlign", 10},
                 .startTimer = {"LoadBottomElements4", 10},
                 .clickOperation = "SelectAnswer"},
                1, ELEMENTS_COUNT) {
    UseSlots(Row::Top, 1);
    OnClick(Row::Bottom, [this](int slot) { AnswerClick(slot); });
}

void QX_GQ_Game_MultipleClick::ShowQuestion(int n) {
    if (!CheckOrientation({"ShowQuestion", 10})) {
        return;
    }
    if (n == 0) {
        LoadBottomElements();
    }
    SetLogDetails(LogId(10) + ", nQuestionNumber," + std::to_string(n));
    LoadTile(Row::Top, 0, n, n);
}

void QX_GQ_Game_MultipleClick::LoadBottomElements() {
    // Without this reset TilesSettled would keep the places and scale of the previous run for the
    // new tiles.
    layout_.reset();
    UseSlots(Row::Bottom, QuestionCount());
    for (int slot = 0; slot < QuestionCount(); ++slot) {
        SetLogDetails(LogId(14) + ", a," + std::to_string(slot));
        Guard(ClassName(), "LoadBottomElements2", HoldsQuestions(Row::Top, 0) ? 10 : 11,
              [&] { LoadTile(Row::Bottom, slot, 0, slot); });
    }
}

std::string QX_GQ_Game_MultipleClick::LogId(int firstId) const {
    // The orientation counts double and fill-ins add one, so orientation 1 with fill-ins is kind
    // 3: "_13" from id 10, "_17" from id 14.
    const int kind = 2 * reader_.GetTID_TopBottom() + (reader_.GetFITB() ? 1 : 0);
    return "_" + std::to_string(firstId + kind);
}

void QX_GQ_Game_MultipleClick::TilesSettled() {
    if (!layout_) {
        // The top width is passed as 0 because the top tile changes with each question and is
        // fitted separately below.
        layout_ = cQX_Position_Game_MC::Load(0, Widths(Row::Bottom, QuestionCount()));
        UpdateScale(layout_->scale);
        PlaceRow(Row::Bottom, layout_->bottom);
    }
    ShowQuestion_TopElementAlign();

    AfterLayout([this] {
        if (WarmingUp()) {
            ContinueWarmUp();
        } else if (Present()) {
            PlayStartSound();
            ArmSimulation();
        }
    });
}

void QX_GQ_Game_MultipleClick::ShowQuestion_TopElementAlign() {
    QX_GQ_Element& tile = Tile(Row::Top, 0);
    // The top tile may still carry the scale of the previous question, so it is divided out to get
    // board units: a width of 300 at scale 0.5 counts as 600.
    const auto box =
        cQX_Position_Game_MC::Load_WidthTop(layout_.value(), tile.Width() / tile.Scale());
    tile.SetScale(box.scale);
    tile.MoveTo(box.position.x, box.position.y);
}

void QX_GQ_Game_MultipleClick::AnswerClick(int slot) {
    QX_GQ_Element& tile = Tile(Row::Bottom, slot);
    if (Playing() && tile.Visible()) {
        // Hidden before the step is sent, so the same slot cannot be used twice.
        tile.SetVisible(false);
        Answer(Letter(slot));
    }
}

void QX_GQ_Game_MultipleClick::cbSimulation() {
    for (int slot = 0; slot < QuestionCount(); ++slot) {
        AnswerClick(slot);
    }
}

}  // namespace quorvex
