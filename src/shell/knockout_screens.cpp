/*
 * Holds the rows for listing, joining and creating matches and the methods that open them. Two
 * things are remembered between calls: the kind of match listed last, so that the list can be
 * opened again without naming it, and the match opened last, so that it can be reloaded. Some
 * titles are known only at run time and are written into the row before its view is shown.
 */
#include "game/game_commands.h"
#include "knockout/match_create.h"
#include "knockout/match_join.h"
#include "knockout/match_screen.h"
#include "knockout/matches_list.h"
#include "shell/qx.h"

namespace quorvex {
namespace {

/// The marker for "no kind of match has been listed yet", which no caller may pass.
constexpr int kNoMatchKind = -112;

/// Nothing, after a fault, for what is no kind of match.
std::optional<std::string> ListTitle(int nSSID) {
    switch (nSSID) {
    case SSID::QX_KNOCKOUT:
    case SSID::JQ_KNOCKOUT:
        return "Knockout Matches";
    case SSID::JQ_CHALLENGE:
        return "Challenge Matches";
    case kNoMatchKind:
        cF::Error("Matches_List", "ssMatches_List", 11,
                  "nSSID is -112. This should have been handled above!");
        return std::nullopt;
    default:
        cF::UN("Matches_List", "ssMatches_List", 12, nSSID);
        return std::nullopt;
    }
}

}  // namespace

ScreenTable KnockoutScreens() {
    // Back from these screens names the knockout kind outright, so it leads to the knockouts even
    // if challenge matches were listed last.
    const Callback backToKnockouts = [] { s::ssMatches_List(SSID::QX_KNOCKOUT); };
    return {
        {Kind<Matches_List>, W::MATCHES_LIST, V::MATCHES_LIST, "ssMatches_List", "Matches List",
         BackTo(W::QX_START_MULTI)},
        {Kind<Match_Join>, W::MATCH_JOIN, V::MATCH_JOIN, "ssMatch_Join", "Join Match",
         BackTo(W::MATCHES_LIST)},
        {Kind<Match_Create_Code>, W::MATCH_CREATE_CODE, V::MATCH_CREATE_CODE, "ssMatch_Create_Code",
         "Match Created!"},
        {Kind<QX_Knockout_Create>, W::QX_KNOCKOUT_CREATE, V::QX_KNOCKOUT_CREATE,
         "ssKnockout_Create", "Create Knockout", backToKnockouts, kUsual, cSC_GQ::QX_Knockout_Set},
        {Kind<QX_Knockout_Match>, W::QX_KNOCKOUT_MATCH, V::QX_KNOCKOUT_MATCH, "ssKnockout_Match",
         "", backToKnockouts, kUsual, cSC_GQ::QX_Knockout_Set},
    };
}

void QX::ssMatches_List(int nSSID) {
    // Open passes kPreviousMatchKind, so Back from Join returns to the kind listed before. If none
    // has been listed, there is a fault and the screen stays as it is.
    const std::optional<int> kind = nSSID == kPreviousMatchKind ? g_nSSID : nSSID;
    if (!kind) {
        cF::Error("Matches_List", "ssMatches_List", 10,
                  "Previous nSSID not set. Possibly started on Join directly?");
    } else if (const std::optional<std::string> title = ListTitle(*kind)) {
        // Stored only once a title was found, so an unknown kind never becomes the previous one.
        g_nSSID = kind;
        // ShowView takes the title from the row, so it has to be there before the list opens.
        RowOf(W::MATCHES_LIST).title = *title;
        OpenWith<Matches_List>(W::MATCHES_LIST, *kind);
    }
}

void QX::ssMatch_Join(int nSSID, const std::string& szMatch) {
    OpenWith<Match_Join>(W::MATCH_JOIN, nSSID, szMatch);
}

void QX::ssMatch_Create_Code(int nSSID, const std::string& szMatch) {
    OpenWith<Match_Create_Code>(W::MATCH_CREATE_CODE, nSSID, szMatch);
}

void QX::ssKnockout_Match(const std::string& szMatch) {
    // Kept for ssKnockout_Match_Reload, which passes this same string back in.
    g_szMatch = szMatch;
    OpenWith<QX_Knockout_Match>(W::QX_KNOCKOUT_MATCH, szMatch);
}

void QX::ssKnockout_Match_Reload() {
    ssKnockout_Match(g_szMatch);
}

void QX::svKnockout_Match(const std::string& szDescription) {
    // The table leaves this title empty. The description replaces it before ShowView reads the
    // row, and stays there until the next one.
    RowOf(W::QX_KNOCKOUT_MATCH).title = szDescription;
    ShowView(V::QX_KNOCKOUT_MATCH);
}

void QX::ssChallenge_List() {
    // These are the two steps that Enter takes for a knockout row before its start: hide the view,
    // then prepare.
    HideAll();
    cSC_GQ::QX_Knockout_Set();
}

}  // namespace quorvex
