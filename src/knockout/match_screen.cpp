/*
 * Shows one knockout match and keeps it up to date while the page is open. Start asks for the
 * first round through cbInterval, and cbMatch draws what comes back, shows the page and starts the
 * poll timer. A round that the user picks reaches cbMatch as well, but from the data already held.
 * The flags g_bIntervaling, g_bRounding and g_bPlaying keep polls, round changes and games apart.
 * A game suspends polling until GameOver clears its flag and asks for news at once.
 */
#include "knockout/match_screen.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "knockout/match_commands.h"
#include "knockout/match_strips.h"
#include "knockout/scoreboard.h"
#include "screen/layout_aids.h"

namespace quorvex {
namespace {

/// Room between the scoreboard and its frame.
constexpr double kFrameMargin = 40;

/// The window's size for each scoreboard layout, from the smallest match up.
constexpr std::array<std::pair<double, double>, kScoreboardLayouts.size()> kWindowSizes{{
    {1900, 1150},
    {2700, 900},
    {2500, 1350},
    {3450, 1350},
}};

}  // namespace

Match_Knockout::Match_Knockout() {
    Add(Framed(VB({.align = Centre, .verticalAlign = Middle}, Make<Match_Scores>().Keep(scores_)))
            .Keep(W));
}

void Match_Knockout::Setup(int nPlayers_Maximum) {
    // The first layout that fits is taken, so kScoreboardLayouts has to run from the smallest
    // maximum up.
    const auto fits = std::ranges::find_if(kScoreboardLayouts, [&](const ScoreboardLayout& layout) {
        return nPlayers_Maximum <= layout.nPlayers_Maximum;
    });
    if (fits == kScoreboardLayouts.end()) {
        cF::UN("Match_Knockout", "Setup", 11, nPlayers_Maximum);
        return;
    }
    scores_->Setup(nPlayers_Maximum);
    // The window never crops its scoreboard: where the board is the larger, the frame grows.
    const auto [width, height] = kWindowSizes.at(fits - kScoreboardLayouts.begin());
    // The margin counts on both sides: a board 1850 wide needs 1850 + 2 * 40 = 1930, which beats a
    // table width of 1900.
    const double wantedWidth = std::max(width, fits->width + 2 * kFrameMargin);
    const double wantedHeight = std::max(height, fits->height + 2 * kFrameMargin);
    // cbMatch calls Setup for each round it draws, so the frame is left alone while its size stays
    // the same.
    if (wantedWidth != g_nWidth || wantedHeight != g_nHeight) {
        g_nWidth = wantedWidth;
        g_nHeight = wantedHeight;
        W->SetSize(g_nWidth, g_nHeight);
    }
}

void Match_Knockout::Load(bool bIncludeYou, int nPlayer_You, const std::vector<MatchEntry>& entries,
                          bool bWinner_Possible) {
    scores_->Load(bIncludeYou, nPlayer_You, entries, /*bOut_Possible=*/true, bWinner_Possible);
}

void Match_Knockout::Hiding() {
    scores_->Hiding();
}

QX_Knockout_Match::QX_Knockout_Match() : Screen("QX_Knockout_Match") {
    Add(TBC({.gap = 30},
            Make<Match_Title>().Keep(Match_Title_),  //
            Make<Match_Knockout>().Keep(Match_Knockout_),
            HB({.width = Full, .verticalAlign = Middle, .gap = 30},
               HB({.width = Full, .align = Right}, Make<Match_Out>().Keep(Match_Out_Winner)),
               Make<Match_Round>().Keep(Match_Round_),
               HB({.width = Full, .align = Left}, Make<Match_Out>().Keep(Match_Out_))),
            HB({.gap = 60},  //
               Make<Match_Play>().Keep(Match_Play_), Make<Match_Practice>().Keep(Match_Practice_))
                .Keep(hPlayPractice),
            HB(Make<Match_Status>().Keep(Match_Status_)).Keep(hStatus)));
}

void QX_Knockout_Match::Start(const std::string& szMatch) {
    g_bPlaying = false;
    g_bRounding = false;
    g_bIntervaling = false;
    // The mark for no choice is -1, because 0 is the first round.
    g_nRoundClick = -1;
    g_nRound = 0;
    g_szMatch = szMatch;
    Match_Out_->Start(true);
    Match_Out_Winner->Start(false);
    cbInterval();
}

void QX_Knockout_Match::cbInterval() {
    // No request goes out during a game or a round change; after a game, GameOver asks again by
    // itself.
    if (g_bPlaying || g_bRounding) {
        return;
    }
    g_bIntervaling = true;
    cSCB_Knockout_Match::Go(WhileOpen(std::bind_front(&QX_Knockout_Match::cbMatch, this)),
                            CID::QX_KNOCKOUT_MATCH, g_szMatch, g_nRound);
}

void QX_Knockout_Match::cbMatch(const MatchRound& match) {
    g_bIntervaling = false;
    g_bRounding = false;
    // A round chosen during the poll is drawn in place of the poll's own. A tap on page 3 stored
    // 2, and ckRound(2) now leads to a second cbMatch with that round. The flags above must be
    // down and g_nRoundClick back at -1 before the call, or ckRound would not fetch the round.
    if (g_nRoundClick >= 0) {
        ckRound(std::exchange(g_nRoundClick, -1));
        return;
    }

    g_szDescription = match.szDescription;
    g_nRound_You = match.nRound_You;
    cApp::Get().svKnockout_Match(g_szDescription);

    Match_Title_->Match(g_szMatch, match.bCopy_Allowed, [this] { ckCopy(); });
    Match_Title_->Players(match.nPlayers, match.nPlayers_Maximum);
    Match_Title_->Start();

    const bool out = match.nStatus_You == G::DBM_STATUS_OUT;
    const bool playing = match.nStatus_You == G::DBM_STATUS_PLAYING;
    const bool waiting = match.nStatus_You == G::DBM_STATUS_WAITING;
    if (out || playing || waiting) {
        Match_Play_->Start([this] { ckPlay(); }, out ? "-" : playing ? "(0 of 1)" : "(Waiting)");
    }
    g_nStatus_You = match.nStatus_You;
    Match_Status_->Load(out, waiting, playing, match.nRound_You);
    // Play and Practice are offered on the round that the user is in. In every other case the
    // status row is shown instead, so one of the two rows is visible and not both.
    const bool playRow = playing && g_nRound == match.nRound_You;
    cVisible::Set(hPlayPractice, playRow);
    cVisible::Set(hStatus, !playRow);

    g_nPractices = match.nPractices;
    g_nPractices_Allowed = match.nPractices_Allowed;
    Match_Practice_->Start([this] { ckPractice(); }, out, waiting, match.nPractice_Score,
                           match.nPractices, match.nPractices_Allowed);
    // Pages count from 1 and rounds from 0, hence the nPage - 1.
    Match_Round_->Start(match.bIncludeYou, match.nRound_You, g_nRound, match.nRounds,
                        [this](int nPage) { ckRound(nPage - 1); });

    Match_Knockout_->Setup(match.nPlayers_Maximum);
    // The latest round's best is only leading; the winner is the better of a decided final.
    Match_Knockout_->Load(match.bIncludeYou, match.nPlayer_You, match.entries,
                          match.IsDecidedFinal());
    cVisible::Show(Match_Out_);
    cVisible::Show(Match_Out_Winner);

    // Polls must never block the page's buttons.
    cComms::Disable();
    poll_.Start([this] { cbInterval(); }, kPollInterval);
    if (!g_bFirst) {
        sv();
    } else {
        // g_bFirst falls when the delay ends and not before, so a page hidden during the delay
        // waits again on its next visit.
        firstDisplay_.Single(
            [this] {
                g_bFirst = false;
                sv();
            },
            kFirstDisplayDelay);
    }
}

void QX_Knockout_Match::ckRound(int nRound) {
    // While one choice is waiting or being drawn, further taps are dropped and the first one
    // stands.
    if (g_nRoundClick >= 0 || g_bRounding) {
        return;
    }
    if (g_bIntervaling) {
        g_nRoundClick = nRound;
        return;
    }
    g_nRound = nRound;
    // Set before Round, since cbMatch runs within that call and clears it.
    g_bRounding = true;
    cSCB_Knockout_Match::Round(WhileOpen(std::bind_front(&QX_Knockout_Match::cbMatch, this)),
                               g_szMatch, nRound);
}

void QX_Knockout_Match::ckPlay() {
    switch (g_nStatus_You) {
    case G::DBM_STATUS_OUT:
        tmo::KnockedOut();
        break;
    case G::DBM_STATUS_PLAYING:
        if (g_nRound != g_nRound_You) {
            tmo::KnockOut_WrongRound();
        } else {
            CreateGame(/*bPractice=*/false);
        }
        break;
    case G::DBM_STATUS_WAITING:
        tmo::KnockOut_Waiting();
        break;
    default:
        cF::UN(CN, "ckPlay", 10, g_nStatus_You);
    }
}

void QX_Knockout_Match::ckPractice() {
    switch (g_nStatus_You) {
    case G::DBM_STATUS_OUT:
        tmo::KnockedOut();
        break;
    case G::DBM_STATUS_PLAYING:
        // An allowance of 0 means no limit. With 3 allowed, a practice still starts at 2 used and
        // is refused at 3.
        if (g_nPractices_Allowed != 0 && g_nPractices >= g_nPractices_Allowed) {
            tmo::NoMorePractises();
        } else {
            CreateGame(/*bPractice=*/true);
        }
        break;
    case G::DBM_STATUS_WAITING:
        tmo::KnockOut_Waiting();
        break;
    default:
        cF::UN(CN, "ckPractice", 10, g_nStatus_You);
    }
}

// g_bPlaying also holds back cbInterval, from the tap until GameOver or a new Start.
void QX_Knockout_Match::CreateGame(bool bPractice) {
    // A second tap while the first game is on its way would create another over it.
    if (std::exchange(g_bPlaying, true)) {
        return;
    }
    cSC_QX_Knockout_GQ_Create::Go(WhileOpen([this] { cbGQ_Create(); }), g_szMatch, bPractice);
}

void QX_Knockout_Match::cbGQ_Create() {
    cApp::Get().Background_Game();
    // Both callbacks end in GameOver, so g_bPlaying is cleared whichever of them runs.
    s::ssPlay_Main([this] { GameOver(); }, [this] { GameOver(); });
}

void QX_Knockout_Match::GameOver() {
    // Cleared before cbInterval, which would otherwise return without asking for the match's news.
    g_bPlaying = false;
    cbInterval();
    cApp::Get().Background_App();
}

void QX_Knockout_Match::ckCopy() {
    // The copy is requested from the callback given to ssTMS_Match_Copy, and the code that comes
    // back is opened as a match.
    Guard(CN, "ckCopy", 10, [this] {
        cApp::Get().ssTMS_Match_Copy([this] {
            cSC_Matches_Copy::Go(WhileOpen([](const std::string& szMatch) {
                                     cApp::Get().ssKnockout_Match(szMatch);
                                 }),
                                 CID::QX_KNOCKOUT_COPY, g_szMatch);
        });
    });
}

void QX_Knockout_Match::Hiding() {
    Match_Knockout_->Hiding();
    poll_.Stop();
    // Without this the delayed first display could bring the page up after the user has left it.
    firstDisplay_.CancelSingle();
    // Undoes the Disable in cbMatch for whatever is shown next.
    cComms::Enable();
}

}  // namespace quorvex
