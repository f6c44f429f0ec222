/*
 * Takes a screen through its life: created, started, shown once it is laid out, and left.
 * Callbacks are bound to `opening_` or `layoutWait_`, and ending one of these drops what is bound
 * to it. Showing depends on counted layout passes: `UCD` resets the count, and `UCDF` is true on
 * the second.
 */
#include "screen/screen.h"

#include <utility>

#include "foundation/after_layout.h"

namespace quorvex {
namespace {

bool CountPass(int& counter, const std::string& name, std::string_view CN, std::string_view F) {
    if (++counter > 2) {
        cF::Error(CN, F, 10, name + " > 2, possible logic error (" + std::to_string(counter) + ")");
    }
    return counter == 2;
}

}  // namespace

void ScreenPart::HideScreen() {
    g_bHideScreen = true;
    EndOpening();
    try {
        Hiding();
    } catch (...) {  // NOLINT(bugprone-empty-catch)
        // Not reported: a report hides every window, which would come straight back here.
    }
}

void ScreenPart::EndOpening() {
    opening_.End();
    layoutWait_.End();
}

void ScreenPart::sv() {
    if (!cError::Any()) {
        SetVisible(true);
    }
}

bool ScreenPart::Started() {
    return std::exchange(g_bStarted, true);
}

bool ScreenPart::UC_Double(std::string_view szCN) {
    return CountPass(g_nUC, "g_nUC", szCN, "UC_Double");
}

void ScreenPart::UCD(Callback cbUC) {
    g_nUCD = 0;
    // Ended before the new callback is bound, so an earlier wait cannot add to the count that was
    // just reset.
    layoutWait_.End();
    cUC::Double(*this, layoutWait_.Bind(std::move(cbUC)));
}

bool ScreenPart::UCDF() {
    return CountPass(g_nUCD, "g_nUCD", CN, "UCDF");
}

void ScreenPart::ShowWhenLaidOut() {
    UCD([this] {
        if (UCDF()) {
            sv();
        }
    });
}

void Screen::StartWhenCreated(Callback start) {
    if (!g_bCC) {
        pendingStart_ = std::move(start);
        return;
    }
    EndOpening();
    start();
}

void Screen::CC() {
    g_bCC = true;
    if (pendingStart_) {
        // Taken out as it is run, so a later `CC` does not run it again.
        Guard(CN, "CC", 10, std::exchange(pendingStart_, {}));
    }
}

}  // namespace quorvex
