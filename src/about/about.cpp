/*
 * Builds a screen whose four panels share one place and are shown one at a time. The constructor
 * fills panels_ with pointers to them; Start() then adds the buttons, starts the two panels that
 * need it and opens the author's.
 */
#include "about/about.h"

#include "foundation/application.h"
#include "link/server_log.h"

namespace quorvex {

About::About() : Screen("About") {
    // The panels differ in height. They share one place, so that the buttons keep theirs.
    Add(TBC({.gap = 40},
            VB({.height = 1680, .align = Centre, .verticalAlign = Middle},
               About_Author().Keep(panels_[AUTHOR]),
               About_Credits_QX().Keep(panels_[CREDITS_QX]).Hidden(),
               Make<About_MoreApps>().Keep(moreApps_).Keep(panels_[MORE_APPS]).Hidden(),
               Make<About_Sponsor>().Keep(sponsor_).Keep(panels_[SPONSOR]).Hidden()),
            Make<Buttons>().Keep(buttons_)));
}

void About::Start() {
    const auto ckAuthor = [this] { Select(AUTHOR, "Author"); };
    const auto ckSponsor = [this] { Select(SPONSOR, "Sponsor"); };

    Guard(CN, "Start", 10, [] { cApp::Get().ShowView(V::ABOUT); });
    buttons_->Add(GID::BUTTON_AUTHOR, ckAuthor);
    buttons_->Add(GID::BUTTON_OUR_SPONSOR, ckSponsor);
    buttons_->Start(25, 225);
    moreApps_->Start();
    sponsor_->Start();
    // Runs the button's own handler, so opening the screen also sends its activity line.
    ckAuthor();
    sv();
}

void About::Select(Panel panel, std::string_view activity) {
    cLog::Activity(activity);
    for (ui::Component* each : panels_) {
        // Compares pointers, so the constructor must have filled panels_ before this.
        cVisible::Set(each, each == panels_[panel]);
    }
}

}  // namespace quorvex
