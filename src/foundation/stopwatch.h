#pragma once

#include <functional>
#include <string>

namespace quorvex {

/// The stopwatch that times a game, and the texts of its times.
namespace cTimer {

/// Starts from zero and reports the elapsed milliseconds every 40 ms.
void Start(std::function<void(int milliseconds)> cbProgessiveTimer);
/// Ends the ticks and returns the milliseconds since `Start`.
int Stop();
/// Ends the ticks of a game that was left, without taking its time.
void Abandon();

/// "12.030"
std::string Format(int nTimeInMilliseconds);
/// "05s", "01h 02m 05s", "1d 01h 01m 01s"
std::string FullFormat_Seconds(int nTimeInSeconds);
std::string FullFormat_Milliseconds(int nTimeInMilliseconds);

}  // namespace cTimer

/// Writes a time for the training graph.
namespace cFormat {

/// "12.3 seconds", cut off rather than rounded.
std::string Time_OneDecimalPlace(int nTimeInMilliseconds);

}  // namespace cFormat

/// Writes a duration for the maintenance countdowns.
namespace cTime {

/// "59 seconds", "1 hour 0 minutes 1 second"
std::string HoursMinutesSeconds(int nTime);

}  // namespace cTime

}  // namespace quorvex
