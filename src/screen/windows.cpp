/*
 * Keeps the tables of windows and decides by view which of them are visible. `cW::Add` enters a
 * screen in two tables: `g_ac`, from which `cW::Get` attaches it to the container on first use,
 * and `g_acAll`, which the views go through. `cV::Show` hides what the new view does not list,
 * shows what it does, and then applies the view's hide rules and the show-all windows. The tables
 * hold plain pointers, so the screens must outlive them, and `cW::Setup` must come before the
 * first `cW::Get`.
 */
#include "screen/windows.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/application.h"
#include "screen/screen.h"

namespace quorvex {
namespace {

struct sWindow {
    W g_nW;
    Screen* g_oW;
    bool g_bAdded = false;
};

/// One rule of a view.
struct sView {
    V g_nV;
    W g_nW;
};

ui::Container* g_oThis = nullptr;
std::vector<sWindow> g_ac;

std::optional<V> g_nV;
std::vector<sWindow> g_acAll;
std::vector<sView> g_acShow;
std::vector<sView> g_acHide;
std::vector<W> g_acShowAll;
// Filled while `cV::Show` runs, not by `SetShowAll`, so these windows are not yet exempt from the
// hiding when the first view is shown.
cV_WID alwaysShown;

std::vector<W> WindowsOf(const std::vector<sView>& rules, V nV) {
    std::vector<W> windows;
    for (const sView& rule : rules) {
        if (rule.g_nV == nV) {
            windows.push_back(rule.g_nW);
        }
    }
    return windows;
}

cV_WID SetOf(const std::vector<W>& windows) {
    cV_WID set;
    for (const W nW : windows) {
        set.Add(nW);
    }
    return set;
}

template <class Chosen>
void HideWindows(Chosen chosen) {
    for (const sWindow& window : g_acAll) {
        if (chosen(window.g_nW)) {
            window.g_oW->SetVisible(false);
            window.g_oW->HideScreen();
        }
    }
}

void ShowWindow(W nW, bool visible) {
    for (const sWindow& window : g_acAll) {
        if (window.g_nW == nW) {
            window.g_oW->SetVisible(visible);
            // Cleared even if `visible` is false: the window then belongs to the view although it
            // cannot be seen yet.
            window.g_oW->HideScreen_Clear();
        }
    }
}

}  // namespace

void cW::Setup(ui::Container& container) {
    // The first container stays; later calls change nothing.
    if (g_oThis == nullptr) {
        g_oThis = &container;
    }
}

void cW::Add(W nW, Screen& screen) {
    g_ac.push_back({nW, &screen});
    cV::Add(nW, screen);
}

Screen* cW::Get(W nW) {
    const auto window = std::ranges::find(g_ac, nW, &sWindow::g_nW);
    if (window == g_ac.end() || g_oThis == nullptr) {
        cF::Error("sW", "Get", 10,
                  "Could not find Window (" + std::to_string(static_cast<int>(nW)) + ")");
        return nullptr;
    }
    // Tested and set in one step, so an entry is attached only at its first `Get`.
    if (!std::exchange(window->g_bAdded, true)) {
        g_oThis->Attach(*window->g_oW);
    }
    return window->g_oW;
}

bool cV_WID::Inactive(W nW) const {
    return std::ranges::find(ids_, std::optional(nW)) == ids_.end();
}

void cV_WID::Add(W nW) {
    // A window takes one place at most. `cV::Show` relies on this, since it adds the show-all
    // windows again at each change of view.
    if (!Inactive(nW)) {
        return;
    }
    const auto slot = std::ranges::find(ids_, std::optional<W>());
    if (slot == ids_.end()) {
        cF::Error("cV_WID", "Add", 10, "No room!");
    } else {
        *slot = nW;
    }
}

void cV::Add(W nW, Screen& screen) {
    screen.SetVisible(false);
    g_acAll.push_back({nW, &screen});
}

void cV::SetShow(V nV, W nW) {
    g_acShow.push_back({nV, nW});
}

void cV::SetHide(V nV, W nW) {
    g_acHide.push_back({nV, nW});
}

void cV::SetShowAll(W nW) {
    g_acShowAll.push_back(nW);
}

void cV::Show(V nV, bool bActuallyHide) {
    // The new view is recorded before any window is touched, so a call for the same view from
    // within the steps below returns at once.
    if (std::exchange(g_nV, nV) == nV) {
        return;
    }
    if (nV == V::AM) {
        // No rule applies to this view: even the show-all windows are hidden.
        HideAll();
        return;
    }

    const std::vector<W> own = WindowsOf(g_acShow, nV);
    const cV_WID shown = SetOf(own);
    HideWindows([&](W nW) { return shown.Inactive(nW) && alwaysShown.Inactive(nW); });
    Guard("cV", "Show", 12, [] { cApp::Get().shTMA(); });
    for (const W nW : own) {
        ShowWindow(nW, !bActuallyHide);
    }

    // The hide rules come after the show rules, so a window that has both for this view ends up
    // hidden.
    const cV_WID hidden = SetOf(WindowsOf(g_acHide, nV));
    HideWindows([&](W nW) { return !hidden.Inactive(nW); });
    for (const W nW : g_acShowAll) {
        alwaysShown.Add(nW);
        if (hidden.Inactive(nW)) {
            ShowWindow(nW, true);
        }
    }
}

void cV::HideAll() {
    HideWindows([](W) { return true; });
}

std::optional<V> cV::Current() {
    return g_nV;
}

}  // namespace quorvex
