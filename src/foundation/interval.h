#pragma once

#include "foundation/fault.h"
#include "platform/clock.h"

namespace quorvex {

/// A repeating timer and a one-shot timer, independent of each other. Both end with the object,
/// and a throw from either callback is reported as a fault.
class cInterval {
public:
    cInterval() = default;
    cInterval(const cInterval&) = delete;
    cInterval& operator=(const cInterval&) = delete;
    ~cInterval();

    /// Replaces the repeating timer.
    void Start(Callback functionInterval, int nIntervalInMilliseconds);
    /// Stops the repeating timer only.
    void Stop();
    bool Running() const { return g_nIntervalID != kNone; }

    /// Replaces the pending one-shot.
    void Single(Callback functionInterval, int nIntervalInMilliseconds);
    void CancelSingle();

private:
    static constexpr platform::Clock::TimerId kNone = 0;

    static void Cancel(platform::Clock::TimerId& timer);

    platform::Clock::TimerId g_nIntervalID = kNone;
    platform::Clock::TimerId g_nIntervalID_Single = kNone;
};

}  // namespace quorvex
