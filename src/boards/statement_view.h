#pragma once

#include "foundation/lifetime.h"
#include "screen/controls.h"
#include "tiles/tile.h"

namespace quorvex {

class Operand;

/// The largest scale, up to 1, at which a component that has been laid out stays on the screen.
double ScaleToFitScreen(const ui::Component& component);

/// A statement that is true or false: a question, an operator and an answer.
class QX_GQ_TrueOrFalse : public Canvas {
public:
    QX_GQ_TrueOrFalse();

    /// Its tiles keep every layout that they build until `DropLayouts`, as a board's tiles do.
    void KeepLayoutsUntilDropped();
    /// Shows nothing, and gives up the layouts that its tiles keep.
    void DropLayouts();

    // In any order. A record may be null.
    void LoadQuestion_Operand(int nTID_Operand);
    void LoadQuestion(const sQX_GQ_Element_Question* question);
    void LoadAnswer(const sQX_GQ_Element_Answer* answer);

private:
    void FitWhenSettled();

    ui::Box* hQX_GQ_Element = nullptr;
    QX_GQ_Element* QX_GQ_Element_Left = nullptr;
    Operand* operand_ = nullptr;
    QX_GQ_Element* QX_GQ_Element_Right = nullptr;
    Lifetime load_;
};

}  // namespace quorvex
