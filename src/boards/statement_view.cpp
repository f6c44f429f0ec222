#include "boards/statement_view.h"

#include <algorithm>
#include <cmath>

#include "foundation/after_layout.h"
#include "tiles/operator_cell.h"

namespace quorvex {

double ScaleToFitScreen(const ui::Component& component) {
    constexpr double kRoom = DIM::APP_WIDTH - 100;
    return kRoom / std::max(kRoom, component.Width() / component.Scale());
}

QX_GQ_TrueOrFalse::QX_GQ_TrueOrFalse() {
    Add(HB({.verticalAlign = Middle, .gap = 60, .padding = 40},
           Make<QX_GQ_Element>().Keep(QX_GQ_Element_Left),
           Plate({.padding = Insets(70, 0)}, Make<Operand>().Keep(operand_)),
           Make<QX_GQ_Element>().Keep(QX_GQ_Element_Right))
            .Keep(hQX_GQ_Element));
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
    load_.End();
    cUC::Double_SingleCB(*this, load_.Bind([this] {
        // In steps, as on the other boards: every new size has its digits drawn afresh.
        constexpr double kSteps = 20;
        const double steps = std::floor(ScaleToFitScreen(*hQX_GQ_Element) * kSteps);
        hQX_GQ_Element->SetScale(std::max(steps, 1.0) / kSteps);
    }));
}

}  // namespace quorvex
