#pragma once

#include <string>

#include "knockout/match_commands.h"
#include "screen/combo.h"
#include "screen/screen.h"

namespace quorvex {

class ImageButton;

/// The form on which a player sets up a new knockout match.
class QX_Knockout_Create : public Screen {
public:
    QX_Knockout_Create();

    void Start();

    // The form's values, as the wire carries them.
    int Players() const;
    int Difficulty() const;
    int Practices() const;
    bool IncludeYou() const;

private:
    void ckCreate();
    void cbCreate(bool bRequestLimit, const std::string& szMatch);

    ui::TextField* iDescription = nullptr;
    ItemCombo* cPlayers = nullptr;
    ItemCombo* cIncludeYou = nullptr;
    ItemCombo* cDifficulty = nullptr;
    ItemCombo* cPractices = nullptr;
};

/// The "Match Created!" screen: the new match's code, to hand out, and Continue into the match.
class Match_Create_Code : public Screen {
public:
    Match_Create_Code();

    void Start(int nSSID, const std::string& szMatch);

private:
    void cbContinue();

    int g_nSSID = SSID::QX_KNOCKOUT;
    std::string g_szMatch;
    ui::Label* tMatch = nullptr;
};

}  // namespace quorvex
