#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/support/wall_clock.h"

namespace quorvex::server {

/// The text with backslashes and control characters written as escapes, so that it can neither
/// break out of its line nor steer a terminal.
std::string EscapeControls(std::string_view text);

class Database;
class LogFile;

/// A fault that comes again and again until whoever runs the server mends it, such as a full disk
/// or outbox: an alert the first time in a spell of them, and an error after that, until `End`.
class AlertSpell {
public:
    void Report(LogFile& log, std::string_view text);
    void End() { on_ = false; }
    bool IsOn() const { return on_; }

private:
    bool on_ = false;
};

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
    /// A fault that whoever runs the server must hear of and mend, such as a full outbox or disk:
    /// an error that the standard error shows as well, since nobody watches the log, and a full
    /// disk has no room for it.
    void Alert(std::string_view text);
    /// A fault that a full disk under `data` caused: an alert the first time in a spell of them,
    /// and an error after that, until `DiskKeptWork` ends the spell.
    void DiskFull(std::string_view text, const Database& data);
    /// The disk under `data` has taken a change again. That ends the spell only once the disk has
    /// room that lasts as well, `kRoomThatLasts` more of `Database::Room` than when it filled,
    /// such as somebody makes who deletes other files. A change alone proves nothing: now and then
    /// the database finds room of its own, in its log's file where a failed change has written,
    /// or where the log is cut back as it starts over, and soon fills the disk again.
    void DiskKeptWork(const Database& data);

    /// Enough for the database to go on for a while.
    static constexpr std::uintmax_t kRoomThatLasts = 1 << 20;

private:
    std::filesystem::path file_;
    WallClock clock_;
    AlertSpell diskFull_;
    /// The database's room as the spell of a full disk began, if it could be told.
    std::optional<std::uintmax_t> roomWhenFull_;
};

}  // namespace quorvex::server
