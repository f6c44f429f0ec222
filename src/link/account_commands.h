#pragma once

#include <functional>
#include <string>

#include "foundation/fault.h"
#include "protocol/bytes.h"

// The commands of a user's account. Those that change it also change the current user, before
// they call back, and only if the server accepted.
namespace quorvex {

/// Takes the server's return code, one of `RC`.
using ReturnCodeCallback = std::function<void(int nRC)>;

/// Registers an account and signs in to it.
namespace cSC_UR_Add {

/// Begins a new registration. Its attempts share a retry id, by which the server knows a repeat.
void User_Register_Start();
void Go(std::function<void(int nRC, bool bRequestLimit)> cbApp, const std::string& szEmail,
        const std::string& szPassword, const std::string& szFirst, const std::string& szLast,
        int nCountry, int nPreferences, int nSC_TID, ByteView acSC_PID,
        const std::string& szSC_User);

}  // namespace cSC_UR_Add

/// Signs in.
namespace cSC_UR_Login {
void Go(ReturnCodeCallback cbApp, const std::string& szEmail, const std::string& szPassword);
}

/// Deletes the account on the server; logging out is up to the caller.
namespace cSC_UR_Edit_Delete {
void Go(ReturnCodeCallback cbApp);
}

/// Changes the login, the names and the country.
namespace cSC_UR_Edit_Details {
void Go(ReturnCodeCallback cbApp, const std::string& szEmail, const std::string& szFirst,
        const std::string& szLast, int nCountry);
}

/// Changes the password.
namespace cSC_UR_Edit_Password {
void Go(ReturnCodeCallback cbApp, const std::string& szOld, const std::string& szNew);
}

/// Changes the preferences.
namespace cSC_UR_Edit_Preferences {
void Go(ReturnCodeCallback cbApp, int nPreferences);
}

/// Changes the teacher's or parent's e-mail address.
namespace cSC_UR_Edit_Teacher {
void Go(ReturnCodeCallback cbApp, const std::string& szEmail);
}

/// Has a temporary password mailed.
namespace cSC_UR_TempPassword {
void Go(ReturnCodeCallback cbApp, const std::string& szEmail);
}

/// Sends a message to support.
namespace cSC_Support_Create {
void Go(ReturnCodeCallback cbApp, const std::string& szName, const std::string& szEmail,
        const std::string& szMessage);
}

/// A round trip to the server. The callback may be empty.
namespace cSC_UT_InternetTest {
void Go(Callback cbApp);
}

}  // namespace quorvex
