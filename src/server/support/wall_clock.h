#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace quorvex::server {

using Time = std::chrono::sys_time<std::chrono::milliseconds>;
using WallClock = std::function<Time()>;

Time SystemTime();

/// In UTC, with the conversions of `strftime`.
std::string FormatTime(Time time, const char* format);

}  // namespace quorvex::server
