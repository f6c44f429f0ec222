/*
 * Passes trace lines on to the application's consoles or alert box, and separately gathers a debug
 * log in one string. Each log entry is appended with a prefix and a line feed, and the string
 * grows until `Clear` empties it. `TimeDiff` writes to the same log and keeps two clock readings
 * between calls, which `Clear` leaves alone.
 */
#include "foundation/trace.h"

#include <cstdint>
#include <optional>

#include "foundation/application.h"
#include "platform/clock.h"
#include "platform/services.h"

namespace quorvex {
namespace {

std::string g_szDebugLogData;
// Empty until the first `TimeDiff`, so that a clock reading of 0 still counts as a real start.
std::optional<std::int64_t> g_nApplication_GetTimer_Start_Testing;
std::optional<std::int64_t> g_nApplication_GetTimer_Last_Testing;
bool g_bNoErrorError = true;

void ToDebugConsole(std::string_view F, const std::string& sz) {
    Guard("tm", F, 10, [&] { cApp::Get().tmdAdd(sz); });
}

void AppendLine(std::string_view prefix, std::string_view sz) {
    g_szDebugLogData.append(prefix).append(sz).append("\n");
}

}  // namespace

namespace tm {

void c(const std::string& sz) {
    Guard("tm", "c", 10, [&] { cApp::Get().tmcAdd(sz); });
}

void d(const std::string& sz) {
    ToDebugConsole("d", sz);
}

void j(const std::string& sz) {
    ToDebugConsole("j", sz);
}

void k(const std::string& sz) {
    ToDebugConsole("k", sz);
}

void a(const std::string& sz) {
    Guard("tm", "a", 10, [&] {
        const std::string time = std::to_string(platform::GetClock().Milliseconds());
        cApp::Get().ShowPlainAlert("[" + time + "] " + sz);
    });
}

}  // namespace tm

namespace cDebug {

void Log(std::string_view sz) {
    AppendLine("LOG: ", sz);
}

void Add(std::string_view sz) {
    AppendLine("- ", sz);
}

void PermanentAdd(std::string_view sz) {
    Add(sz);
}

// Refers to the live log, so later entries and `Clear` change what the caller sees; copy it to
// keep a snapshot.
const std::string& GetLogData() {
    return g_szDebugLogData;
}

void Clear() {
    g_szDebugLogData.clear();
}

void TimeDiff(std::string_view szDescription, bool bResetTime) {
    const std::int64_t now = platform::GetClock().Milliseconds();
    // A first call or a reset uses the present time for both readings and logs differences of 0.
    // Calls at 100, 150 and 180 log 0 and 0, then 50 and 50, then 80 and 30.
    const std::int64_t start =
        bResetTime ? now : g_nApplication_GetTimer_Start_Testing.value_or(now);
    const std::int64_t last = bResetTime ? now : g_nApplication_GetTimer_Last_Testing.value_or(now);
    g_nApplication_GetTimer_Start_Testing = start;
    g_nApplication_GetTimer_Last_Testing = now;
    Log(std::string(szDescription) + ", Timer_Current," + std::to_string(now) +
        ", Timer_Difference_Start," + std::to_string(now - start) + ", Timer_Difference_Last," +
        std::to_string(now - last));
}

void ClearNoErrorError() {
    g_bNoErrorError = true;
}

bool NoErrorError() {
    return g_bNoErrorError;
}

}  // namespace cDebug

}  // namespace quorvex
