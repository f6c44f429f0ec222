#pragma once

#include <string>
#include <string_view>

namespace quorvex {

/// Trace lines for developers. The live build has no consoles and drops them.
namespace tm {

/// To the comms console.
void c(const std::string& sz);
/// To the debug console, like `j` and `k`.
void d(const std::string& sz);
void j(const std::string& sz);
void k(const std::string& sz);
/// In a plain alert box, with the time, in every build.
void a(const std::string& sz);

}  // namespace tm

/// The log in memory that the Debug screen shows.
namespace cDebug {

void Log(std::string_view sz);
void Add(std::string_view sz);
void PermanentAdd(std::string_view sz);
const std::string& GetLogData();
void Clear();
/// Logs the time since the first and since the last such line.
void TimeDiff(std::string_view szDescription, bool bResetTime = false);
void ClearNoErrorError();
bool NoErrorError();

}  // namespace cDebug

}  // namespace quorvex
