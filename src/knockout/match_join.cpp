/*
 * Takes a join code from the text box or from an invitation, sends the join request and acts on
 * the answer. Match_Join_Input turns the text into a code and hands it to one of two callbacks,
 * which lead back into Match_Join. With an invitation's code the screen is not shown at first: a
 * join that succeeds goes straight on to the match, and a refusal brings the screen up.
 */
#include "knockout/match_join.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "knockout/join_code.h"
#include "link/current_user.h"
#include "screen/buttons.h"

namespace quorvex {

Match_Join_Input::Match_Join_Input(std::function<void(const std::string&)> onJoin, Callback onBad)
    : g_ckJoin(std::move(onJoin)), g_cbBad(std::move(onBad)) {
    Add(Framed(VB({.align = Centre, .gap = 60, .padding = Insets(200, 120)},
                  Text("Join Code", {.size = 170}),
                  TextInput({.size = 170, .width = 1700, .maxChars = 15, .allowed = FitsOneByte})
                      .Keep(iCode)
                      .OnEnter([this] { ckJoin(); }),
                  Button(GID::BUTTON_JOIN, 240).OnTap([this] { ckJoin(); }))));
}

void Match_Join_Input::Start(const std::string& szMatch) {
    iCode->SetText(szMatch);
    if (!szMatch.empty()) {
        ckJoin();
    }
}

void Match_Join_Input::Focus() {
    iCode->SetFocus();
}

void Match_Join_Input::ckJoin() {
    // An empty result from Compress marks the text as no code, and that case goes to g_cbBad
    // instead of g_ckJoin.
    const std::string code = cMatch::Compress(iCode->Text());
    const auto call =
        code.empty() ? Callback(g_cbBad) : [ckJoin = g_ckJoin, code] { ckJoin(code); };
    Guard("Match_Join_Input", "ckJoin", 10, call);
}

Match_Join::Match_Join() : Screen("Match_Join") {
    Add(TBC(Make<Match_Join_Input>([this](const std::string& szMatch) { ckJoin(szMatch); },
                                   [this] { cbBad(); })
                .Keep(input_)));
}

void Match_Join::Start(int nSSID, const std::string& szMatch) {
    // Both fields are set before input_->Start, because a non-empty code runs ckJoin inside that
    // call and ckJoin reads them.
    g_bJoinRemove = !szMatch.empty();
    g_nSSID = nSSID;
    cApp::Get().ShowView(V::MATCH_JOIN);
    if (!g_bJoinRemove) {
        sv();
        input_->Focus();
    }
    // An empty code is passed on too, as it clears what was typed on an earlier visit.
    input_->Start(szMatch);
}

void Match_Join::ckJoin(const std::string& szMatch) {
    if (g_nSSID != SSID::QX_KNOCKOUT) {
        cF::UN(CN, "ckJoin", 10, g_nSSID);
        return;
    }
    // Kept for cbJoin, which opens the match by this code.
    g_szMatch = szMatch;
    cSC_Matches_Join::Go(WhileOpen(std::bind_front(&Match_Join::cbJoin, this)),
                         CID::QX_KNOCKOUT_JOIN, szMatch, cSC_UR::First(), g_bJoinRemove);
}

void Match_Join::cbBad() {
    tmo::JoinCode_12_Characters();
    sv();
}

void Match_Join::cbJoin(const JoinRefusal& refusal) {
    if (refusal.bBad) {
        tmo::error("Cannot find Join-Code!");
    } else if (refusal.bGone) {
        tmo::FBM_Match();
    } else if (refusal.bFull) {
        tmo::error("Sorry, this Match is full!");
    } else if (refusal.bIncorrect) {
        cApp::Get().ssTMS_Match_Incorrect(refusal.szCorrect_App, refusal.szCorrect_Section);
    } else {
        cApp::Get().ssKnockout_Match(g_szMatch);
        return;
    }
    // The screen stays hidden while an invitation's code is joined, and shows behind the message.
    sv();
}

}  // namespace quorvex
