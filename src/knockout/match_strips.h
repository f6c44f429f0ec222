#pragma once

#include <functional>
#include <string>

#include "screen/buttons.h"
#include "screen/controls.h"

// The small strips that the match page is stacked from. Each shows only what the page hands it and
// passes its button presses back; none of them decides what a press does.
namespace quorvex {

class Page;

/// The number of players and the join code, with Copy when the match may be copied.
class Match_Title : public Canvas {
public:
    Match_Title();

    void Match(const std::string& szMatch, bool bCopy_Allowed, Callback ckCopy);
    void Players(int nPlayers, int nPlayer_Maximum);
    void Start();

private:
    ui::Label* tPlayers = nullptr;
    ui::Label* tMatch = nullptr;
    ImageButton* bCopy = nullptr;
};

/// The Play button and what the user may still play.
class Match_Play : public Canvas {
public:
    Match_Play();

    void Start(Callback ckPlay, const std::string& szAttempts);

private:
    ImageButton* bPlay = nullptr;
    ui::Label* tAttempts = nullptr;
};

/// One line on where the user stands in the match.
class Match_Status : public Canvas {
public:
    Match_Status();

    void Load(bool bOut, bool bWaiting, bool bPlayPractice, int nRound_You);

private:
    ui::Label* tStatus = nullptr;
};

/// The Practice button with the practices used and the best practice score.
class Match_Practice : public Canvas {
public:
    Match_Practice();

    void Start(Callback ckPractice, bool bOut, bool bWaiting, int nPractice_Score, int nPractices,
               int nPractices_Allowed);

private:
    ImageButton* bPractice = nullptr;
    ui::Box* hOut = nullptr;
    ui::Label* tOut = nullptr;
    ui::Box* hScore = nullptr;
    ui::Label* tScore = nullptr;
    ui::Label* tAttempts = nullptr;
};

/// The legend of one of the scoreboard's two name colours.
class Match_Out : public Canvas {
public:
    Match_Out();

    /// True for "(Out)", false for "(Winner)".
    void Start(bool bOut);

private:
    ui::Box* hOut = nullptr;
    ui::Box* hWinner = nullptr;
};

/// The round pager, and the round that the user is in.
class Match_Round : public Canvas {
public:
    Match_Round();

    /// Rounds count from 0; `ckPage` gets the new page, which counts from 1.
    void Start(bool bIncludeYou, int nRound_You, int nRound, int nRounds,
               std::function<void(int)> ckPage);

private:
    ui::Box* W = nullptr;
    Page* pager_ = nullptr;
    ui::Box* hRound = nullptr;
    ui::Label* tRound = nullptr;
    std::function<void(int)> g_ckPage;
    bool pagerSet_ = false;
};

}  // namespace quorvex
