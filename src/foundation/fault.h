#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "protocol/constants.h"

namespace quorvex {

using Callback = std::function<void()>;

/// The fault reporter. A report stops the game behind the "Application Error!" alert until Try
/// Again. Each form names the reporting class, its operation and a point within that operation, and
/// returns `RC::ERROR`.
namespace cF {

/// Only the first report is shown and logged, and after it those that carry an error code.
int Error(std::string_view CN, std::string_view F, int nEID, std::string_view szError,
          std::string_view szErrorCode = G::FATAL_ERROR_CODE_BLANK);
/// "Function call failed!"
int FCF(std::string_view CN, std::string_view F, int nEID);
/// "Unhandled (7)"
int UN(std::string_view CN, std::string_view F, int nEID, int nUN);
/// "Unhandled (text)"
int US(std::string_view CN, std::string_view F, int nEID, std::string_view szUS);
/// "RC Error (7)"
int ER(std::string_view CN, std::string_view F, int nEID, int nRC);
/// "Shouldn't get here!"
int SGH(std::string_view CN, std::string_view F, int nEID);
/// "object is null!"
int Null(std::string_view CN, std::string_view F, int nEID, std::string_view szObject);
/// "object has not been set!"
int NotSet(std::string_view CN, std::string_view F, int nEID, std::string_view szObject);

/// `FCF` for a catch block. It also says on standard error what was thrown.
int Caught(std::string_view CN, std::string_view F, int nEID);

/// The code of the last shown report, or the blank marker.
std::string ErrorCode(bool bClear);
/// The number of reports, shown or not, since the start or the last `ClearShown`.
int ShownCount();
void ClearShown();

}  // namespace cF

/// The two error states, which last until Try Again. No screen shows itself while one is set.
namespace cError {

bool Application();
void Application_Set();
void Application_Clear();
bool Internet();
void Internet_Set();
void Internet_Clear();

inline bool Any() {
    return Application() || Internet();
}

}  // namespace cError

/// Runs the call and reports any throw, that of an empty callback too, as "Function call failed!".
/// The call is taken by value, so a callback may replace itself. True if it ran through.
template <class Call>
bool Guard(std::string_view CN, std::string_view F, int point, Call call) {
    try {
        call();
        return true;
    } catch (...) {
        cF::Caught(CN, F, point);
        return false;
    }
}

}  // namespace quorvex
