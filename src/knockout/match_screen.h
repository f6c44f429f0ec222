#pragma once

#include <string>

#include "foundation/interval.h"
#include "knockout/match_state.h"
#include "protocol/command_ids.h"
#include "screen/controls.h"
#include "screen/screen.h"

namespace quorvex {

class Match_Out;
class Match_Play;
class Match_Practice;
class Match_Round;
class Match_Scores;
class Match_Status;
class Match_Title;

/// The framed window around the scoreboard, sized for the match's number of players.
class Match_Knockout : public Canvas {
public:
    Match_Knockout();

    /// Above 30 players is a fault, and the window keeps its size.
    void Setup(int nPlayers_Maximum);
    void Load(bool bIncludeYou, int nPlayer_You, const std::vector<MatchEntry>& entries,
              bool bWinner_Possible);
    void Hiding();

    const Match_Scores& Scores() const { return *scores_; }
    const ui::Box& Frame() const { return *W; }

private:
    ui::Box* W = nullptr;
    Match_Scores* scores_ = nullptr;
    double g_nWidth = 0;
    double g_nHeight = 0;
};

/// The page of one knockout match. While it is shown it polls the server for the match's news,
/// and from it the user plays the round's game and practice games, and copies the match.
class QX_Knockout_Match : public Screen {
public:
    static constexpr int kPollInterval = 7000;
    /// Before the page first shows in a run.
    static constexpr int kFirstDisplayDelay = 750;

    QX_Knockout_Match();

    void Start(const std::string& szMatch);

    const Match_Knockout& Scoreboard() const { return *Match_Knockout_; }

private:
    void Hiding() override;

    void cbInterval();
    void cbMatch(const MatchRound& match);
    void ckRound(int nRound);
    void ckPlay();
    void ckPractice();
    void ckCopy();
    /// Starts the round's game, or a practice game.
    void CreateGame(bool bPractice);
    void cbGQ_Create();
    void GameOver();

    Match_Title* Match_Title_ = nullptr;
    Match_Knockout* Match_Knockout_ = nullptr;
    Match_Out* Match_Out_Winner = nullptr;
    Match_Round* Match_Round_ = nullptr;
    Match_Out* Match_Out_ = nullptr;
    ui::Box* hPlayPractice = nullptr;
    Match_Play* Match_Play_ = nullptr;
    Match_Practice* Match_Practice_ = nullptr;
    ui::Box* hStatus = nullptr;
    Match_Status* Match_Status_ = nullptr;

    std::string g_szMatch;
    int g_nRound = 0;
    std::string g_szDescription;
    int g_nRound_You = 0;
    int g_nStatus_You = 0;
    int g_nPractices = 0;
    int g_nPractices_Allowed = 0;
    bool g_bPlaying = false;
    bool g_bRounding = false;
    bool g_bIntervaling = false;
    /// A round chosen while a poll was under way; -1 for none.
    int g_nRoundClick = -1;
    bool g_bFirst = true;
    cInterval poll_;
    cInterval firstDisplay_;
};

}  // namespace quorvex
