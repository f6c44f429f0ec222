#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "server/support/wall_clock.h"

namespace quorvex::server {

class Context;

/// Counts the passwords tried for each login from each address, so that guessing an account's
/// password stops after a few tries while its owner, elsewhere, still gets in. A try counts as
/// failed from the moment it is let through until it opens the account, so that tries sent at once
/// cannot outrun the count. Logins, password changes and repeated registrations share one guard.
///
/// What it remembers is bounded, whatever the number of logins and addresses: a login and an
/// address are kept as a keyed hash, and each table has a fixed number of places. A place is given
/// up only by an entry whose pause is over, oldest first, and an entry that has had a pause is kept
/// for a day before those that never had one. When every place holds a pause in force, a try of a
/// login from a new address waits as well, so that flooding the guard clears nobody's pause.
class LoginGuard {
public:
    /// Tries of one login from one address that need no pause.
    static constexpr int kFreeTries = 5;
    /// The pause after the first try beyond those; it doubles with each further one.
    static constexpr std::chrono::seconds kFirstPause{30};
    static constexpr std::chrono::hours kLongestPause{1};
    /// Failed tries of any logins from one address, those under way included: room for a school
    /// that logs in at once and mistypes. As many again come free in the course of an hour.
    static constexpr int kFailuresAnHour = 200;
    /// The places for logins tried from an address, and for addresses: about 3 MB in all.
    static constexpr std::size_t kMostPairs = 1 << 15;
    static constexpr std::size_t kMostAddresses = 1 << 14;

    explicit LoginGuard(std::size_t mostPairs = kMostPairs,
                        std::size_t mostAddresses = kMostAddresses);
    /// The one guard of a server.
    explicit LoginGuard(const Context&) : LoginGuard() {}

    /// Whether the try may be checked now. If it may, it is counted until `Opened` takes it back.
    bool Allow(std::string_view login, std::string_view address, Time now);
    /// The try opened the account: the login's failures from that address are forgotten.
    void Opened(std::string_view login, std::string_view address);

    /// The entries held, of both kinds.
    std::size_t Remembered() const { return pairs_.size() + addresses_.size(); }

private:
    using Key = std::uint64_t;

    struct Tries {
        int count = 0;
        Time last{};
    };
    /// An address's failures, which drain away at `kFailuresAnHour` an hour.
    struct Failures {
        double level = 0;
        Time updated{};
    };

    Key KeyOf(std::string_view address, std::string_view login) const;
    /// False if every place holds a pause in force.
    bool MakeRoomForPair(Time now);
    void MakeRoomForAddress();

    std::size_t mostPairs_;
    std::size_t mostAddresses_;
    std::array<unsigned char, 16> hashKey_{};
    std::unordered_map<Key, Tries> pairs_;
    std::unordered_map<Key, Failures> addresses_;
    /// While the pairs' places are all paused: when the first of those pauses ends.
    Time firstPauseEnds_{};
};

}  // namespace quorvex::server
