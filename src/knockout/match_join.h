#pragma once

#include <functional>
#include <string>

#include "knockout/match_commands.h"
#include "protocol/command_ids.h"
#include "screen/controls.h"
#include "screen/screen.h"

namespace quorvex {

/// The framed box in which a join code is typed and sent with Join.
class Match_Join_Input : public Canvas {
public:
    /// `onJoin` gets the code; `onBad` is told when the text is no code.
    Match_Join_Input(std::function<void(const std::string&)> onJoin, Callback onBad);

    /// Sends the code at once if one is given.
    void Start(const std::string& szMatch);
    void Focus();
    /// The submit step behind Join.
    void ckJoin();

private:
    ui::TextField* iCode = nullptr;
    std::function<void(const std::string&)> g_ckJoin;
    Callback g_cbBad;
};

/// The "Join Match" screen: joins a match by a typed code, or by the code of an invitation that
/// the user accepted.
class Match_Join : public Screen {
public:
    Match_Join();

    void Start(int nSSID, const std::string& szMatch);

private:
    void ckJoin(const std::string& szMatch);
    void cbBad();
    void cbJoin(const JoinRefusal& refusal);

    Match_Join_Input* input_ = nullptr;
    int g_nSSID = SSID::QX_KNOCKOUT;
    std::string g_szMatch;
    /// The join comes from an invitation.
    bool g_bJoinRemove = false;
};

}  // namespace quorvex
