#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/store/private_files.h"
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
    /// A fault that a full disk under `data` caused: an alert the first time in a spell of them,
    /// and an error after that, until `DiskKeptWork` ends the spell.
    void DiskFull(std::string_view text, const Database& data);
    /// The disk under `data` has taken a change again. That ends the spell only once the disk has
    /// room that lasts as well. A change alone proves nothing: now and then the database finds
    /// room of its own, in its log's file where a failed change has written, or where the log is
    /// cut back as it starts over, and under a load it fills the disk again within a second.
    /// Room lasts if somebody has made it by deleting other files, `kRoomThatLasts` more of
    /// `Database::DiskRoom::Total` than when the disk filled; or if the database gave it back and
    /// has found `kRoomThatLasts` free at each change for `kTimeThatRoomLasts`, as once a load
    /// has stopped.
    void DiskKeptWork(const Database& data);

    /// Enough for the database to go on for a while.
    static constexpr std::uintmax_t kRoomThatLasts = 1 << 20;
    static constexpr std::chrono::seconds kTimeThatRoomLasts{10};

private:
    Folder folder_;
    std::string name_;
    WallClock clock_;
    AlertSpell diskFull_;
    /// The disk's `Database::DiskRoom::Total` as the spell of a full disk began, or 0 if it could
    /// not be told.
    std::uintmax_t roomWhenFull_ = 0;
    /// Since when each change that the disk has taken in the spell found `kRoomThatLasts` free.
    std::optional<Time> roomSince_;
};

}  // namespace quorvex::server
