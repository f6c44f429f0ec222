#pragma once

#include <map>

#include <QElapsedTimer>
#include <QObject>

#include "platform/clock.h"

namespace quorvex::platform {

/// The real clock, on Qt's event loop. It is the platform's clock while it lives.
class QtClock final : public Clock, private QObject {
public:
    QtClock();
    ~QtClock() override;

    std::int64_t Milliseconds() const override;
    LocalTime Now() const override;
    TimerId StartTimer(int milliseconds, bool repeating, std::function<void()> fire) override;
    void StopTimer(TimerId timer) override;
    void Post(std::function<void()> task) override;

private:
    struct Timer {
        int qtId;  ///< Qt reuses these, so they are not handed out.
        bool repeating;
        std::function<void()> fire;
    };

    void timerEvent(QTimerEvent* event) override;

    QElapsedTimer elapsed_;
    TimerId lastTimer_ = 0;
    std::map<TimerId, Timer> timers_;
};

}  // namespace quorvex::platform
