#pragma once

#include "foundation/fault.h"
#include "foundation/lifetime.h"
#include "game/element.h"
#include "ui/containers.h"

namespace quorvex {

class QX_Answer;
class QX_Question;

/// The tile that shows a question, an answer, both joined by "=", or "True" or "False", on every
/// board and in the review. What cannot be drawn is shown as "Error!".
///
/// Every load ends in one settle: once the tile's size is final it takes its row's colour and
/// calls its owner back. It keeps no record it is given, and takes no input itself.
class QX_GQ_Element : public ui::Canvas {
public:
    using Question = sQX_GQ_Element_Question;
    using Answer = sQX_GQ_Element_Answer;

    QX_GQ_Element();

    /// Sets the callback for each settle.
    void Setup(Callback cbUC);
    /// Drops the settles still to come, which belong to a game or a page that is over.
    void CancelSettles();

    // Any record may be null.
    void LoadQuestion(const Question* question, bool showEquals = false);
    void LoadAnswer(const Answer* answer);
    void LoadAll(const Question* question = nullptr, const Answer* answer = nullptr,
                 bool showEquals = false);
    /// For the review: always with "=", and with the fill-in answer's digit in the first blank.
    void LoadAll_GQ_Correct_Standard(const Question* question, const Answer* answer,
                                     const Answer* fillIn);
    /// Shows "True" for 1 and "False" for anything else.
    void SetTrueOrFalse(int n);
    /// Shows nothing, and gives up the layouts that its sides keep for the types they showed.
    void DropLayouts();
    /// From now on its sides keep every layout that they build, until `DropLayouts` drops them.
    void KeepLayoutsUntilDropped();

    void SetSelected();
    void ClearSelected();
    // The colour follows at the next settle or `ClearSelected`.
    void SetBackgroundType_TopElement();
    void SetBackgroundType_BottomElement();

    /// Transparent until the first settle or selection.
    ui::Colour TileColour() const { return hQX_GQ_Element->Background(); }

private:
    void Load(const Question* question, const Answer* answer, const Answer* fillIn,
              bool showEquals);
    void UC_Start();
    void UC();

    ui::Box* hQX_GQ_Element = nullptr;
    ui::Box* hQuestionAnswer = nullptr;
    QX_Question* question_ = nullptr;
    ui::Component* hEqualsSign = nullptr;
    ui::Component* hAnswer = nullptr;
    ui::Component* spacerAnswerLeft = nullptr;
    QX_Answer* answer_ = nullptr;
    ui::Component* spacerAnswerRight = nullptr;
    ui::Component* hError = nullptr;

    bool g_bTopElement = true;
    Callback g_UC;
    Lifetime settles_;
};

}  // namespace quorvex
