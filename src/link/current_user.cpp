/*
 * Holds the one current account and passes its changes on to the title bar and the stored record.
 * Signing in is a chain: `Login_Finish` clears the play counts and calls `Add_Finish`, which calls
 * `UpdateFromLS` and then writes the record, while a start from the stored record enters at
 * `UpdateFromLS` and writes nothing. The preference and dialog functions further down answer from
 * this account, the server id and a flag of their own.
 */
#include "link/current_user.h"

#include "foundation/application.h"
#include "foundation/bits.h"
#include "foundation/countries.h"
#include "link/local_records.h"
#include "link/play_counts.h"
#include "link/server_address.h"

namespace quorvex {

namespace cSC_UR {
namespace {

bool g_bLoggedIn = false;
Account current;

void Store() {
    cLS_User::WriteRegistered(current);
}

}  // namespace

bool LoggedIn() {
    return g_bLoggedIn;
}
bool NotLoggedIn() {
    return !g_bLoggedIn;
}
bool NLI() {
    return !g_bLoggedIn;
}
const std::string& Email() {
    return current.szEmail;
}
const std::string& Email_Teacher() {
    return current.szEmail_Teacher;
}
const std::string& First() {
    return current.szFirst;
}
const std::string& Last() {
    return current.szLast;
}
int CountryCode() {
    return current.nCountry;
}
int Preferences() {
    return current.nPreferences;
}

void UpdateFromLS(Account account) {
    g_bLoggedIn = true;
    current = std::move(account);
    // Commands take their user id from `cUPID`, not from `current`, so signing in has to set both.
    cUPID::Set(current.baUPID);
    // Comes last because it reads the flag and the account set above.
    TB_SetUser(false);
}

void Add_Finish(Account account) {
    UpdateFromLS(std::move(account));
    Store();
}

void Login_Finish(Account account) {
    cDB_Training_PlayCount::Clear();
    Add_Finish(std::move(account));
}

void UpdateDetails_Finish(std::string szEmail, std::string szFirst, std::string szLast,
                          int nCountry) {
    // An answer can arrive after a log-out. Storing then would write a registered record from the
    // emptied account.
    if (!g_bLoggedIn) {
        return;
    }
    current.szEmail = std::move(szEmail);
    current.szFirst = std::move(szFirst);
    current.szLast = std::move(szLast);
    current.nCountry = nCountry;
    TB_SetUser(false);
    Store();
}

void UpdateDetails_Email_Teacher(std::string szEmail_Teacher) {
    if (!g_bLoggedIn) {
        return;
    }
    current.szEmail_Teacher = std::move(szEmail_Teacher);
    TB_SetUser(false);
    Store();
}

void UpdatePreferences_Finish(int nPreferences) {
    if (g_bLoggedIn) {
        // The change in memory has to come first, since `Store` writes whatever `current` holds.
        UpdatePreferences_Start(nPreferences);
        Store();
    }
}

void UpdatePreferences_Start(int nPreferences) {
    current.nPreferences = nPreferences;
}

void LogOut() {
    g_bLoggedIn = false;
    // The right side is built from the old email before the assignment, so the login survives
    // while the id, the names, the country (-1) and the preferences (0) return to their defaults.
    // The id in `cUPID` is left alone.
    current = Account{.szEmail = current.szEmail};
    TB_SetUser(true);
}

// Removes the two files and the account, but the tables in `cSSL` and the id in `cUPID` stay in
// force until they are set again. The play counts go for an anonymous user too.
void ForgetIdentity() {
    cLS_User::Delete();
    cLS_SSL::Delete();
    if (g_bLoggedIn) {
        LogOut();
    }
    cDB_Training_PlayCount::Clear();
}

void TB_SetUser(bool bLogOut) {
    constexpr std::string_view CN = "cSC_UR";
    constexpr std::string_view F = "TB_SetUser";
    if (bLogOut) {
        Guard(CN, F, 10, [] { cApp::Get().TB_SetUser("", "", ""); });
        return;
    }
    Guard(CN, F, 11, [] {
        cApp::Get().TB_SetUser(
            current.szFirst, current.szLast,
            g_bLoggedIn ? cUniqueID_Countries::GetCountryName(current.nCountry) : "");
    });
}

}  // namespace cSC_UR

namespace cSC_UR_Preferences {
namespace {

bool Prefers(int bit) {
    // The bits count only for a signed-in user on `SID::QX`. On another server, even a user whose
    // preferences are 0 gets sound, music and error messages.
    return cSC_UR::NotLoggedIn() || cServer::SID() != SID::QX ||
           cPreferenceFlags::CheckBitSet(cSC_UR::Preferences(), bit);
}

}  // namespace

bool GetSendErrorMessages() {
    return Prefers(cPreferenceFlags::kSendErrorMessages);
}
bool GetSound() {
    return Prefers(cPreferenceFlags::kSound);
}
bool GetMusic() {
    return Prefers(cPreferenceFlags::kMusic);
}

}  // namespace cSC_UR_Preferences

namespace cUR_Dialog {
namespace {

constexpr bool g_bActive_Country = false;
bool g_bActive_Last = true;

}  // namespace

void Setup(int nSID) {
    // Covers the ids between the two as well, so it depends on the order of the `SID` values. An
    // id outside the range is reported and leaves the flag as it was.
    if (nSID >= SID::JQ && nSID <= SID::QTV) {
        Disable_Last();
    } else {
        cF::UN("cUR_Dialog", "Setup", 10, nSID);
    }
}

void Disable_Last() {
    // Nothing here sets the flag back to true, so one call holds for the rest of the run.
    g_bActive_Last = false;
}
bool Last() {
    return g_bActive_Last;
}
bool Country() {
    return g_bActive_Country;
}

}  // namespace cUR_Dialog

}  // namespace quorvex
