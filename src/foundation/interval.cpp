/*
 * Runs a repeating and a one-shot timer on the platform clock, holding one timer id for each.
 * Starting either first cancels its predecessor, and both cancel through the same helper, which
 * also resets the id.
 */
#include "foundation/interval.h"

#include <utility>

#include "platform/services.h"

namespace quorvex {

cInterval::~cInterval() {
    // The callbacks may refer to things that go away with the owner, so neither timer may outlast
    // this object.
    Stop();
    CancelSingle();
}

void cInterval::Start(Callback functionInterval, int nIntervalInMilliseconds) {
    // Without this the old id would be overwritten and its timer would run on with nothing left to
    // stop it.
    Stop();
    g_nIntervalID = platform::GetClock().StartTimer(
        nIntervalInMilliseconds, true,
        [call = std::move(functionInterval)] { Guard("cInterval", "cbInterval", 10, call); });
}

void cInterval::Stop() {
    Cancel(g_nIntervalID);
}

void cInterval::Single(Callback functionInterval, int nIntervalInMilliseconds) {
    CancelSingle();
    // The id stays set after the one-shot has fired, so a later cancel can pass `StopTimer` an id
    // whose timer is already over.
    g_nIntervalID_Single = platform::GetClock().StartTimer(
        nIntervalInMilliseconds, false, [call = std::move(functionInterval)] {
            Guard("cInterval", "cbInterval_Single", 10, call);
        });
}

void cInterval::CancelSingle() {
    Cancel(g_nIntervalID_Single);
}

void cInterval::Cancel(platform::Clock::TimerId& timer) {
    // A class-wide timer outlives the clock, whose timers have then ended with it.
    platform::Clock* const clock = platform::Installed().clock;
    if (timer != kNone && clock != nullptr) {
        clock->StopTimer(timer);
    }
    // Makes a second cancel do nothing and `Running` answer false, even when there was no clock to
    // tell.
    timer = kNone;
}

}  // namespace quorvex
