#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "server/store/private_files.h"
#include "server/support/wall_clock.h"

namespace quorvex::server {

/// The text with backslashes and control characters written as escapes, so that it can neither
/// break out of its line nor steer a terminal.
std::string EscapeControls(std::string_view text);

class LogFile;

/// A fault that comes again and again until whoever runs the server mends it, such as a full disk
/// or outbox: an alert the first time in a spell of them, and an error after that, until `End`.
class AlertSpell {
public:
    void Report(LogFile& log, std::string_view text);
    void End() { on_ = false; }

private:
    bool on_ = false;
};

/// The server's log: one line for each entry, with its time and kind.
class LogFile {
public:
    /// At this size the file is set aside as `<name>.1`, in place of the one before.
    static constexpr std::uintmax_t kSizeLimit = 1 << 20;

    /// The file `name` in `folder`, never written through a link.
    LogFile(Folder folder, std::string name, WallClock clock);

    /// `kind` is one of `TID::DRONE_LOG_...`; false for any other. A line that the disk does not
    /// take is lost.
    bool Write(int kind, std::string_view text);
    /// A fault of the server's own.
    void Error(std::string_view text);
    /// A fault that whoever runs the server must hear of and mend, such as a full outbox or disk:
    /// an error that the standard error shows as well, since nobody watches the log, and a full
    /// disk has no room for it.
    void Alert(std::string_view text);
    /// A fault that a full disk caused: an alert the first time in a spell of them, and an error
    /// after that, until `DiskKeptWork` ends the spell.
    void DiskFull(std::string_view text);
    /// The disk has taken a change again: the next full disk begins a new spell.
    void DiskKeptWork();

private:
    Folder folder_;
    std::string name_;
    WallClock clock_;
    AlertSpell diskFull_;
};

}  // namespace quorvex::server
