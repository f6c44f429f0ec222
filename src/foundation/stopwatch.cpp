/*
 * Times one game against the platform clock and turns times into text for several displays.
 * `Start` stores the clock reading and starts the ticks; the ticks and `Stop` both subtract that
 * one reading, so a late tick doesn't shift later times. The start time and the interval are
 * shared by the whole program, so there is one running game at a time and a new `Start` replaces
 * the start time. The text functions use none of this state.
 */
#include "foundation/stopwatch.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/application.h"
#include "foundation/interval.h"
#include "platform/services.h"
#include "protocol/byte_order.h"

namespace quorvex {
namespace {

constexpr int g_nTimerIntervalMillisecond = 40;
constexpr int kLongestLikelyGame = 500'000;
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

cInterval g_oInterval;
std::int64_t g_nStartTimer = 0;

// Subtracts in 64 bits and caps before narrowing, so a span of more than about 24 days gives the
// largest int instead of a wrapped value.
int ElapsedAt(std::int64_t now) {
    return static_cast<int>(
        std::min<std::int64_t>(now - g_nStartTimer, std::numeric_limits<int>::max()));
}

std::string Counted(int count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

void cTimer::Start(std::function<void(int)> cbProgessiveTimer) {
    g_nStartTimer = platform::GetClock().Milliseconds();
    g_oInterval.Start(
        [tick = std::move(cbProgessiveTimer)] {
            tick(ElapsedAt(platform::GetClock().Milliseconds()));
        },
        g_nTimerIntervalMillisecond);
}

int cTimer::Stop() {
    g_oInterval.Stop();
    const std::int64_t now = platform::GetClock().Milliseconds();
    const int total = ElapsedAt(now);
    // A time above 500 seconds is only logged, with both clock readings; the caller still gets it
    // unchanged.
    if (total > kLongestLikelyGame) {
        Guard("cTimer", "Stop", 10, [&] {
            cApp::Get().LogError("TT: " + std::to_string(total) + " (" + std::to_string(now) + "," +
                                 std::to_string(g_nStartTimer) + ")");
        });
    }
    return total;
}

void cTimer::Abandon() {
    g_oInterval.Stop();
}

std::string cTimer::Format(int nTimeInMilliseconds) {
    const int time = std::max(nTimeInMilliseconds, 0);
    // Adding 1000 and dropping the leading "1" keeps the zeros of the fraction: 12030 gives 12 and
    // "1030", hence "12.030".
    return std::to_string(time / 1000) + "." + std::to_string(1000 + time % 1000).substr(1);
}

std::string cTimer::FullFormat_Seconds(int nTimeInSeconds) {
    const int time = std::max(nTimeInSeconds, 0);
    std::string text;
    if (time >= kDay) {
        text += std::to_string(time / kDay) + "d ";
    }
    // Tests the whole time, not what is left after the days, so zero units below the largest one
    // are still written: 86400 seconds gives a day followed by zero hours, minutes and seconds.
    if (time >= kHour) {
        text += cNC::Digits2(time % kDay / kHour) + "h ";
    }
    if (time >= kMinute) {
        text += cNC::Digits2(time % kHour / kMinute) + "m ";
    }
    return text + cNC::Digits2(time % kMinute) + "s";
}

std::string cTimer::FullFormat_Milliseconds(int nTimeInMilliseconds) {
    return FullFormat_Seconds(nTimeInMilliseconds / 1000);
}

std::string cFormat::Time_OneDecimalPlace(int nTimeInMilliseconds) {
    const int time = std::max(nTimeInMilliseconds, 0);
    // The division drops the lower digits: 12399 leaves 399, which gives 3.
    return std::to_string(time / 1000) + "." + std::to_string(time % 1000 / 100) + " seconds";
}

std::string cTime::HoursMinutesSeconds(int nTime) {
    if (nTime < kMinute) {
        return Counted(nTime, "second");
    }
    // From one minute on, minutes and seconds are both written even when zero, so 60 gives "1
    // minute 0 seconds".
    const std::string hours = nTime >= kHour ? Counted(nTime / kHour, "hour") + " " : "";
    return hours + Counted(nTime % kHour / kMinute, "minute") + " " +
           Counted(nTime % kMinute, "second");
}

}  // namespace quorvex
