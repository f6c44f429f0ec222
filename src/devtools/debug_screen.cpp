#include "devtools/debug_screen.h"

#include "foundation/trace.h"
#include "link/account_commands.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "screen/buttons.h"

namespace quorvex {
namespace {

/// The end of the log, from the start of a line, so that it stays on the screen however long the
/// log grows.
std::string LatestLines(const std::string& log, int count) {
    std::size_t from = log.size();
    // The log ends with a line feed, which does not begin a line.
    for (int lines = 0; from > 0 && lines <= count; ++lines) {
        const std::size_t feed = log.rfind('\n', from - 1);
        if (feed == std::string::npos) {
            return log;
        }
        from = feed;
    }
    return from == 0 ? log : log.substr(from + 1);
}

}  // namespace

Debug::Debug() : Screen("Debug") {
    Add(TBC_Top({.align = Left, .gap = 30, .padding = Insets(120, kTitleBarHeight + 60, 120, 0)},
                HB({.gap = 40},  //
                   PushButton("Clear").OnTap([this] { Clear(); }),
                   PushButton("Speed Test").OnTap([this] { InternetConnectionTest(); })),
                VB({.width = Full}, Figures("", {.size = 70, .width = Full}).Keep(tDebugBottom))));
}

void Debug::Start() {
    tDebugBottom->SetText(LatestLines(cDebug::GetLogData(), kShownLines));
    ShowWhenLaidOut();
}

void Debug::Clear() {
    tDebugBottom->SetText("");
    cDebug::Clear();
}

void Debug::InternetConnectionTest() {
    g_nGetTimer_InternetConnectionTest = platform::GetClock().Milliseconds();
    cSC_UT_InternetTest::Go([this] { cbInternetTest(); });
}

void Debug::cbInternetTest() {
    const std::int64_t taken =
        platform::GetClock().Milliseconds() - g_nGetTimer_InternetConnectionTest;
    cDebug::PermanentAdd("Internet Connection Test Timetaken: " + std::to_string(taken));
}

}  // namespace quorvex
