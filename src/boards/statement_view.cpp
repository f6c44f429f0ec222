#include "boards/statement_view.h"

#include <algorithm>

#include "foundation/after_layout.h"
#include "tiles/operator_cell.h"

namespace quorvex {

void ShrinkToScreen(std::initializer_list<ui::Component*> components) {
    constexpr double kRoom = DIM::APP_WIDTH - 100;
    double widest = kRoom;
    for (const ui::Component* component : components) {
        widest = std::max(widest, component->Width() / component->Scale());
    }
    for (ui::Component* component : components) {
        component->SetScale(kRoom / widest);
    }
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
    cUC::Double_SingleCB(*this, load_.Bind([this] { ShrinkToScreen({hQX_GQ_Element}); }));
}

}  // namespace quorvex
