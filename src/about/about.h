#pragma once

#include <array>

#include "about/about_panels.h"
#include "screen/screen.h"

namespace quorvex {

/// The About screen: the author's or the sponsor's panel, above the buttons that choose one.
class About : public Screen {
public:
    About();

    void Start();

private:
    enum Panel { AUTHOR, CREDITS_QX, MORE_APPS, SPONSOR, kPanels };

    /// Shows that panel alone, and sends the line to the server's log.
    void Select(Panel panel, std::string_view activity);

    std::array<ui::Component*, kPanels> panels_{};
    About_MoreApps* moreApps_ = nullptr;
    About_Sponsor* sponsor_ = nullptr;
    Buttons* buttons_ = nullptr;
};

}  // namespace quorvex
