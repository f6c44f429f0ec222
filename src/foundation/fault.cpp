/*
 * Turns every kind of fault report into one path: the short forms only build a text and pass it to
 * `Error`. That counts the report, sets the application error state, hides the windows and then
 * decides whether to announce it. The count, the last code and the two error states are shared by
 * the whole program. Calls into the application run inside `Guard`, whose own failure report comes
 * back through `Error`, so the code must bear being re-entered at those points.
 */
#include "foundation/fault.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "foundation/application.h"
#include "foundation/trace.h"
#include "protocol/return_codes.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

// Counts unshown reports too; 0 means that the next report is treated as the first.
int g_nFatahShownCount = 0;
std::string g_szErrorCode;
bool g_bApplication = false;
bool g_bInternet = false;
bool hidingWindows = false;

// Gives, for example, "[cDataChunk,Setup,11]".
std::string Place(std::string_view CN, std::string_view F, int nEID) {
    return "[" + std::string(CN) + "," + std::string(F) + "," + std::to_string(nEID) + "]";
}

/// A screen that reports a fault while it is being hidden must not start the hiding over.
void HideWindows(Application& application) {
    // Sets the flag and reads its old value in one step; a nested call finds true and leaves.
    if (std::exchange(hidingWindows, true)) {
        return;
    }
    // `Guard` catches a throw, so the flag is cleared afterwards in any case. The report of that
    // throw is made while the flag is still set, and so does not start the hiding again.
    Guard("cF", "Error", 10, [&] { application.HideAllWindows(); });
    hidingWindows = false;
}

void Announce(Application& application, const std::string& line) {
    // The alert and the log have separate guards, so a throw from the alert does not cost the log
    // entry. The report of such a throw is a later one with a blank code, which `Error` drops
    // before it gets here again.
    Guard("cF", "Error", 11, [&] { application.tmaError(TID::TMA_ERROR_GENERIC); });
    Guard("cF", "Error", 12, [&] {
        if (application.SendsErrorMessages()) {
            application.LogError(line);
        }
    });
    tm::d(line);
}

}  // namespace

namespace cF {

int Error(std::string_view CN, std::string_view F, int nEID, std::string_view szError,
          std::string_view szErrorCode) {
    // The texts may belong to something that the steps below reset.
    const std::string line = Place(CN, F, nEID) + "  " + std::string(szError);
    std::string code(szErrorCode);
    // Counted before the windows are hidden, so a fault raised during the hiding is already a
    // later one and can't take the place of this report.
    const bool first = ++g_nFatahShownCount == 1;

    // Must come before the hiding, since the set state is what keeps other screens from showing
    // themselves.
    cError::Application_Set();
    Application* const application = cApp::Find();
    if (application != nullptr) {
        HideWindows(*application);
    }
    // A second report with the blank code ends here, having only been counted and having hidden
    // the windows; a second one with a real code goes on.
    if (!first && code == G::FATAL_ERROR_CODE_BLANK) {
        return RC::ERROR;
    }

    // Stored before the announcement, so that `ErrorCode` already answers with this report's code
    // while the alert is being put up.
    g_szErrorCode = std::move(code);
    if (application != nullptr) {
        Announce(*application, line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    return RC::ERROR;
}

int FCF(std::string_view CN, std::string_view F, int nEID) {
    return Error(CN, F, nEID, "Function call failed!");
}

int UN(std::string_view CN, std::string_view F, int nEID, int nUN) {
    return US(CN, F, nEID, std::to_string(nUN));
}

int US(std::string_view CN, std::string_view F, int nEID, std::string_view szUS) {
    return Error(CN, F, nEID, "Unhandled (" + std::string(szUS) + ")");
}

int ER(std::string_view CN, std::string_view F, int nEID, int nRC) {
    return Error(CN, F, nEID, "RC Error (" + std::to_string(nRC) + ")");
}

int SGH(std::string_view CN, std::string_view F, int nEID) {
    return Error(CN, F, nEID, "Shouldn't get here!");
}

int Null(std::string_view CN, std::string_view F, int nEID, std::string_view szObject) {
    return Error(CN, F, nEID, std::string(szObject) + " is null!");
}

int NotSet(std::string_view CN, std::string_view F, int nEID, std::string_view szObject) {
    return Error(CN, F, nEID, std::string(szObject) + " has not been set!");
}

int Caught(std::string_view CN, std::string_view F, int nEID) {
    std::string reason = "an unknown exception";
    try {
        // Throws the current exception again to learn its type. This works only while a catch
        // block is active; outside one it ends the program.
        throw;
    } catch (const std::exception& exception) {
        reason = exception.what();
    } catch (...) {
    }
    // The reason is written here because the report that follows has a fixed text without it.
    std::fprintf(stderr, "%s caught: %s\n", Place(CN, F, nEID).c_str(), reason.c_str());
    return FCF(CN, F, nEID);
}

std::string ErrorCode(bool bClear) {
    // Clearing hands out the old code and leaves the blank marker in its place.
    return bClear ? std::exchange(g_szErrorCode, G::FATAL_ERROR_CODE_BLANK) : g_szErrorCode;
}

int ShownCount() {
    return g_nFatahShownCount;
}

void ClearShown() {
    // Makes the next report count as the first. The stored code and the error states are left
    // alone.
    g_nFatahShownCount = 0;
}

}  // namespace cF

namespace cError {

bool Application() {
    return g_bApplication;
}
void Application_Set() {
    g_bApplication = true;
}
void Application_Clear() {
    g_bApplication = false;
}
bool Internet() {
    return g_bInternet;
}
// `Error` sets only the application state; this one is set apart from it.
void Internet_Set() {
    g_bInternet = true;
}
void Internet_Clear() {
    g_bInternet = false;
}

}  // namespace cError

}  // namespace quorvex
