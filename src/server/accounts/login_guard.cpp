#include "server/accounts/login_guard.h"

#include <algorithm>

namespace quorvex::server {

namespace {

/// Tries of one login further back than this are forgiven.
constexpr std::chrono::hours kMemory{24};
constexpr std::chrono::hours kWindow{1};

Time::duration PauseAfter(int tries) {
    const int doublings = std::min(tries - LoginGuard::kFreeTries, 16);
    const Time::duration pause = LoginGuard::kFirstPause * (1 << doublings);
    return std::min<Time::duration>(pause, LoginGuard::kLongestPause);
}

}  // namespace

bool LoginGuard::Allow(const std::string& login, const std::string& address, Time now) {
    if (now - lastForgotten_ >= kWindow) {
        Forget(now);
    }
    std::deque<Time>& failures = failures_[address];
    while (!failures.empty() && now - failures.front() >= kWindow) {
        failures.pop_front();
    }
    // Nothing is kept for a refused try, so that refusals cost no memory.
    if (std::ssize(failures) >= kFailuresAnHour) {
        return false;
    }
    const auto known = tries_.find({login, address});
    const bool paused = known != tries_.end() && known->second.count >= kFreeTries &&
                        now - known->second.last < PauseAfter(known->second.count);
    if (paused) {
        return false;
    }
    Tries& tries = known == tries_.end() ? tries_[{login, address}] : known->second;
    if (now - tries.last >= kMemory) {
        tries.count = 0;
    }
    ++tries.count;
    tries.last = now;
    failures.push_back(now);
    return true;
}

void LoginGuard::Opened(const std::string& login, const std::string& address) {
    tries_.erase({login, address});
    if (const auto found = failures_.find(address);
        found != failures_.end() && !found->second.empty()) {
        found->second.pop_back();
    }
}

void LoginGuard::Forget(Time now) {
    lastForgotten_ = now;
    std::erase_if(tries_, [now](const auto& entry) { return now - entry.second.last >= kMemory; });
    std::erase_if(failures_, [now](const auto& entry) {
        return entry.second.empty() || now - entry.second.back() >= kWindow;
    });
}

}  // namespace quorvex::server
