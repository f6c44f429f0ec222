#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "server/support/wall_clock.h"

namespace quorvex::server {

/// The text with backslashes and control characters written as escapes, so that it can neither
/// break out of its line nor steer a terminal.
std::string EscapeControls(std::string_view text);

/// The server's log: one line for each entry, with its time and kind.
class LogFile {
public:
    /// At this size the file is set aside as `<name>.1`, in place of the one before.
    static constexpr std::uintmax_t kSizeLimit = 1 << 20;

    LogFile(std::filesystem::path file, WallClock clock);

    /// `kind` is one of `TID::DRONE_LOG_...`; false for any other. A line that the disk does not
    /// take is lost.
    bool Write(int kind, std::string_view text);
    /// A fault of the server's own.
    void Error(std::string_view text);
    /// A fault that whoever runs the server must hear of and mend, such as a full outbox: an
    /// error that the standard error shows as well, since nobody watches the log.
    void Alert(std::string_view text);

private:
    std::filesystem::path file_;
    WallClock clock_;
};

}  // namespace quorvex::server
