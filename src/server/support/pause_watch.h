#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "server/support/wall_clock.h"

namespace quorvex::server {

/// A spell in which the server's process lived but did not run.
struct Pause {
    /// When it stopped running, or the latest moment at which it may have: a pause is never
    /// taken for longer than it was.
    Time began;
    /// When it ran again.
    Time ended;
};

/// Where a server hears of the spells in which its process did not run: frozen (SIGSTOP, Ctrl+Z
/// in its terminal) or asleep with its host. The server's clock runs on meanwhile, and so does a
/// game's clock on the player's device.
class PauseSource {
public:
    virtual ~PauseSource() = default;

    /// The spells since the last call, the oldest first, on the server's clock, which reads `now`.
    virtual std::vector<Pause> Take(Time now) = 0;
};

/// Hears of the process's pauses from a thread of its own, which looks at a clock every `kTick`:
/// a look that comes much later than that tells of a pause. The clock counts the host's sleep,
/// which the thread's waits do not, and it never jumps as the wall clock may. The server's thread
/// may be busy for a while; this thread never is.
///
/// A process that the machine starves of its processor looks late as well, and its wait is taken
/// for a pause: under a quota of a thousandth of a processor, or at the lowest priority beside
/// busy loops, the watch counts pauses of half a second to a few seconds. That errs on the safe
/// side. A pause only ever widens what the server allows a game: the time that its upload may
/// take, and how much shorter than the server's clock its own time may be. An honest game's own
/// time is within that allowance anyway, and is scored as it is, so that it costs no child
/// anything.
class PauseWatch : public PauseSource {
public:
    static constexpr std::chrono::milliseconds kTick{250};
    /// A look that is later than that, beyond its tick, is taken for a pause: an ordinary busy
    /// machine does not keep the thread waiting so long. Shorter pauses are well inside the
    /// allowance for the network.
    static constexpr std::chrono::milliseconds kLeastPause{500};

    PauseWatch();
    ~PauseWatch() override;
    PauseWatch(const PauseWatch&) = delete;
    PauseWatch& operator=(const PauseWatch&) = delete;

    std::vector<Pause> Take(Time now) override;

private:
    using BootTime = std::chrono::nanoseconds;
    /// A pause on the clock that counts the host's sleep.
    struct Spell {
        BootTime ended;
        BootTime length;
    };

    static BootTime Boot();
    /// Notes the pause that has ended since the last look, if any. Under `lock_`.
    void Look(BootTime now);

    std::mutex lock_;
    std::condition_variable_any woken_;
    BootTime lastLook_;
    std::vector<Spell> spells_;
    /// Last, so that it starts once the rest is there, and ends first.
    std::jthread thread_;
};

}  // namespace quorvex::server
