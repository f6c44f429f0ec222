/*
 * Builds the full-screen alert as two hidden panels, one for start-up progress and one for text,
 * and puts at most one of them on show. Start() turns an alert id into a panel and its words, and
 * ShowPanel() fills the labels. The Internet error flag outlives a single call: once set, it holds
 * back weaker alerts until it is cleared. Try Again forgets the errors, waits on pause_ and then
 * runs Restart(), which calls Startup_Comms().
 */
#include "dialogs/alert.h"

#include "foundation/application.h"
#include "foundation/stopwatch.h"
#include "link/request_queue.h"
#include "link/server_address.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

constexpr int kPauseBeforeRestart = 1000;

/// These say less than the Internet Error, so they never replace it.
bool YieldsToInternetError(int nTMA) {
    return nTMA == TID::TMA_ERROR_GENERIC || nTMA == TID::TMA_RESTARTING ||
           nTMA == TID::TMA_STARTUP;
}

ui::Colour TextColour() {
    const int product = cServer::SID();
    return product == SID::QX || product == SID::JQ ? 0xBBBBBB : 0x222222;
}

// Gives an empty string when there is no code or the code is the blank one, so that SetLine()
// hides the label instead of showing a bare "Error Code: ".
std::string ErrorCodeLine() {
    const std::string code = cF::ErrorCode(true);
    return code.empty() || code == G::FATAL_ERROR_CODE_BLANK ? "" : "Error Code: " + code;
}

}  // namespace

TMA::TMA() : Modal("TMA") {
    Add(VB({.width = Full, .height = Full, .align = Centre, .verticalAlign = Middle},
           StartupPanel().Keep(startupPanel_).Hidden(), TextPanel().Keep(textPanel_).Hidden()));
}

Node<ui::Box> TMA::StartupPanel() {
    const ui::TextStyle style{.size = 100, .width = Full, .align = Centre, .shrinkToFit = true};
    return Framed(HB({.width = 1600, .verticalAlign = Middle, .gap = 20, .padding = 60},
                     Text("Connecting to our servers...", style),
                     Text("", {.size = 100}).Keep(tPercentageComplete)));
}

Node<ui::Box> TMA::TextPanel() {
    auto messages = VB();
    for (ui::Label*& message : messages_) {
        messages->Add(Text("", {.size = 140, .width = 3300, .align = Centre}).Keep(message));
    }
    // Darker than a window, on which the grey texts would look faint.
    const BoxStyle card{.align = Centre,
                        .gap = 50,
                        .padding = Insets(80, 70, 80, 110),
                        .background = 0x0C1630,
                        .border = ui::Border{12, palette::kWindow},
                        .radius = 60};
    return VB(card, Text_Title("", {.size = 260}).Keep(tTitle),
              Make<Canvas>(BoxStyle{
                  .width = 500, .height = 16, .background = palette::kAccent, .radius = 8}),
              Figures("", {.size = 125}).Keep(tErrorCode), std::move(messages),
              HB({.padding = Insets(0, 70, 0, 0)}, Button().Keep(bTryAgain).OnTap([this] {
                  ckTryAgain();
              })).Keep(buttonRow_));
}

void TMA::Start(int nTMA, int nArgument1) {
    Application& application = cApp::Get();
    // A restart still waiting after Try Again is dropped first, or it would later replace this
    // alert with the Restarting panel.
    pause_.CancelSingle();
    application.CWS_Hide();
    if (cError::Internet() && YieldsToInternetError(nTMA)) {
        return;
    }
    // Start-up has no entry in PanelOf(), so it must be handled before the lookup. Clearing the
    // percentage keeps the figure of an earlier start-up from showing.
    if (nTMA == TID::TMA_STARTUP) {
        SetLine(*tPercentageComplete, "");
        ShowOnly(startupPanel_);
        return;
    }

    // An unknown id is reported and leaves the panels as they were.
    const auto panel = PanelOf(nTMA);
    if (!panel) {
        cF::UN("TMA_TryAgain", "Start", 11, nTMA);
        return;
    }
    AlertText text = TextOf(*panel);
    // The maintenance text fills only lines[0], which leaves lines[1] free for the time. With -1
    // it stays empty and is hidden.
    if (panel == AlertPanel::Maintenance && nArgument1 != -1) {
        text.lines[1] = "(" + cTime::HoursMinutesSeconds(nArgument1) + ")";
    }
    ShowPanel(text);

    application.shTMO();
    if (g_bApplicationComplete) {
        application.ShowScreen_AM();
    }
    // From here on, a generic, restarting or start-up alert returns early in Start().
    if (panel == AlertPanel::InternetError) {
        cError::Internet_Set();
    }
}

void TMA::ShowPanel(const AlertText& text) {
    const auto set = [colour = TextColour()](ui::Label* label, const std::string& line) {
        SetLine(*label, line);
        label->SetColour(colour);
    };
    set(tTitle, text.title);
    set(tErrorCode, ErrorCodeLine());
    // Both arrays have four entries. A panel with two lines leaves the last two labels hidden.
    for (std::size_t line = 0; line < messages_.size(); ++line) {
        set(messages_.at(line), text.lines.at(line));
    }
    bTryAgain->Set(GID::BUTTON_TRY_AGAIN, 200);
    cVisible::Set(buttonRow_, text.tryAgain);
    ShowOnly(textPanel_);
}

void TMA::ShowPercentageComplete(const std::string& szPercentageComplete) {
    // "40%" is shown as "(40%)".
    SetLine(*tPercentageComplete, "(" + szPercentageComplete + ")");
}

// With nullptr neither panel matches, so both are hidden.
void TMA::ShowOnly(const ui::Box* panel) {
    for (ui::Box* each : {startupPanel_, textPanel_}) {
        cVisible::Set(each, each == panel);
    }
}

void TMA::ckTryAgain() {
    // The errors go before the pause, so that a fault during the pause is judged afresh and not
    // against an old Internet error.
    ForgetErrors();
    ShowOnly(nullptr);
    pause_.Single([this] { Restart(); }, kPauseBeforeRestart);
}

void TMA::Restart() {
    ShowPanel(TextOf(AlertPanel::Restarting));
    Guard("TMA_TryAgain", "cbInterval", 11, [] { cApp::Get().Startup_Comms(); });
}

void ForgetErrors() {
    cError::Application_Clear();
    cError::Internet_Clear();
    cTCP_Request::Reset();
    cF::ClearShown();
}

}  // namespace quorvex
