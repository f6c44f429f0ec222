/*
 * Runs a board with one statement above two verdict tiles. Showing a question loads the statement
 * and both tiles, then waits for layout before it either continues the warm-up or presents the
 * question. A tap and the simulation end in the same answer call, which sends "1" for true and "0"
 * for false.
 */
#include "boards/true_or_false.h"

namespace quorvex {

QX_GQ_Game_TrueOrFalse::QX_GQ_Game_TrueOrFalse()
    : Board({.CN = "QX_GQ_Game_TrueOrFalse",
             .style = TID::QX_GAME_TRUE_OR_FALSE,
             .simulationDelay = 1000,
             .fakeFinished = {"ShowQuestion2", 10},
             .startTimer = {"ShowQuestion2", 16},
             .clickOperation = "AnswerClick"}) {
    Add(VB({.width = Full, .height = Full, .align = Centre, .verticalAlign = Middle},
           SpacerDown(40), Make<QX_GQ_TrueOrFalse>().Keep(statement_), SpacerDown(40),
           HB(Make<QX_GQ_Element>().Keep(QX_GQ_Element_True), SpacerAcross(60),
              Make<QX_GQ_Element>().Keep(QX_GQ_Element_False))
               .Scaled(0.8)));

    statement_->KeepLayoutsUntilDropped();
    // This loop has to follow the `Add` above, which fills the pointers that `Tile` dereferences.
    for (const bool verdict : {true, false}) {
        Tile(verdict).SetBackgroundType_BottomElement();
        Tile(verdict).OnTap([this, verdict] {
            // A tap that fails this check is dropped without an answer.
            if (TapSawQuestion()) {
                AnswerClick(verdict);
            }
        });
    }
}

void QX_GQ_Game_TrueOrFalse::NewGame() {
    statement_->DropLayouts();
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
        // A warm-up pass only needs the layouts built, so it neither presents the question nor
        // arms a simulated answer.
        if (WarmingUp()) {
            ContinueWarmUp();
        } else {
            Present();
            ArmSimulation();
        }
    });
}

}  // namespace quorvex
