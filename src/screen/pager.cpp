/*
 * Steps through numbered pages and tells its owner about each step. The constructor builds the row
 * and keeps pointers to its parts, `Setup` sizes them and stores the callbacks, and `Set` gives
 * the number of pages and the current one. A tap that can move goes through `StepTo`, which
 * displays the new number before it calls out. `Set` and `First` only display and call nobody.
 */
#include "screen/pager.h"

namespace quorvex {
namespace {

constexpr std::string_view CN = "Page";

}  // namespace

Page::Page() : Box(ui::Axis::Across) {
    Add(HB({.align = Centre, .verticalAlign = Middle, .gap = 40},
           Button().Keep(bBack).OnTap([this] { ckBack(); }),
           Plate(Figures("", {.size = 200, .colour = 0x000000}).Keep(tPage)).Keep(plate_),
           Button().Keep(bNext).OnTap([this] { ckNext(); }))
            .Keep(W));
}

void Page::Setup(double nButton, double nFont, double nSpacing, double nLeftRight,
                 double nTopBottom, std::function<void(int)> cbPage, Callback cbPage_Back,
                 std::function<void(bool)> cbPage_Next) {
    SetVisible(false);
    bBack->Set(GID::BUTTON_PAGE_BACK, nButton);
    bNext->Set(GID::BUTTON_PAGE_NEXT, nButton);
    tPage->SetFontSize(nFont);
    // Figures and the slash leave the top of their line empty, so the plate starts lower.
    plate_->SetStyle({.padding = Insets(nFont * 0.3, nFont * -0.08, nFont * 0.3, 0)});
    W->SetStyle({.gap = nSpacing, .padding = Insets(nLeftRight, nTopBottom + nFont * 0.08)});

    g_cbPage = std::move(cbPage);
    g_cbPage_Back = std::move(cbPage_Back);
    g_cbPage_Next = std::move(cbPage_Next);
}

void Page::Set(int nPages, int nPage) {
    SetVisible(g_bDoNotHide_WhenOnePage || (nPages != 0 && nPages != 1));
    g_nPages = nPages;
    // `Set(7, 0)` therefore displays "7/7".
    g_nPage = nPage == 0 ? nPages : nPage;
    Display();
}

void Page::First() {
    g_nPage = 1;
    Display();
}

void Page::BackgroundHide() {
    // Keeps `Display` from loading the window look again, which would bring back the fill and
    // border that are removed here.
    g_bBackground = false;
    W->SetFill(nullptr);
    W->SetStyle({.border = ui::Border{.thickness = 0}});
}

void Page::Display() {
    tPage->SetText(g_szExtraText + std::to_string(g_nPage) + "/" + std::to_string(g_nPages));
    if (g_bBackground) {
        cWindow::Load(*W);
    }
}

void Page::StepTo(int nPage, std::string_view F) {
    g_nPage = nPage;
    Display();
    if (g_cbPage) {
        // The lambda holds its own copy, so the callback may replace `g_cbPage`, say through
        // `Setup`, while it runs.
        Guard(CN, F, 10, [cbPage = g_cbPage, nPage] { cbPage(nPage); });
    }
}

void Page::ckBack() {
    if (g_nPage <= 1) {
        return;
    }
    StepTo(g_nPage - 1, "ckBack");
    if (g_cbPage_Back) {
        Guard(CN, "ckBack", 11, g_cbPage_Back);
    }
}

void Page::ckNext() {
    if (g_nPage >= g_nPages) {
        return;
    }
    // Worked out before `StepTo`, whose callback may call `Set` and change both numbers. On page 6
    // of 7 it is true, as 6 + 1 is 7.
    const bool last = g_nPage + 1 == g_nPages;
    StepTo(g_nPage + 1, "ckNext");
    if (g_cbPage_Next) {
        Guard(CN, "ckNext", 11, [cbPage_Next = g_cbPage_Next, last] { cbPage_Next(last); });
    }
}

}  // namespace quorvex
