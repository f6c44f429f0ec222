/*
 * Keeps time as a plain number that only `Advance` moves, jumping from one due timer to the next.
 * Posted tasks run before the first timer and after each one.
 */
#include "support/manual_clock.h"

#include <algorithm>

#include "platform/services.h"

namespace quorvex::test {

ManualClock::ManualClock() {
    platform::Installed().clock = this;
}

ManualClock::~ManualClock() {
    platform::Installed().clock = nullptr;
}

ManualClock::TimerId ManualClock::StartTimer(int milliseconds, bool repeating,
                                             std::function<void()> fire) {
    // At least 1, since a repeating timer with a period of 0 would stay due and `Advance` would
    // never end.
    const int period = std::max(milliseconds, 1);
    timers_[++lastTimer_] = {milliseconds_.load() + period, period, repeating, std::move(fire)};
    return lastTimer_;
}

bool ManualClock::RunPosted() {
    const bool any = !posted_.empty();
    while (!posted_.empty()) {
        const auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
    return any;
}

void ManualClock::Advance(std::int64_t milliseconds, const std::function<void()>& settle) {
    const std::int64_t end = milliseconds_ + milliseconds;
    RunPosted();
    while (true) {
        const auto next = std::ranges::min_element(
            timers_, {}, [](const auto& entry) { return entry.second.due; });
        if (next == timers_.end() || next->second.due > end) {
            break;
        }
        // A copy, because the callback may stop its own timer and so erase the entry. A repeating
        // timer of 100 advanced by 250 fires at 100 and 200, and is next due at 300.
        const Timer timer = next->second;
        milliseconds_ = timer.due;
        if (timer.repeating) {
            next->second.due += timer.period;
        } else {
            timers_.erase(next);
        }
        timer.fire();
        RunPosted();
        if (settle) {
            settle();
        }
    }
    milliseconds_ = end;
}

}  // namespace quorvex::test
