#include "shell/qx.h"
#include "shell/unbuilt.h"

namespace quorvex {

ScreenTable HomeScreens() {
    const Callback idleBack = [] {};
    return {
        {Kind<Unbuilt>, W::QX_HOME, V::HOME, "ssHome", "Welcome!"},
        {Kind<Unbuilt>, W::QX_START, V::QX_START, "ssStart", "Start", BackTo(W::QX_HOME)},
        {Kind<Unbuilt>, W::QX_START_SINGLE, V::QX_START_SINGLE, "ssStart_Single", "Single Player", BackTo(W::QX_START), kKeepsView},
        {Kind<Unbuilt>, W::QX_START_MULTI, V::QX_START_MULTI, "ssStart_Multi", "Multiplayer", BackTo(W::QX_START), kKeepsView},
        {Kind<Unbuilt>, W::QX_INSTRUCTIONS_COMP, V::QX_INSTRUCTIONS_COMP, "ssInstructions_Comp", "Instructions", idleBack},
        {Kind<Unbuilt>, W::QX_INSTRUCTIONS_CUSTOM, V::QX_INSTRUCTIONS_CUSTOM, "ssInstructions_Custom", "Instructions", idleBack},
        {Kind<Unbuilt>, W::QX_INSTRUCTIONS_TRAINING, V::QX_INSTRUCTIONS_TRAINING, "ssInstructions_Training", "Training Instructions"},
        {Kind<Unbuilt>, W::ABOUT, V::ABOUT, "ssAbout", "About", kNoBack, kKeepsView | kNoUserArea},
        {Kind<Unbuilt>, W::QX_ABOUT, V::QX_ABOUT, "ssQX_About", "About", kNoBack, kKeepsView | kNoUserArea},
        {Kind<Unbuilt>, W::CONTACT, V::CONTACT, "ssContact", "Contact", kNoBack, kKeepsView | kNoUserArea},
        {Kind<Unbuilt>, W::SUPPORT, V::SUPPORT, "ssSupport", "Support", kNoBack, kKeepsView},
    };
}

void QX::ssHome(bool bTryAgainComms) {
    // A game can be left for Home without its mode ever hearing of it.
    Background_App();
    OpenWith<Unbuilt>(W::QX_HOME, bTryAgainComms);
}

}  // namespace quorvex
