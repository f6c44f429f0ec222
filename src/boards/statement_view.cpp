/*
 * Shows a statement as a question tile, an operator and an answer tile in one row, and shrinks
 * that row to the screen's width. Each loader passes its part on and then restarts the same
 * deferred fit, so a series of loads ends in one measurement of the complete row.
 */
#include "boards/statement_view.h"

#include <algorithm>
#include <cmath>

#include "foundation/after_layout.h"
#include "tiles/operator_cell.h"

namespace quorvex {

double ScaleToFitScreen(const ui::Component& component) {
    constexpr double kRoom = DIM::APP_WIDTH - 100;
    // Dividing by the current scale gives the unscaled width, so a scale left by an earlier fit
    // does not matter, but it must not be zero. The maximum caps the result at 1, also for an
    // empty component. With room for 1000, a width of 2000 gives 0.5.
    return kRoom / std::max(kRoom, component.Width() / component.Scale());
}

QX_GQ_TrueOrFalse::QX_GQ_TrueOrFalse() {
    // The row keeps its height when a long statement is shrunk, so nothing under it moves.
    Add(VB(
        SpacerDown(40),
        HB({.height = G::QX_GQ_ELEMENT_HEIGHT_COMPLETE, .verticalAlign = Middle},
           HB({.verticalAlign = Middle},  //
              SpacerAcross(40), Make<QX_GQ_Element>().Keep(QX_GQ_Element_Left), SpacerAcross(60),
              Plate(Make<Operand>().Keep(operand_)),  //
              SpacerAcross(60), Make<QX_GQ_Element>().Keep(QX_GQ_Element_Right), SpacerAcross(40))
               .Keep(hQX_GQ_Element)),
        SpacerDown(40)));
}

void QX_GQ_TrueOrFalse::KeepLayoutsUntilDropped() {
    QX_GQ_Element_Left->KeepLayoutsUntilDropped();
    QX_GQ_Element_Right->KeepLayoutsUntilDropped();
}

void QX_GQ_TrueOrFalse::DropLayouts() {
    QX_GQ_Element_Left->DropLayouts();
    QX_GQ_Element_Right->DropLayouts();
}

void QX_GQ_TrueOrFalse::LoadQuestion_Operand(int nTID_Operand) {
    operand_->Load(nTID_Operand);
    FitWhenSettled();
}

void QX_GQ_TrueOrFalse::LoadQuestion(const sQX_GQ_Element_Question* question) {
    QX_GQ_Element_Left->LoadQuestion(question);
    FitWhenSettled();
}

void QX_GQ_TrueOrFalse::LoadAnswer(const sQX_GQ_Element_Answer* answer) {
    QX_GQ_Element_Right->LoadAnswer(answer);
    FitWhenSettled();
}

void QX_GQ_TrueOrFalse::FitWhenSettled() {
    // Ends the wait that an earlier loader started, so only the latest one measures.
    load_.End();
    cUC::Double_SingleCB(*this, load_.Bind([this] {
        // In steps, as on the other boards: every new size has its digits drawn afresh.
        constexpr double kSteps = 20;
        // Rounding down keeps the row within the room: 0.83 becomes 16 steps, so 0.8. The minimum
        // of one step, 0.05, keeps the scale above zero, by which the next fit divides.
        const double steps = std::floor(ScaleToFitScreen(*hQX_GQ_Element) * kSteps);
        hQX_GQ_Element->SetScale(std::max(steps, 1.0) / kSteps);
    }));
}

}  // namespace quorvex
