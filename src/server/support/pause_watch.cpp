#include "server/support/pause_watch.h"

#include <ctime>

namespace quorvex::server {

PauseWatch::PauseWatch()
    : lastLook_(Boot()), thread_([this](const std::stop_token& stopping) {
          std::unique_lock lock(lock_);
          while (!stopping.stop_requested()) {
              woken_.wait_for(lock, stopping, kTick, [] { return false; });
              Look(Boot());
          }
      }) {}

PauseWatch::~PauseWatch() = default;

std::vector<Pause> PauseWatch::Take(Time now) {
    const std::scoped_lock lock(lock_);
    // The thread may not have run yet since the process ran again, while a request that came
    // in the pause is served already.
    const BootTime bootNow = Boot();
    Look(bootNow);
    std::vector<Pause> pauses;
    for (const Spell& spell : spells_) {
        const Time ended = now - std::chrono::floor<Time::duration>(bootNow - spell.ended);
        pauses.push_back({ended - std::chrono::floor<Time::duration>(spell.length), ended});
    }
    spells_.clear();
    return pauses;
}

PauseWatch::BootTime PauseWatch::Boot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void PauseWatch::Look(BootTime now) {
    // The process ran at the last look, and up to a tick later the thread would have looked again
    // had it run: so it did not run for at least the rest.
    const BootTime late = now - lastLook_ - kTick;
    if (late >= kLeastPause) {
        spells_.push_back({now, late});
    }
    lastLook_ = now;
}

}  // namespace quorvex::server
