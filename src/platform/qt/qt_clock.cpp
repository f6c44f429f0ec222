/*
 * Serves the time, timers and posted tasks from Qt's event loop. Timers are kept under numbers
 * that only grow, a timeout finds its entry by Qt's id, and callbacks run through the guard.
 */
#include "platform/qt/qt_clock.h"

#include <algorithm>

#include <QDateTime>
#include <QTimerEvent>

#include "platform/qt/event_guard.h"
#include "platform/services.h"

namespace quorvex::platform {

QtClock::QtClock() {
    elapsed_.start();
    Installed().clock = this;
}

QtClock::~QtClock() {
    Installed().clock = nullptr;
}

std::int64_t QtClock::Milliseconds() const {
    return elapsed_.elapsed();
}

LocalTime QtClock::Now() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    return {date.year(), date.month(), date.day(), now.time().hour(), now.time().minute()};
}

Clock::TimerId QtClock::StartTimer(int milliseconds, bool repeating, std::function<void()> fire) {
    // At 0 Qt would fire a repeating timer on every pass of the event loop.
    const int qtId = startTimer(std::max(milliseconds, 1), Qt::PreciseTimer);
    timers_[++lastTimer_] = {qtId, repeating, std::move(fire)};
    return lastTimer_;
}

void QtClock::StopTimer(TimerId timer) {
    if (const auto stopped = timers_.extract(timer)) {
        killTimer(stopped.mapped().qtId);
    }
}

void QtClock::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(
        static_cast<QObject*>(this), [task = std::move(task)] { RunFromEventLoop(task); },
        Qt::QueuedConnection);
}

void QtClock::timerEvent(QTimerEvent* event) {
    const auto due = std::ranges::find(timers_, event->timerId(),
                                       [](const auto& entry) { return entry.second.qtId; });
    if (due == timers_.end()) {
        return;
    }
    // Copied out first, because the entry may be gone by the time it runs: a one-shot timer is
    // removed here, and a repeating one may stop itself.
    auto fire = due->second.fire;
    if (!due->second.repeating) {
        StopTimer(due->first);
    }
    RunFromEventLoop(std::move(fire));
}

}  // namespace quorvex::platform
