/*
 * Keeps a sliding window of allowed requests, oldest first, with a running count per address.
 */
#include "server/support/request_limit.h"

namespace quorvex::server {

bool RequestLimit::Allow(const std::string& address, Time now) {
    // A request exactly `within_` old has expired.
    for (; !recent_.empty() && now - recent_.front().first >= within_; recent_.pop_front()) {
        const std::string& expired = recent_.front().second;
        if (--counts_[expired] == 0) {
            counts_.erase(expired);
        }
    }
    int& count = counts_[address];
    // Refused requests are not recorded, so they don't prolong the wait.
    if (count >= allowed_) {
        return false;
    }
    ++count;
    recent_.emplace_back(now, address);
    return true;
}

}  // namespace quorvex::server
