#pragma once

#include <functional>
#include <string>

#include "screen/buttons.h"

namespace quorvex {

/// The pager: a back button, "3/7" and a next button in a frame. Pages count from 1.
class Page : public ui::Box {
public:
    Page();

    /// Styles the pager and hides it until `Set`. After a step `cbPage` gets the new page; then
    /// `cbPage_Back` runs, or `cbPage_Next`, with whether the new page is the last.
    void Setup(double nButton, double nFont, double nSpacing, double nLeftRight, double nTopBottom,
               std::function<void(int)> cbPage, Callback cbPage_Back = {},
               std::function<void(bool)> cbPage_Next = {});
    /// Page 0 means the last. With fewer than two pages the pager is invisible.
    void Set(int nPages, int nPage);
    void First();
    /// Goes before the numbers, from the next display on.
    void ExtraText(std::string szExtraText) { g_szExtraText = std::move(szExtraText); }
    void DoNotHide_WhenOnePage() { g_bDoNotHide_WhenOnePage = true; }
    /// Drops the frame for good.
    void BackgroundHide();

    void ckBack();
    void ckNext();

private:
    void Display();
    void StepTo(int nPage, std::string_view F);

    ui::Box* W = nullptr;
    ImageButton* bBack = nullptr;
    ui::Box* plate_ = nullptr;
    ui::Label* tPage = nullptr;
    ImageButton* bNext = nullptr;

    int g_nPage = 0;
    int g_nPages = 0;
    std::string g_szExtraText;
    bool g_bBackground = true;
    bool g_bDoNotHide_WhenOnePage = false;
    std::function<void(int)> g_cbPage;
    Callback g_cbPage_Back;
    std::function<void(bool)> g_cbPage_Next;
};

}  // namespace quorvex
