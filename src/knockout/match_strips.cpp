/*
 * Builds the strips that the match page is stacked from. Each constructor lays its controls out
 * once and keeps pointers to those that change; the Match, Players, Load and Start methods later
 * write text, colours of state and visibility through these pointers, so they can be called again
 * for every new state of the match. Rounds come in counted from 0 and are shown counted from 1.
 */
#include "knockout/match_strips.h"

#include "foundation/scores.h"
#include "knockout/join_code.h"
#include "screen/layout_aids.h"
#include "screen/pager.h"

namespace quorvex {
namespace {

constexpr double kTitleSize = 100;
constexpr double kStatusSize = 115;
constexpr double kStripSize = 105;
constexpr double kLegendSize = 85;
// The widths follow from the two boxes inside the round strip: the pager's 1070 and the own
// round's 840 make 1910, which fits in 2020, while the pager alone fits in 1150. Change them
// together.
constexpr double kRoundWithYou = 2020;
constexpr double kRoundAlone = 1150;

/// The strips' common look: a framed row with its contents centred.
template <class... Kinds>
Node<ui::Box> Strip(const BoxStyle& style, Node<Kinds>... children) {
    BoxStyle framed = style;
    framed.verticalAlign = Middle;
    // The default padding fills in only where the caller gave none, so Match_Status keeps its own
    // Insets(80, 0) with its fixed height.
    if (!framed.padding) {
        framed.padding = Insets(50, 14);
    }
    return Framed(HB(framed, std::move(children)...));
}

}  // namespace

Match_Title::Match_Title() {
    Add(Strip({.gap = 20},  //
              Text("Players: ", {.size = kTitleSize}),
              Figures("", {.size = kTitleSize, .colour = palette::kAccent}).Keep(tPlayers),
              SpacerAcross(120),  //
              Text("Join Code: ", {.size = kTitleSize}),
              Figures("", {.size = kTitleSize, .colour = palette::kAccent}).Keep(tMatch),
              Button(GID::BUTTON_COPY, 105).Keep(bCopy)));
}

void Match_Title::Match(const std::string& szMatch, bool bCopy_Allowed, Callback ckCopy) {
    tMatch->SetText(cMatch::Format(szMatch));
    bCopy->Set(GID::BUTTON_COPY, 105);
    bCopy->Setup(std::move(ckCopy));
    // The button is set up even when copying is not allowed; only its visibility depends on the
    // match.
    cVisible::Set(bCopy, bCopy_Allowed);
}

void Match_Title::Players(int nPlayers, int nPlayer_Maximum) {
    tPlayers->SetText(std::to_string(nPlayers) + " of " + std::to_string(nPlayer_Maximum));
}

void Match_Title::Start() {
    SetVisible(true);
}

Match_Play::Match_Play() {
    Add(Strip({.gap = 40},  //
              Button(GID::BUTTON_PLAY, 185).Keep(bPlay), VerticalRule(160),
              Figures("", {.size = kStripSize}).Keep(tAttempts)));
}

void Match_Play::Start(Callback ckPlay, const std::string& szAttempts) {
    tAttempts->SetText(szAttempts);
    bPlay->Setup(std::move(ckPlay));
}

Match_Status::Match_Status() {
    Add(Strip({.height = 241, .padding = Insets(80, 0)},
              Text("", {.size = kStatusSize}).Keep(tStatus)));
}

// The first state that holds wins: going out hides waiting, and waiting hides the call to play.
// With none of them the line is emptied but the strip still shows. A user in round index 2 who is
// out reads "You went out in round 3!".
void Match_Status::Load(bool bOut, bool bWaiting, bool bPlayPractice, int nRound_You) {
    const std::string round = std::to_string(nRound_You + 1);
    if (bOut) {
        tStatus->SetText("You went out in round " + round +
                         "!  (More players could change this...)");
    } else if (bWaiting) {
        tStatus->SetText("Waiting for others players to catch up...");
    } else if (bPlayPractice) {
        tStatus->SetText("Go to round " + round + ", to play or practice!");
    } else {
        tStatus->SetText("");
    }
    SetVisible(true);
}

Match_Practice::Match_Practice() {
    Add(Strip({.gap = 40},  //
              Button(GID::BUTTON_PRACTICE, 185).Keep(bPractice), VerticalRule(160),
              HB(Figures("-", {.size = kStripSize}).Keep(tOut)).Keep(hOut),
              HB({.gap = 30},  //
                 Figures("", {.size = kStripSize, .colour = palette::kAccent}).Keep(tScore),
                 Figures("", {.size = kStripSize}).Keep(tAttempts))
                  .Keep(hScore)));
}

void Match_Practice::Start(Callback ckPractice, bool bOut, bool bWaiting, int nPractice_Score,
                           int nPractices, int nPractices_Allowed) {
    bPractice->Setup(std::move(ckPractice));
    // A limit of 0 means no limit, not that no practice is left. Otherwise 2 used of 5 gives "(2
    // of 5)".
    tAttempts->SetText(nPractices_Allowed == 0 ? "(Unlimited!)"
                                               : "(" + std::to_string(nPractices) + " of " +
                                                     std::to_string(nPractices_Allowed) + ")");
    // A score of 0 stands for no practice result yet, so it is drawn as a dash rather than as a
    // number.
    tScore->SetText(nPractice_Score > 0 ? cScore::Format(nPractice_Score) : "-");
    // Out goes before waiting when both are true. When neither holds, the old text may stay,
    // because the box around it is hidden just below.
    if (bOut || bWaiting) {
        tOut->SetText(bOut ? "-" : "(Waiting)");
    }
    // The two conditions are exact opposites, so either the state or the score with its attempts
    // is shown, never both.
    cVisible::Set(hOut, bOut || bWaiting);
    cVisible::Set(hScore, !bOut && !bWaiting);
}

Match_Out::Match_Out() {
    // The dark red needs a light plate; the yellow reads best straight on the dark background,
    // in a box of the plate's size.
    Add(HB(Plate(Text("(Out)", {.size = kLegendSize, .colour = G::DBM_KNOCKOUT_OUT})).Keep(hOut),
           HB({.verticalAlign = Middle, .padding = Insets(40, 4)},
              Text("(Winner)", {.size = kLegendSize, .colour = G::DBM_KNOCKOUT_WINNER}))
               .Keep(hWinner)));
}

// The two boxes share one strip and exactly one of them is visible after this call.
void Match_Out::Start(bool bOut) {
    cVisible::Set(hOut, bOut);
    cVisible::Set(hWinner, !bOut);
}

Match_Round::Match_Round() {
    Add(Framed(HB({.width = kRoundAlone, .align = Centre, .verticalAlign = Middle, .gap = 0},
                  HB({.width = 1070, .align = Centre}, Make<Page>().Keep(pager_)),
                  HB({.width = 840, .align = Centre, .verticalAlign = Middle, .gap = 24},
                     Text("Your Round:", {.size = kStripSize}),
                     Figures("", {.size = 115, .colour = palette::kAccent}).Keep(tRound))
                      .Keep(hRound))
                   .Keep(W)));
}

void Match_Round::Start(bool bIncludeYou, int nRound_You, int nRound, int nRounds,
                        std::function<void(int)> ckPage) {
    // Stored on every call, while the pager's own handler is installed just once. That handler
    // looks the function up at the moment of the press, so it reaches the latest one given here.
    g_ckPage = std::move(ckPage);
    if (!std::exchange(pagerSet_, true)) {
        // Pictures are only to be had once the application runs.
        pager_->Setup(115, 105, 20, 50, 5, [this](int nPage) {
            // The handler may replace itself.
            const std::function<void(int)> ckPageNow = g_ckPage;
            // Calling an empty std::function throws, so a page change without a handler is passed
            // over.
            if (ckPageNow) {
                ckPageNow(nPage);
            }
        });
        pager_->BackgroundHide();
        pager_->DoNotHide_WhenOnePage();
        pager_->ExtraText("Round ");
    }
    // Round index 0 is page 1. The pager's number is handed on unchanged, so whoever receives it
    // must take 1 off to get the round index back.
    pager_->Set(nRounds, nRound + 1);
    tRound->SetText(std::to_string(nRound_You + 1));
    cVisible::Set(hRound, bIncludeYou);
    // The strip narrows when the own round is hidden, so that the pager is not left beside an
    // empty space.
    W->SetWidth(bIncludeYou ? kRoundWithYou : kRoundAlone);
    SetVisible(true);
}

}  // namespace quorvex
