#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "server/wall_clock.h"

namespace quorvex::server {

/// Counts the logins tried from each address, so that guessing an account's password stops after a
/// few tries while its owner, elsewhere, still gets in. A try counts as failed from the moment it
/// is let through until it opens the account, so that tries sent at once cannot outrun the count.
class LoginGuard {
public:
    /// Tries of one login from one address that need no pause.
    static constexpr int kFreeTries = 5;
    /// The pause after the first try beyond those; it doubles with each further one.
    static constexpr std::chrono::seconds kFirstPause{30};
    static constexpr std::chrono::hours kLongestPause{1};
    /// Failed tries of any logins from one address, those under way included: room for a school
    /// that logs in at once and mistypes.
    static constexpr int kFailuresAnHour = 200;

    /// Whether the try may be checked now. If it may, it is counted until `Opened` takes it back.
    bool Allow(const std::string& login, const std::string& address, Time now);
    /// The try opened the account: the login's failures from that address are forgotten.
    void Opened(const std::string& login, const std::string& address);

private:
    struct Tries {
        int count = 0;
        Time last{};
    };

    void Forget(Time now);

    std::map<std::pair<std::string, std::string>, Tries> tries_;
    /// The times of each address's failed tries within the last hour, oldest first.
    std::map<std::string, std::deque<Time>> failures_;
    Time lastForgotten_{};
};

}  // namespace quorvex::server
