#include "boards/true_or_false.h"

namespace quorvex {

QX_GQ_Game_TrueOrFalse::QX_GQ_Game_TrueOrFalse()
    : Board({.CN = "QX_GQ_Game_TrueOrFalse",
             .style = TID::QX_GAME_TRUE_OR_FALSE,
             .simulationDelay = 1000,
             .fakeFinished = {"ShowQuestion2", 10},
             .startTimer = {"ShowQuestion2", 16},
             .clickOperation = "AnswerClick"}) {
    // The statement's row keeps its height when a long one is shrunk, so the two tiles never move.
    constexpr double kStatementHeight = G::QX_GQ_ELEMENT_HEIGHT_COMPLETE + 80;
    Add(VB({.width = Full, .height = Full, .align = Centre, .verticalAlign = Middle, .gap = 100},
           HB({.height = kStatementHeight, .verticalAlign = Middle},
              Make<QX_GQ_TrueOrFalse>().Keep(statement_)),
           HB({.gap = 60},  //
              Make<QX_GQ_Element>().Keep(QX_GQ_Element_True),
              Make<QX_GQ_Element>().Keep(QX_GQ_Element_False))
               .Scaled(0.8)));

    for (const bool verdict : {true, false}) {
        Tile(verdict).SetBackgroundType_BottomElement();
        Tile(verdict).OnTap([this, verdict] { AnswerClick(verdict); });
    }
}

void QX_GQ_Game_TrueOrFalse::ShowQuestion(int n) {
    statement_->LoadQuestion_Operand(reader_.GetQuestion_Operand(n));
    SetLogDetails("_10, nQuestionNumber," + std::to_string(n));
    statement_->LoadQuestion(reader_.GetQuestion(n));
    SetLogDetails("_11, nQuestionNumber," + std::to_string(n));
    statement_->LoadAnswer(reader_.GetAnswer(n));
    Tile(true).SetTrueOrFalse(1);
    Tile(false).SetTrueOrFalse(0);

    AfterLayout([this] {
        if (WarmingUp()) {
            ContinueWarmUp();
        } else {
            Present();
            ArmSimulation();
        }
    });
}

}  // namespace quorvex
