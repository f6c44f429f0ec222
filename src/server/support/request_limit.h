#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "server/support/wall_clock.h"

namespace quorvex::server {

/// Allows each network address so many requests of one kind within any stretch of time.
class RequestLimit {
public:
    RequestLimit(int allowed, Time::duration within) : allowed_(allowed), within_(within) {}

    /// Counts the request, unless the address has used up its allowance.
    bool Allow(const std::string& address, Time now);

private:
    int allowed_;
    Time::duration within_;
    std::deque<std::pair<Time, std::string>> recent_;
    std::map<std::string, int> counts_;
};

}  // namespace quorvex::server
