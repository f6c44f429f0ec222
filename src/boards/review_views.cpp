/*
 * Builds the views of an answer review and switches between them. The outer view holds both from
 * the start, hidden, and each of its loaders hides one, shows the other and hands it the records.
 * The equation view stays invisible after a load until layout has run, then gives its two tiles a
 * common scale and appears. The statement view only passes its records on, as the statement
 * component does its own fitting.
 */
#include "boards/review_views.h"

#include <algorithm>

#include "foundation/after_layout.h"
#include "game/game_records.h"

namespace quorvex {
namespace {

constexpr ui::Colour kHeadingColour{0x444444};
constexpr ui::Colour kWrongColour{0xCC0000};

Node<ui::Label> Heading(const std::string& text) {
    return Text(text, {.size = 160, .colour = kHeadingColour});
}

/// It keeps its height when the tile is shrunk, so the pager stays under the player's finger.
Node<ui::Box> Headed(Node<ui::Label> heading, QX_GQ_Element*& tile) {
    return VB({.align = Centre, .gap = 16}, Plate({.padding = Insets(70, -12)}, std::move(heading)),
              VB({.height = G::QX_GQ_ELEMENT_HEIGHT_COMPLETE}, Make<QX_GQ_Element>().Keep(tile)));
}

Node<ui::Box> Verdict(const std::string& heading, double width, QX_GQ_Element*& tile) {
    return VB({.width = width, .align = Centre, .gap = 30},
              Text(heading, {.size = 120, .colour = 0x00FFFF}),  //
              Make<QX_GQ_Element>().Keep(tile));
}

}  // namespace

QX_GQ_Correct_Standard::QX_GQ_Correct_Standard() {
    Add(VB({.align = Centre, .gap = 40},  //
           Headed(Heading("Correct"), QX_GQ_Element_Correct),
           Headed(Heading("You").Keep(tYou), QX_GQ_Element_User)));
}

void QX_GQ_Correct_Standard::Load(const ReviewRecords& correct, const ReviewRecords& user) {
    // An earlier load may still wait for layout. Its callback must not scale and show the view
    // while the new records are being laid out.
    Stop();
    SetVisible(false);
    QX_GQ_Element_Correct->LoadAll_GQ_Correct_Standard(correct.question, correct.answer,
                                                       correct.fillIn);
    QX_GQ_Element_User->LoadAll_GQ_Correct_Standard(user.question, user.answer, user.fillIn);
    // The flag is read once, here, so it has to be set for this question before the call.
    tYou->SetColour(cGameCorrect::CorrectFlag_Get() ? kHeadingColour : kWrongColour);

    cUC::Double_SingleCB(*this, page_.Bind([this] {
        // Both tiles take the smaller scale, so the two equations stay comparable in size. If one
        // fits at 1 and the other only at 0.8, both are shown at 0.8.
        const double scale = std::min(ScaleToFitScreen(*QX_GQ_Element_Correct),
                                      ScaleToFitScreen(*QX_GQ_Element_User));
        QX_GQ_Element_Correct->SetScale(scale);
        QX_GQ_Element_User->SetScale(scale);
        SetVisible(true);
    }));
}

QX_GQ_Correct_TrueOrFalse::QX_GQ_Correct_TrueOrFalse() {
    // The two columns and the spacer between them add up to 1120 + 80 + 1000 = 2200, which the
    // scale of 0.7 brings down to 1540.
    Add(VB({.align = Centre},  //
           Make<QX_GQ_TrueOrFalse>().Keep(statement_), SpacerDown(60),
           HB({.verticalAlign = Middle}, Verdict("Correct answer:", 1120, QX_GQ_Element_Correct),
              SpacerAcross(80), Verdict("Your answer:", 1000, QX_GQ_Element_User))
               .Scaled(0.7)));
}

void QX_GQ_Correct_TrueOrFalse::Load(const ReviewedStatement& statement) {
    statement_->LoadQuestion(statement.question);
    statement_->LoadAnswer(statement.answer);
    statement_->LoadQuestion_Operand(statement.operatorCode);
    QX_GQ_Element_Correct->LoadAnswer(statement.correct);
    QX_GQ_Element_User->LoadAnswer(statement.user);
}

QX_GQ_Correct::QX_GQ_Correct() {
    Add(Make<QX_GQ_Correct_Standard>().Keep(standard_).Hidden(),
        Make<QX_GQ_Correct_TrueOrFalse>().Keep(trueOrFalse_).Hidden());
}

void QX_GQ_Correct::Load_Standard(const ReviewRecords& correct, const ReviewRecords& user) {
    // A fit of the statement that is still waiting needs no stop here: it only sets a scale and
    // leaves visibility alone.
    cVisible::Hide(trueOrFalse_);
    cVisible::Show(standard_);
    standard_->Load(correct, user);
}

void QX_GQ_Correct::Load_TrueOrFalse(const ReviewedStatement& statement) {
    // Without this, a standard load that still waits for layout would make its view visible again
    // while the statement is shown.
    standard_->Stop();
    cVisible::Hide(standard_);
    cVisible::Show(trueOrFalse_);
    trueOrFalse_->Load(statement);
}

}  // namespace quorvex
