/*
 * Puts a question side, an equals sign and an answer side in one framed row, with an error text
 * that takes the row's place when a side cannot be drawn. The public loads all lead to the private
 * `Load`, which sets what is visible, fills the sides and starts a settle. The settle waits for
 * the layout, then paints the row colour and calls the owner. Selection only changes the
 * background, so the next settle paints over it.
 */
#include "tiles/tile.h"

#include <utility>

#include "foundation/after_layout.h"
#include "screen/controls.h"
#include "screen/layout_aids.h"
#include "tiles/element_views.h"
#include "tiles/operator_cell.h"

namespace quorvex {
namespace {

constexpr ui::Colour kTopRowColour{0x8EA8D8};
constexpr ui::Colour kBottomRowColour{0xD0B2D5};
constexpr ui::Colour kSelectedColour{0xF6EE75};

// The height is the one that the boards reckon with, and has room for a fraction.
constexpr BoxStyle kTileStyle{.height = G::QX_GQ_ELEMENT_HEIGHT_COMPLETE,
                              .align = Centre,
                              .verticalAlign = Middle,
                              .padding = Insets(24, 0),
                              .border = ui::Border{},
                              .radius = 25};

/// Keeps the tile of a single digit easy to hit.
constexpr double kLeastContentWidth = 400;

}  // namespace

// The row and the error text both start hidden, so a new tile is blank until its first load.
QX_GQ_Element::QX_GQ_Element() {
    Add(VB(kTileStyle,  //
           Spacer(kLeastContentWidth, 16),
           HB({.verticalAlign = Middle},  //
              SpacerAcross(40),           //
              Make<QX_Question>().Keep(question_),
              HB(SpacerAcross(-20), EqualsSign(), SpacerAcross(-20)).Keep(hEqualsSign),
              HB(SpacerAcross(-20).Keep(spacerAnswerLeft),  //
                 Make<QX_Answer>().Keep(answer_),           //
                 SpacerAcross(20).Keep(spacerAnswerRight))
                  .Keep(hAnswer),
              SpacerAcross(40))
               .Keep(hQuestionAnswer)
               .Hidden(),
           HB(SpacerAcross(40), Text("Error!", {.size = 172, .colour = 0xFF0000}), SpacerAcross(40))
               .Keep(hError)
               .Hidden(),
           SpacerDown(16))
            .Keep(hQX_GQ_Element));
}

void QX_GQ_Element::Setup(Callback cbUC) {
    g_UC = std::move(cbUC);
}

void QX_GQ_Element::CancelSettles() {
    settles_.End();
}

void QX_GQ_Element::LoadQuestion(const Question* question, bool showEquals) {
    LoadAll(question, nullptr, showEquals);
}

void QX_GQ_Element::LoadAnswer(const Answer* answer) {
    LoadAll(nullptr, answer);
}

void QX_GQ_Element::LoadAll(const Question* question, const Answer* answer, bool showEquals) {
    // The outer spacers of the answer are wanted only when it stands alone. Beside a question the
    // equals sign already brings its own spacing.
    for (ui::Component* spacer : {spacerAnswerLeft, spacerAnswerRight}) {
        cVisible::Set(spacer, question == nullptr && answer != nullptr);
    }
    // A question and an answer together get the "=" whatever `showEquals` says. The flag matters
    // when one of them is missing, as for a question that still awaits its answer.
    Load(question, answer, nullptr, showEquals || (question != nullptr && answer != nullptr));
}

void QX_GQ_Element::LoadAll_GQ_Correct_Standard(const Question* question, const Answer* answer,
                                                const Answer* fillIn) {
    Load(question, answer, fillIn, true);
}

// The word goes through a normal answer load, so it settles and calls the owner like the others.
// The record can be local because nothing reads it after the load.
void QX_GQ_Element::SetTrueOrFalse(int n) {
    Answer word;
    word.Create_TrueOrFalse(n == 1 ? 1 : 0);
    LoadAnswer(&word);
}

void QX_GQ_Element::SetSelected() {
    hQX_GQ_Element->SetStyle({.background = kSelectedColour});
}

void QX_GQ_Element::ClearSelected() {
    hQX_GQ_Element->SetStyle({.background = g_bTopElement ? kTopRowColour : kBottomRowColour});
}

void QX_GQ_Element::SetBackgroundType_TopElement() {
    g_bTopElement = true;
}

void QX_GQ_Element::SetBackgroundType_BottomElement() {
    g_bTopElement = false;
}

void QX_GQ_Element::Load(const Question* question, const Answer* answer, const Answer* fillIn,
                         bool showEquals) {
    cVisible::Set(question_, question != nullptr);
    cVisible::Set(hEqualsSign, showEquals);
    cVisible::Set(hAnswer, answer != nullptr);
    // The answer side is loaded even with a null answer, which clears what it showed before. If
    // the question fails, the answer is skipped, which does not show because the whole row is
    // hidden.
    const bool failed = (question != nullptr && question_->Load(*question, fillIn)) ||
                        answer_->Load(answer, fillIn);
    cVisible::Set(hQuestionAnswer, !failed);
    cVisible::Set(hError, failed);
    // A failed load settles too, so an owner that waits for the callback still gets it.
    UC_Start();
}

// Hides the parts one by one and starts no settle, so the owner is not called. The next load sets
// the visibility of each part again.
void QX_GQ_Element::DropLayouts() {
    for (ui::Component* part :
         {static_cast<ui::Component*>(question_), hEqualsSign, hAnswer, hError}) {
        cVisible::Hide(part);
    }
    question_->DropLayouts();
    answer_->DropLayouts();
}

void QX_GQ_Element::KeepLayoutsUntilDropped() {
    question_->KeepLayoutsUntilDropped();
    answer_->KeepLayoutsUntilDropped();
}

void QX_GQ_Element::UC_Start() {
    // Binding the callback to `settles_` is what lets `CancelSettles` drop it while it is still
    // waiting.
    cUC::Double_SingleCB(*this, settles_.Bind([this] { UC(); }));
}

void QX_GQ_Element::UC() {
    // The row colour comes before the callback, so an owner that selects the tile in its callback
    // has the last word.
    ClearSelected();
    // The callback runs from a copy, so it may call `Setup` and replace the stored one while it is
    // still running.
    if (const Callback owner = g_UC) {
        owner();
    }
}

}  // namespace quorvex
