#pragma once

#include <string>

#include "protocol/bytes.h"

namespace quorvex {

/// What the game knows of a registered user. The password is never part of it.
struct Account {
    Bytes baUPID{};
    std::string szEmail{};
    std::string szEmail_Teacher{};
    std::string szFirst{};
    std::string szLast{};
    int nCountry = -1;
    int nPreferences = 0;

    bool operator==(const Account&) const = default;
};

/// The current user: anonymous, or signed in to an account. It keeps the title bar and the stored
/// record in step, and takes a change only once the server has accepted it.
namespace cSC_UR {

bool LoggedIn();
bool NotLoggedIn();
bool NLI();

/// The login, which outlasts a log-out.
const std::string& Email();
const std::string& Email_Teacher();
const std::string& First();
const std::string& Last();
/// -1 for none.
int CountryCode();
int Preferences();

/// Signs in with the stored record.
void UpdateFromLS(Account account);
/// Signs in to the account that has just been registered, and stores it.
void Add_Finish(Account account);
/// Signs in to another account, stores it, and forgets the previous identity's play counts.
void Login_Finish(Account account);

// These three do nothing for an anonymous user.
void UpdateDetails_Finish(std::string szEmail, std::string szFirst, std::string szLast,
                          int nCountry);
void UpdateDetails_Email_Teacher(std::string szEmail_Teacher);
void UpdatePreferences_Finish(int nPreferences);
/// Only in memory.
void UpdatePreferences_Start(int nPreferences);

/// Only in memory: the stored record and the new identity are the caller's to see to.
void LogOut();
/// For an identity or tables that the server no longer knows: the id was withdrawn by a password
/// change or a deletion on another device, or the server's database is another one. Both are
/// forgotten, on disk too, so that the restart behind Try Again asks for new ones, and the player
/// goes on logged out, with no play counts, instead of meeting the same refusal again.
void ForgetIdentity();
/// Hands the user, or for a log-out nobody, to the title bar.
void TB_SetUser(bool bLogOut);

}  // namespace cSC_UR

/// The user's preferences. Each holds unless a signed-in user has switched it off.
namespace cSC_UR_Preferences {

bool GetSendErrorMessages();
bool GetSound();
bool GetMusic();

}  // namespace cSC_UR_Preferences

/// Which details the account forms ask for and the title bar shows.
namespace cUR_Dialog {

void Setup(int nSID);
void Disable_Last();
bool Last();
bool Country();

}  // namespace cUR_Dialog

}  // namespace quorvex
