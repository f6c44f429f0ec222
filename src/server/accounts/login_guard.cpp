#include "server/accounts/login_guard.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sodium.h>

namespace quorvex::server {

namespace {

/// Tries of one login further back than this are forgiven.
constexpr std::chrono::hours kMemory{24};
/// How much of a full table one clearing frees, so that a flood clears it only now and then.
constexpr std::size_t kClearedPart = 8;

Time::duration PauseAfter(int tries) {
    const int doublings = std::min(tries - LoginGuard::kFreeTries, 16);
    const Time::duration pause = LoginGuard::kFirstPause * (1 << doublings);
    return std::min<Time::duration>(pause, LoginGuard::kLongestPause);
}

bool Paused(const auto& tries, Time now) {
    return tries.count >= LoginGuard::kFreeTries && now - tries.last < PauseAfter(tries.count);
}

/// Tries that have earned a pause matter until they are forgiven; fewer matter little.
Time KeptUntil(const auto& tries) {
    return tries.count >= LoginGuard::kFreeTries ? tries.last + kMemory : tries.last;
}

constexpr double kDrainPerMillisecond =
    LoginGuard::kFailuresAnHour / double(std::chrono::milliseconds(std::chrono::hours(1)).count());

double LevelAt(const auto& failures, Time now) {
    const double drained = double((now - failures.updated).count()) * kDrainPerMillisecond;
    return std::max(0.0, failures.level - drained);
}

Time DrainedAt(const auto& failures) {
    return failures.updated + Time::duration(Time::rep(failures.level / kDrainPerMillisecond));
}

/// Removes the entries that come first by `order`, a part of the table at most, and only those
/// that `mayGo` lets go. Says whether any went.
template <class Table, class Order, class MayGo>
bool Clear(Table& table, std::size_t most, Order order, MayGo mayGo) {
    std::vector<std::pair<Time, typename Table::key_type>> candidates;
    for (const auto& [key, entry] : table) {
        if (mayGo(entry)) {
            candidates.emplace_back(order(entry), key);
        }
    }
    const std::size_t cleared =
        std::min(candidates.size(), std::max<std::size_t>(1, most / kClearedPart));
    if (cleared == 0) {
        return false;
    }
    std::ranges::nth_element(candidates,
                             candidates.begin() + static_cast<std::ptrdiff_t>(cleared - 1));
    for (std::size_t index = 0; index < cleared; ++index) {
        table.erase(candidates[index].second);
    }
    return true;
}

}  // namespace

LoginGuard::LoginGuard(std::size_t mostPairs, std::size_t mostAddresses)
    : mostPairs_(std::max<std::size_t>(mostPairs, 1)),
      mostAddresses_(std::max<std::size_t>(mostAddresses, 1)) {
    if (sodium_init() < 0) {
        throw std::runtime_error("cannot start the password library");
    }
    randombytes_buf(hashKey_.data(), hashKey_.size());
    pairs_.reserve(mostPairs_);
    addresses_.reserve(mostAddresses_);
}

bool LoginGuard::Allow(std::string_view login, std::string_view address, Time now) {
    // Nothing is kept for a refused try, so that refusals cost no memory.
    const Key addressKey = KeyOf(address, {});
    const auto failures = addresses_.find(addressKey);
    const double level = failures == addresses_.end() ? 0 : LevelAt(failures->second, now);
    if (level + 1 > kFailuresAnHour) {
        return false;
    }
    const Key pairKey = KeyOf(address, login);
    auto known = pairs_.find(pairKey);
    if (known != pairs_.end() && Paused(known->second, now)) {
        return false;
    }
    if (known == pairs_.end()) {
        if (pairs_.size() >= mostPairs_ && !MakeRoomForPair(now)) {
            return false;
        }
        known = pairs_.emplace(pairKey, Tries()).first;
    }
    Tries& tries = known->second;
    if (now - tries.last >= kMemory) {
        tries.count = 0;
    }
    ++tries.count;
    tries.last = now;

    if (failures != addresses_.end()) {
        failures->second = {level + 1, now};
    } else {
        if (addresses_.size() >= mostAddresses_) {
            MakeRoomForAddress();
        }
        addresses_.emplace(addressKey, Failures{1, now});
    }
    return true;
}

void LoginGuard::Opened(std::string_view login, std::string_view address) {
    pairs_.erase(KeyOf(address, login));
    if (const auto found = addresses_.find(KeyOf(address, {})); found != addresses_.end()) {
        found->second.level = std::max(0.0, found->second.level - 1);
    }
}

LoginGuard::Key LoginGuard::KeyOf(std::string_view address, std::string_view login) const {
    // An address has no line breaks, so that each text names one pair only.
    std::string text(address);
    text += '\n';
    text += login;
    Key key = 0;
    static_assert(sizeof key == crypto_shorthash_BYTES);
    crypto_shorthash(reinterpret_cast<unsigned char*>(&key),
                     reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                     hashKey_.data());
    return key;
}

bool LoginGuard::MakeRoomForPair(Time now) {
    if (now < firstPauseEnds_) {
        return false;
    }
    if (Clear(
            pairs_, mostPairs_, [](const Tries& tries) { return KeptUntil(tries); },
            [now](const Tries& tries) { return !Paused(tries, now); })) {
        return true;
    }
    firstPauseEnds_ = Time::max();
    for (const auto& [key, tries] : pairs_) {
        firstPauseEnds_ = std::min(firstPauseEnds_, tries.last + PauseAfter(tries.count));
    }
    return false;
}

void LoginGuard::MakeRoomForAddress() {
    // Those that drain soonest go: the addresses that have failed least, and first of all those
    // whose failures have drained away already, which are as good as new.
    Clear(
        addresses_, mostAddresses_, [](const Failures& failures) { return DrainedAt(failures); },
        [](const Failures&) { return true; });
}

}  // namespace quorvex::server
