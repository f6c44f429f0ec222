/*
 * Shows the page with one button for single play and one for multiplayer, each opening its picker.
 * `Start` selects the view, adds and starts each button group, and shows the page once it is laid
 * out.
 */
#include "home/start.h"

#include "foundation/application.h"

namespace quorvex {
namespace {

void ckStart_Single() {
    cApp::Get().Open(W::QX_START_SINGLE);
}

void ckStart_Multi() {
    cApp::Get().Open(W::QX_START_MULTI);
}

}  // namespace

QX_Start::QX_Start() : Screen("QX_Start") {
    Add(TBC({.gap = 70},  //
            Make<Buttons>().Keep(Buttons1), Make<Buttons>().Keep(Buttons2)));
}

void QX_Start::Start() {
    cApp::Get().ShowView(V::QX_START);
    Buttons1->Add(GID::BUTTON_PLAYER_SINGLE, ckStart_Single);
    Buttons1->Start(70, 450);
    Buttons2->Add(GID::BUTTON_PLAYER_MULTI, ckStart_Multi);
    Buttons2->Start(70, 450);
    ShowWhenLaidOut();
}

}  // namespace quorvex
