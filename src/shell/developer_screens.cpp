/*
 * Holds the testing and debug screens, whose openers do nothing outside a developer build, and the
 * overlays used in testing. The two consoles share one path: MakeDeveloperOverlays connects each
 * to its overlay, AddToConsole writes to it if its setting is on, and HideConsole takes it away.
 */
#include "devtools/consoles.h"
#include "devtools/debug_screen.h"
#include "devtools/test_overlays.h"
#include "devtools/testing_menu.h"
#include "foundation/build.h"
#include "foundation/configuration.h"
#include "shell/qx.h"

namespace quorvex {
namespace {

constexpr int kConsoleRaisePeriod = 1000;

/// The live build reaches none of the developer screens.
bool DeveloperBuild() {
    return cBuild::Dev() || cBuild::Live_Dev();
}

}  // namespace

// The Debug row has Enter show its view straight after asking for the start, while the Testing row
// leaves that to others.
ScreenTable DeveloperScreens() {
    return {
        {Kind<QX_Testing>, W::QX_TESTING, V::QX_TESTING, "ssTesting", "Testing"},
        {Kind<Debug>, W::DEBUG, V::DEBUG, "ssDebug", "Debug", kNoBack,
         kKeepsView | kOpenerShowsView},
    };
}

void QX::ssTesting(bool bAutoStart, bool bTesting_GQ, bool bTesting_GQ_PlayFinished) {
    if (DeveloperBuild()) {
        OpenWith<QX_Testing>(W::QX_TESTING, bAutoStart, bTesting_GQ, bTesting_GQ_PlayFinished);
    }
}

void QX::ssTesting_GQ_Dev() {
    if (DeveloperBuild()) {
        // This enters the same window as ssTesting but calls another start method on the screen.
        // The cast is by reference, so a screen of another type throws inside Enter's Guard.
        Enter(W::QX_TESTING,
              [](Screen& screen) { dynamic_cast<QX_Testing&>(screen).Start_GQ_Dev(); });
    }
}

void QX::ssTesting_GQ_Specific() {
    if (DeveloperBuild()) {
        Enter(W::QX_TESTING,
              [](Screen& screen) { dynamic_cast<QX_Testing&>(screen).Start_GQ_Specific(); });
    }
}

void QX::ssDebug() {
    if (DeveloperBuild()) {
        Enter(W::DEBUG, [](Screen& screen) { dynamic_cast<Debug&>(screen).Start(); });
    }
}

void QX::TryAgainComms_Testing() {
    Tell<QX_Testing>(W::QX_TESTING, "TryAgainComms_Testing", &QX_Testing::TryAgainComms);
}

void QX::MakeDeveloperOverlays() {
    // AddToConsole uses the overlay pointer unchecked once the setting is on, so this has to run
    // before a console is written to.
    const auto use = [](Console& console, ConsoleOverlay* overlay) {
        console.overlay = overlay;
        console.add = [overlay](const std::string& sz) { overlay->Add(sz); };
    };
    use(g_oTMC, MakeOverlay<TMC>());
    use(g_oTMD, MakeOverlay<TMD>());
    g_oTMS_CWS = MakeOverlay<TMS_CWS>();
    g_oTMS_GQ_Testing = MakeOverlay<TMS_GQ_Testing>();
}

void QX::ssTMS_CWS() {
    ShowOverlay(*g_oTMS_CWS);
}

void QX::shTMO_CWS() {
    g_oTMS_CWS->sh();
}

void QX::ssTMS_GQ_Testing(const std::string& szDescription) {
    ShowOverlay(*g_oTMS_GQ_Testing, szDescription);
}

void QX::AddToConsole(Console& console, std::string_view key, const std::string& sz) {
    if (!cINI::MB(key)) {
        return;
    }
    // An overlay that is on no stage cannot be seen, so the text goes to a plain alert and is not
    // added to the console.
    if (console.overlay->GetStage() == nullptr) {
        ShowPlainAlert(sz);
        return;
    }
    console.add(sz);
    console.overlay->SetVisible(true);
    // Repeated raising brings the console back above whatever has been put over it since. It goes
    // on until HideConsole.
    console.raiser.Start([&console] { console.overlay->Raise(); }, kConsoleRaisePeriod);
}

void QX::HideConsole(Console& console) {
    // The timer stops first, so that it does not go on raising a console that was put away.
    console.raiser.Stop();
    console.overlay->sh();
}

void QX::tmcAdd(const std::string& sz) {
    AddToConsole(g_oTMC, INI::TMC, sz);
}

void QX::tmcHide() {
    HideConsole(g_oTMC);
}

void QX::tmdAdd(const std::string& sz) {
    AddToConsole(g_oTMD, INI::TMD, sz);
}

void QX::tmdHide() {
    HideConsole(g_oTMD);
}

}  // namespace quorvex
