#include "link/maintenance.h"

#include "foundation/application.h"
#include "foundation/interval.h"
#include "link/request_queue.h"
#include "platform/services.h"

namespace quorvex::cMM {
namespace {

constexpr std::string_view CN = "cMM";

/// Each stage runs a little longer than announced, so that the server is sure to be there first.
constexpr int kExtraSeconds = 5;
constexpr int kStage1Tick = 250;
constexpr int kStage2Tick = 500;
constexpr int kNoTime = -1;

int g_nMM1 = 0;
int g_nMM2 = 0;
std::int64_t g_nTimer = 0;
bool g_bStage2 = false;
cInterval g_oInterval;

int SecondsLeftOf(int seconds) {
    const std::int64_t elapsed = platform::GetClock().Milliseconds() - g_nTimer;
    return static_cast<int>((seconds * std::int64_t{1000} - elapsed) / 1000);
}

void StartCountdown(Callback tick, int period) {
    g_nTimer = platform::GetClock().Milliseconds();
    g_oInterval.Start(std::move(tick), period);
}

void HideBanner(std::string_view F) {
    Guard(CN, F, 10, [] { cApp::Get().shMM_Stage1(); });
}

/// The maintenance panel has no Try Again, so an error state that arose during the countdown
/// would keep it up for ever.
void Restart() {
    cError::Application_Clear();
    cError::Internet_Clear();
    cTCP_Request::Reset();
    cF::ClearShown();
    cApp::Get().Startup_MM_Restart();
}

void cbStage2() {
    constexpr std::string_view F = "cbStage2";
    const int remaining = SecondsLeftOf(g_nMM2);
    if (remaining > 1) {
        Guard(CN, F, 12, [&] { cApp::Get().tmaMM_Stage2(remaining); });
        return;
    }
    Stop();
    HideBanner(F);
    Guard(CN, F, 11, Restart);
}

void StartStage2() {
    g_bStage2 = true;
    StartCountdown(cbStage2, kStage2Tick);
    HideBanner("Stage2_Start");
}

void cbStage1() {
    constexpr std::string_view F = "cbStage1";
    const int remaining = SecondsLeftOf(g_nMM1);
    if (remaining > 1) {
        Guard(CN, F, 12, [&] { cApp::Get().ssMM_Stage1(remaining); });
        return;
    }
    Stop();
    HideBanner(F);
    Guard(CN, F, 11, [] { cApp::Get().tmaMM_Stage2(kNoTime); });
    StartStage2();
}

void StartStage1() {
    g_bStage2 = false;
    StartCountdown(cbStage1, kStage1Tick);
}

}  // namespace

bool Load(const MaintenanceBlock& block) {
    const std::optional<MaintenanceNotice> notice = ReadMaintenanceBlock(block);
    if (!notice) {
        cF::Error(CN, "CRC", 10, "CRC mismatch");
        return true;
    }
    if (notice->stage1Seconds == 0 && notice->stage2Seconds == 0) {
        cF::Error(CN, "Load", 10, "bMM1 and bMM2 are both false!");
        return true;
    }
    g_nMM1 = notice->stage1Seconds + kExtraSeconds;
    g_nMM2 = notice->stage2Seconds + kExtraSeconds;
    if (notice->stage1Seconds != 0) {
        StartStage1();
    } else {
        StartStage2();
    }
    return false;
}

bool Stage2() {
    return g_bStage2;
}

void Stop() {
    g_oInterval.Stop();
}

}  // namespace quorvex::cMM
