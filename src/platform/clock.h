#pragma once

#include <cstdint>
#include <functional>

namespace quorvex::platform {

struct LocalTime {
    int year = 2000;
    int month = 1;  ///< 1 is January.
    int day = 1;
    int hour = 0;
    int minute = 0;
};

/// Time, timers and the event loop's own queue. Every callback runs from the event loop.
class Clock {
public:
    /// Never 0, and never given out twice.
    using TimerId = std::uint64_t;

    virtual ~Clock() = default;

    /// Since the process started.
    virtual std::int64_t Milliseconds() const = 0;
    virtual LocalTime Now() const = 0;

    virtual TimerId StartTimer(int milliseconds, bool repeating, std::function<void()> fire) = 0;
    /// Harmless for a timer that has ended, and safe from inside the timer's own callback.
    virtual void StopTimer(TimerId timer) = 0;

    /// Runs the task as soon as the current event has been handled.
    virtual void Post(std::function<void()> task) = 0;
};

}  // namespace quorvex::platform
