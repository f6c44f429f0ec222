/*
 * Reads the system clock in whole milliseconds, rounded down, and formats times in UTC.
 */
#include "server/support/wall_clock.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace quorvex::server {

Time SystemTime() {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::string FormatTime(Time time, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    std::ostringstream text;
    // Keeps month and day names the same whatever global locale the process has set.
    text.imbue(std::locale::classic());
    text << std::put_time(&fields, format);
    return text.str();
}

}  // namespace quorvex::server
