/*
 * Shows one question at a time above its options and sends the number of the clicked option as the
 * answer step. ShowQuestion loads the tiles with the board hidden, TilesSettled lays them out and
 * presents them, and a polling interval repeats the layout when an option's width changes.
 * g_anWidth_Bottom ties these together, since it stays empty from ShowQuestion until the next
 * layout.
 */
#include "boards/multiple_choice.h"

namespace quorvex {
namespace {

constexpr int kWidthPollPeriod = 25;

}  // namespace

QX_GQ_Game_MultipleChoice::QX_GQ_Game_MultipleChoice()
    : TileBoard({.CN = "QX_GQ_Game_MultipleChoice",
                 .style = TID::QX_GAME_MULTIPLE_CHOICE,
                 .simulationDelay = 2000,
                 .fakeFinished = {"ShowQuestions3", 10},
                 .startTimer = {"ShowQuestions3", 16},
                 .clickOperation = "AnswerClick"},
                1, BOTTOM_ELEMENT_COUNT) {
    UseSlots(Row::Top, 1);
    OnClick(Row::Bottom, [this](int option) { AnswerClick(option); });
}

void QX_GQ_Game_MultipleChoice::ShowQuestion(int n) {
    SetVisible(false);
    g_anWidth_Bottom.clear();
    g_nCount_MultipleChoice = reader_.GetCount_MultipleChoice(n);
    UseSlots(Row::Bottom, g_nCount_MultipleChoice);

    const bool questionOnTop = HoldsQuestions(Row::Top, n);
    // A question on top logs as 10, or 11 with fill-ins, and an answer on top as 14 or 15. The
    // options use the same id plus 2.
    const int topLogId = (questionOnTop ? 10 : 14) + (reader_.GetFITB(n) ? 1 : 0);
    const auto logDetails = [n](int id) {
        return "_" + std::to_string(id) + ", nQuestionNumber," + std::to_string(n);
    };

    SetLogDetails(logDetails(topLogId));
    LoadTile(Row::Top, 0, n, 0, /*showEquals=*/true);
    for (int option = 0; option < g_nCount_MultipleChoice; ++option) {
        SetLogDetails(logDetails(topLogId + 2) + (questionOnTop ? ", a," : ", a") +
                      std::to_string(option));
        LoadTile(Row::Bottom, option, n, option);
    }
}

void QX_GQ_Game_MultipleChoice::TilesSettled() {
    g_anWidth_Bottom = Widths(Row::Bottom, g_nCount_MultipleChoice);
    const BoardLayout layout =
        cQX_Position_Game_MC::Load(Tile(Row::Top, 0).Width(), g_anWidth_Bottom);
    UpdateScale(layout.scale);
    PlaceRow(Row::Top, layout.top);
    PlaceRow(Row::Bottom, layout.bottom);

    AfterLayout([this] {
        if (WarmingUp()) {
            ContinueWarmUp();
            return;
        }
        if (Present()) {
            PlayStartSound();
            g_oInterval.Start([this] { Interval(); }, kWidthPollPeriod);
        }
        ArmSimulation();
    });
}

void QX_GQ_Game_MultipleChoice::Interval() {
    // The reader accepts no question without options, so an empty list means that this question
    // has had no layout yet, and the poll must not lay out tiles that are still loading.
    if (!g_anWidth_Bottom.empty() &&
        g_anWidth_Bottom != Widths(Row::Bottom, g_nCount_MultipleChoice)) {
        TilesSettled();
    }
}

void QX_GQ_Game_MultipleChoice::AnswerClick(int option) {
    // The reader takes one character per question, which is enough for options 0 to 6.
    Answer(std::to_string(option));
}

void QX_GQ_Game_MultipleChoice::Stopped() {
    TileBoard::Stopped();
    g_oInterval.Stop();
}

}  // namespace quorvex
