#pragma once

#include <atomic>
#include <deque>
#include <map>

#include "platform/clock.h"

namespace quorvex::test {

/// A clock that stands still until a test advances it. It is the platform's clock while it lives.
/// `Milliseconds` may be read from any thread, such as a server's that follows the clock.
class ManualClock : public platform::Clock {
public:
    ManualClock();
    ~ManualClock() override;

    std::int64_t Milliseconds() const override { return milliseconds_; }
    platform::LocalTime Now() const override { return localTime; }
    TimerId StartTimer(int milliseconds, bool repeating, std::function<void()> fire) override;
    void StopTimer(TimerId timer) override { timers_.erase(timer); }
    void Post(std::function<void()> task) override { posted_.push_back(std::move(task)); }

    /// Runs the posted tasks, and those that they post. False if there were none.
    bool RunPosted();
    /// Moves time on, firing timers in order. `settle` runs after each, before time moves again.
    void Advance(std::int64_t milliseconds, const std::function<void()>& settle = {});
    bool HasTimers() const { return !timers_.empty(); }

    platform::LocalTime localTime{2031, 1, 3, 14, 7};

private:
    struct Timer {
        std::int64_t due;
        int period;
        bool repeating;
        std::function<void()> fire;
    };

    std::atomic<std::int64_t> milliseconds_ = 0;
    TimerId lastTimer_ = 0;
    std::map<TimerId, Timer> timers_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace quorvex::test
