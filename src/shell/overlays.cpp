/*
 * Creates the overlays that lie above the screens and gives the rest of the program methods to
 * show and hide them. They fall into three groups: the full-screen alert, which clears the other
 * overlays away; the request overlay, banners and message boxes, which are raised over what is
 * there; and the dialogs, which get their content from confirmations.
 */
#include "dialogs/alert.h"
#include "dialogs/banners.h"
#include "dialogs/confirmations.h"
#include "dialogs/message_box.h"
#include "dialogs/request_overlay.h"
#include "foundation/trace.h"
#include "link/request_queue.h"
#include "protocol/type_ids.h"
#include "shell/qx.h"
#include "ui/stage.h"

namespace quorvex {

// The methods below use these pointers without a check, so this has to run before them.
void QX::MakeOverlays() {
    g_oTMA_Comms = MakeOverlay<TMA_Comms>();
    MakeDeveloperOverlays();
    g_oTMO = MakeOverlay<TMO>();
    g_oTMS_Level_Reset = MakeOverlay<Dialog>("TMS_Level_Reset");
    g_oTMS_Match_Copy = MakeOverlay<Dialog>("TMS_Match_Copy");
    g_oTMS_Match_Incorrect = MakeOverlay<Dialog>("TMS_Match_Incorrect");
    g_oTMS_Match_Join = MakeOverlay<Dialog>("TMS_Match_Join");
    g_oTMS_Matches_RemoveAll = MakeOverlay<Dialog>("TMS_Matches_RemoveAll");
    g_oTMS_TrainingReset = MakeOverlay<Dialog>("TMS_TrainingReset");
    g_oMM_Stage1 = MakeOverlay<MM_Stage1>();
    g_oCWS = MakeOverlay<CWS>();
    g_oTMA = MakeOverlay<TMA>();
}

void QX::ShowOnTop(Screen& overlay) {
    overlay.Raise();
    overlay.SetVisible(true);
}

// The full-screen alert

void QX::ShowAlert(int nTMA, int nArgument1) {
    // Of the layer's overlays only the alert is left visible, so no dialog stays open around it.
    for (ui::Component* overlay : overlayLayer_.Children()) {
        overlay->SetVisible(overlay == g_oTMA);
    }
    ShowOverlay(*g_oTMA, nTMA, nArgument1);
}

void QX::tmaError(int nTMA) {
    cV::HideAll();
    // These two refuse one request, and say nothing against those that wait behind it.
    if (nTMA != TID::TMA_ERROR_CD && nTMA != TID::TMA_ERROR_STARTED) {
        cTCP_Request::Reset();
    }
    cDebug::ClearNoErrorError();
    ShowAlert(nTMA);
}

void QX::tmaStartup() {
    // Unlike tmaError, this leaves the views and the waiting requests alone.
    cDebug::ClearNoErrorError();
    ShowAlert(TID::TMA_STARTUP);
}

void QX::TMA_PercentageComplete(const std::string& szPercentageComplete) {
    g_oTMA->ShowPercentageComplete(szPercentageComplete);
}

void QX::tmaMM_Stage2(int nSecondsRemaining) {
    // This stage uses the full-screen alert, with the seconds as its argument, whereas stage 1 has
    // an overlay of its own.
    ShowAlert(TID::TMA_MM_STAGE_2, nSecondsRemaining);
}

void QX::shTMA() {
    g_oTMA->sh();
}

void QX::ShowScreen_AM() {
    // The view is shown directly through cV, not through ShowScreen, so the title bar keeps its
    // text and only an Internet error prevents it.
    if (!cError::Internet()) {
        cV::Show(V::AM);
    }
}

// The request overlay, the banners and the message boxes

void QX::tmaComms_Invisible() {
    // The state is set before the overlay is shown, so it does not appear in its former state.
    g_oTMA_Comms->SetState(TMA_Comms::State::Invisible);
    ShowOnTop(*g_oTMA_Comms);
}

void QX::tmaComms_Communicating() {
    g_oTMA_Comms->SetState(TMA_Comms::State::Communicating);
    ShowOnTop(*g_oTMA_Comms);
}

void QX::tmaComms_Clear() {
    g_oTMA_Comms->sh();
}

void QX::CWS_Start() {
    ShowOnTop(*g_oCWS);
}

void QX::CWS_Hide() {
    g_oCWS->sh();
}

void QX::ssMM_Stage1(int nSecondsRemaining) {
    ShowOverlay(*g_oMM_Stage1, nSecondsRemaining);
}

void QX::shMM_Stage1() {
    g_oMM_Stage1->sh();
}

void QX::ssTMO(Message message) {
    // The message is taken by value and moved on, so the caller's copy need not outlive the call.
    ShowOverlay(*g_oTMO, std::move(message));
}

void QX::shTMO() {
    g_oTMO->sh();
}

void QX::ShowPlainAlert(const std::string& sz) {
    // This needs no overlay, which is why AddToConsole can fall back on it.
    stage_.ShowAlertBox(sz);
}

// Dialogs

void QX::ssTMS_Level_Reset(Callback cbReset) {
    if (!g_cbLevel_Reset) {
        g_cbLevel_Reset = std::move(cbReset);
    }
    ShowOverlay(*g_oTMS_Level_Reset, confirmations::TMS_Level_Reset(g_cbLevel_Reset));
}

void QX::ssTMS_TrainingReset(bool bAll, Callback cbReset) {
    // The dialogs share the one Dialog type and differ in what confirmations builds for them. The
    // callback moves into that content and so lives on after this call.
    ShowOverlay(*g_oTMS_TrainingReset, confirmations::TMS_TrainingReset(bAll, std::move(cbReset)));
}

void QX::ssTMS_Match_Copy(Callback cbYes) {
    ShowOverlay(*g_oTMS_Match_Copy, confirmations::TMS_Match_Copy(std::move(cbYes)));
}

void QX::ssTMS_Matches_RemoveAll(Callback ckTMS_RemoveAll) {
    ShowOverlay(*g_oTMS_Matches_RemoveAll,
                confirmations::TMS_Matches_RemoveAll(std::move(ckTMS_RemoveAll)));
}

void QX::shTMS_Matches_RemoveAll() {
    g_oTMS_Matches_RemoveAll->sh();
}

void QX::ssTMS_Match_Join(const std::string& szMatch, const std::string& szDescription,
                          MatchCallback cbTMS_Join, MatchCallback cbTMS_Ignore) {
    // The Join dialog takes two callbacks, one for joining and one for ignoring the match, so both
    // answers can reach the caller.
    ShowOverlay(*g_oTMS_Match_Join,
                confirmations::TMS_Match_Join(szMatch, szDescription, cbTMS_Join, cbTMS_Ignore));
}

void QX::shTMS_Matches_AutoJoin() {
    // Despite the different name, this acts on the overlay that ssTMS_Match_Join shows.
    g_oTMS_Match_Join->sh();
}

void QX::ssTMS_Match_Incorrect(const std::string& szCorrect_App,
                               const std::string& szCorrect_Section) {
    // This dialog only informs: it takes the right app and section as text, and no callback.
    ShowOverlay(*g_oTMS_Match_Incorrect,
                confirmations::TMS_Match_Incorrect(szCorrect_App, szCorrect_Section));
}

}  // namespace quorvex
