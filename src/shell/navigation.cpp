/*
 * Moves the program between screens by looking up rows_, by window to start a screen and by view
 * to display one. Open chooses the arguments, Enter clears the display and starts the screen, and
 * ShowView puts up the view with its title, Back action and user buttons.
 */
#include <algorithm>

#include "screen/scaling.h"
#include "shell/qx.h"
#include "shell/title_bar.h"

namespace quorvex {

Callback BackTo(W window) {
    return [window] { cApp::Get().Open(window); };
}

void QX::TBC(ui::Component& oScreen) {
    oScreen.MoveTo(cDim::TBC_Offset_X(), cDim::TBC_Offset_Y());
}

ScreenRow& QX::RowOf(W window) {
    const auto row = std::ranges::find(rows_, window, &ScreenRow::window);
    // For a window without a row the index equals the size, and at() throws instead of reading
    // past the end.
    return rows_.at(static_cast<std::size_t>(row - rows_.begin()));
}

void QX::ShowScreen(V nV, const std::string& szTitle, const Callback& cbBack, bool bUserButtons,
                    bool bActuallyHide) {
    // While an error stands, neither the view nor the title bar changes.
    if (!cError::Any()) {
        cV::Show(nV, bActuallyHide);
        titleBar_->SetTitle(szTitle, cbBack, bUserButtons);
    }
}

void QX::ShowView(V view) {
    const auto row = std::ranges::find(rows_, view, &ScreenRow::view);
    if (row == rows_.end()) {
        cF::UN(CN, "ShowView", 10, static_cast<int>(view));
        return;
    }
    if (view == V::HOME) {
        cHome::Set();
    }
    ShowScreen(view, row->title, row->back, !row->Has(kNoUserArea), !row->Has(kBoard));
}

void QX::HideAll() {
    ShowScreen(V::HIDE_ALL, "", kNoBack, /*bUserButtons=*/true, /*bActuallyHide=*/true);
}

void QX::HideAllWindows() {
    cV::HideAll();
}

void QX::Open(W window) {
    // The named windows have openers that take arguments or check the build, so they get defaults
    // here. The rest start through their row.
    switch (window) {
    case W::QX_HOME:
        return ssHome(false);
    case W::MATCHES_LIST:
        return ssMatches_List(kPreviousMatchKind);
    case W::USER_LOGIN:
        return ssUser_Login(std::nullopt);
    case W::QX_TESTING:
        return ssTesting(false, false, false);
    case W::DEBUG:
        return ssDebug();
    default:
        return Enter(window, [this, window](Screen& screen) { RowOf(window).kind.start(screen); });
    }
}

void QX::Enter(W window, std::function<void(Screen&)> start) {
    Screen* const screen = cW::Get(window);
    if (screen == nullptr) {
        return;
    }
    const ScreenRow& row = RowOf(window);
    if (!row.Has(kKeepsView)) {
        HideAll();
    }
    if (row.prepare) {
        row.prepare();
    }

    // The start may have to wait for the screen's creation, so the earlier opening is ended first.
    // Ending after the Bind would end the new one.
    latestOpening_.End();
    screen->StartWhenCreated(
        latestOpening_.Bind([screen, F = row.opener, start = std::move(start)] {
            // The lambda owns the start and the opener's name, as it may run after Enter has
            // returned.
            Guard(CN, F, 10, [&] { start(*screen); });
        }));
    if (row.Has(kOpenerShowsView)) {
        ShowView(row.view);
    }
}

void QX::Background_Game() {
    QX_Background_Game.SetVisible(true);
}

void QX::Background_App() {
    QX_Background_Game.SetVisible(false);
}

void QX::TB_SetUser(const std::string& szFirstName, const std::string& szLastName,
                    const std::string& szCountry) {
    titleBar_->SetUser(szFirstName, szLastName, szCountry);
}

}  // namespace quorvex
