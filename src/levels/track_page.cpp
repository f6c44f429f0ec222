/*
 * Runs the page of one track: it loads the player's progress, starts games and resets the track.
 * Opening and resetting both go through `RequestProgress`, and `cbLID` then refreshes the whole
 * page from the reply. It also stores the level that `cbPlay` will ask the server to create.
 */
#include "levels/track_page.h"

#include "dialogs/info_bar.h"
#include "dialogs/messages.h"
#include "foundation/application.h"
#include "levels/current_level.h"
#include "levels/track_history.h"
#include "link/current_user.h"
#include "screen/buttons.h"

namespace quorvex {

QX_Levels_LID::QX_Levels_LID() : Screen("QX_Levels_LID") {
    Add(TBC({.gap = 0},
            HB({.verticalAlign = Middle, .gap = 50},  //
               Levels_LID_Buttons(), Make<Levels_LID_Main>().Keep(current_)),
            SpacerDown(0).Keep(gapAboveHistory_),        //
            Make<Levels_LID_Previous>().Keep(history_),  //
            SpacerDown(20),                              //
            Make<IB>().Keep(infoBar_)));
}

Node<ui::Box> QX_Levels_LID::Levels_LID_Buttons() {
    return Framed(VW({.width = 650, .height = 625, .gap = 40},
                     Button(GID::BUTTON_PLAY, 270).OnTap([this] { cbPlay(); }),
                     Button(GID::BUTTON_RESET, 140).OnTap([this] { ConfirmReset(); })));
}

void QX_Levels_LID::Start(int nLID) {
    // Must be set before the request, which reads it.
    g_nLID = nLID;
    cApp::Get().ShowView(V::QX_LEVELS_LID);
    RequestProgress(/*bReset=*/false);
}

void QX_Levels_LID::RequestProgress(bool bReset) {
    cSC_Levels_LID::Go(WhileOpen(std::bind_front(&QX_Levels_LID::cbLID, this)), g_nLID, bReset);
}

void QX_Levels_LID::cbLID(const TrackProgress& progress) {
    // Level 0 without attempts counts as not played, so the registration bar is left out then.
    // After a reset the same test can turn false again, which is why the other branch clears the
    // bar and restores the gap.
    const bool played = progress.current.nLevel > 0 || !progress.attempts.empty();
    if (played && cSC_UR::NotLoggedIn()) {
        infoBar_->Register();
        gapAboveHistory_->SetHeight(25);
    } else {
        infoBar_->Clear();
        gapAboveHistory_->SetHeight(55);
    }
    g_nLevel = progress.current.nLevel;
    current_->Load(progress.current);
    history_->Attempts(progress.attempts);
    history_->Completed(progress.completed);
    sv();
}

void QX_Levels_LID::cbPlay() {
    // The same limit as in the panel: the maximum level can still be played, and only a number
    // above it gets the message.
    if (g_nLevel > G::LEVELS_MAXIMUM) {
        tmo::LevelMaximum();
        return;
    }
    cSC_QX_Levels_GQ_Create::Go(WhileOpen([this] { cbGQ_Create(); }), g_nLID, g_nLevel);
}

void QX_Levels_LID::cbGQ_Create() {
    // However the game ends, the server knows what became of it.
    const auto reopen = [this] {
        cApp::Get().Background_App();
        cApp::Get().ssLevels_LID(g_nLID);
    };
    cApp::Get().Background_Game();
    s::ssPlay_Main(reopen, reopen);
}

void QX_Levels_LID::ConfirmReset() {
    cApp::Get().ssTMS_Level_Reset([this] { RequestProgress(/*bReset=*/true); });
}

}  // namespace quorvex
