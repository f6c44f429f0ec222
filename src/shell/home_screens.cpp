/*
 * Lists the rows for Home, the start menus, the instructions and the about and support screens,
 * and opens Home. The table only describes the screens; QX's navigation acts on it.
 */
#include "about/about.h"
#include "about/contact.h"
#include "about/product_about.h"
#include "about/support.h"
#include "home/home.h"
#include "home/instructions.h"
#include "home/mode_pickers.h"
#include "home/start.h"
#include "shell/qx.h"

namespace quorvex {

ScreenTable HomeScreens() {
    // The two instruction rows that take this give the title bar a callback that does nothing when
    // called.
    const Callback idleBack = [] {};
    // Back climbs one level at a time: from Single Player or Multiplayer to Start, and from Start
    // to Home.
    return {
        {Kind<QX_Home>, W::QX_HOME, V::HOME, "ssHome", "Welcome!"},
        {Kind<QX_Start>, W::QX_START, V::QX_START, "ssStart", "Start", BackTo(W::QX_HOME)},
        {Kind<QX_Start_Single>, W::QX_START_SINGLE, V::QX_START_SINGLE, "ssStart_Single",
         "Single Player", BackTo(W::QX_START), kKeepsView},
        {Kind<QX_Start_Multi>, W::QX_START_MULTI, V::QX_START_MULTI, "ssStart_Multi", "Multiplayer",
         BackTo(W::QX_START), kKeepsView},
        {Kind<QX_Instructions_Comp>, W::QX_INSTRUCTIONS_COMP, V::QX_INSTRUCTIONS_COMP,
         "ssInstructions_Comp", "Instructions", idleBack},
        {Kind<QX_Instructions_Custom>, W::QX_INSTRUCTIONS_CUSTOM, V::QX_INSTRUCTIONS_CUSTOM,
         "ssInstructions_Custom", "Instructions", idleBack},
        {Kind<QX_Instructions_Training>, W::QX_INSTRUCTIONS_TRAINING, V::QX_INSTRUCTIONS_TRAINING,
         "ssInstructions_Training", "Training Instructions"},
        {Kind<About>, W::ABOUT, V::ABOUT, "ssAbout", "About", kNoBack, kKeepsView | kNoUserArea},
        {Kind<QX_About>, W::QX_ABOUT, V::QX_ABOUT, "ssQX_About", "About", kNoBack,
         kKeepsView | kNoUserArea},
        {Kind<Contact>, W::CONTACT, V::CONTACT, "ssContact", "Contact", kNoBack,
         kKeepsView | kNoUserArea},
        {Kind<Support>, W::SUPPORT, V::SUPPORT, "ssSupport", "Support", kNoBack, kKeepsView},
    };
}

void QX::ssHome(bool bTryAgainComms) {
    // A game can be left for Home without its mode ever hearing of it.
    Background_App();
    // Open also comes through here for Home, with false, so a Back action that leads Home hides
    // the game background too.
    OpenWith<QX_Home>(W::QX_HOME, bTryAgainComms);
}

}  // namespace quorvex
