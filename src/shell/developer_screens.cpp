#include "foundation/configuration.h"
#include "shell/qx.h"
#include "shell/unbuilt.h"

namespace quorvex {
namespace {

constexpr int kConsoleRaisePeriod = 1000;

}  // namespace

ScreenTable DeveloperScreens() {
    return {
        {Kind<Unbuilt>, W::QX_TESTING, V::QX_TESTING, "ssTesting", "Testing"},
        {Kind<Unbuilt>, W::DEBUG, V::DEBUG, "ssDebug", "Debug", kNoBack,
         kKeepsView | kOpenerShowsView},
    };
}

void QX::ssTesting(bool bAutoStart, bool bTesting_GQ, bool bTesting_GQ_PlayFinished) {
    OpenWith<Unbuilt>(W::QX_TESTING, bAutoStart, bTesting_GQ, bTesting_GQ_PlayFinished);
}

void QX::ssTesting_GQ_Dev() {
    Enter(W::QX_TESTING, [](Screen& screen) { dynamic_cast<Unbuilt&>(screen).Start(); });
}

void QX::ssTesting_GQ_Specific() {
    Enter(W::QX_TESTING, [](Screen& screen) { dynamic_cast<Unbuilt&>(screen).Start(); });
}

void QX::TryAgainComms_Testing() {
    Tell<Unbuilt>(W::QX_TESTING, "TryAgainComms_Testing", &Unbuilt::Start<>);
}

void QX::MakeDeveloperOverlays() {
    const auto use = [](Console& console, auto* overlay) {
        console.overlay = overlay;
        console.add = [overlay](const std::string& sz) { overlay->Start(sz); };
    };
    use(g_oTMC, MakeOverlay<Unbuilt>());
    use(g_oTMD, MakeOverlay<Unbuilt>());
    g_oTMS_CWS = MakeOverlay<Unbuilt>();
    g_oTMS_GQ_Testing = MakeOverlay<Unbuilt>();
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
    if (console.overlay->GetStage() == nullptr) {
        ShowPlainAlert(sz);
        return;
    }
    console.add(sz);
    console.overlay->SetVisible(true);
    console.raiser.Start([&console] { console.overlay->Raise(); }, kConsoleRaisePeriod);
}

void QX::HideConsole(Console& console) {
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
