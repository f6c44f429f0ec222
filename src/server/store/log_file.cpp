/*
 * Writes log entries as single lines through a `Folder`'s descriptor, and decides how loudly to
 * report a disk that stays full. `Error` and `Alert` both end in `Write`, which stamps, cuts and
 * escapes the text and sets a large file aside before it appends. `DiskFull` opens a spell and
 * records the room at that moment; `DiskKeptWork` measures later changes against that record and
 * closes the spell.
 */
#include "server/store/log_file.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <system_error>
#include <utility>

#include "protocol/type_ids.h"
#include "server/store/database.h"
#include "server/store/private_files.h"

namespace quorvex::server {

namespace {

constexpr std::array<std::string_view, TID::DRONE_LOG_GQ + 1> kKindNames = {
    "activity", "comms", "comms-ip", "debug", "error", "gq"};

/// In bytes; the longest line that the game sends fits.
constexpr std::size_t kLongestText = 2600;

// 0x1B gives `\x1b`: its high half, 1, and its low half, 11, each pick a digit.
std::string HexEscape(std::uint8_t code) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    return {'\\', 'x', kDigits[code >> 4], kDigits[code & 0xF]};
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        const auto code = static_cast<std::uint8_t>(character);
        if (character == '\\') {
            escaped += "\\\\";
        } else if (code < 0x20 || code == 0x7F) {
            escaped += HexEscape(code);
        } else if (code >= 0x80 && code < 0xA0 && escaped.ends_with('\xC2')) {
            // The second range of control characters takes two bytes in UTF-8.
            escaped.pop_back();
            // The bytes C2 85 become `\x85`: the lead byte, already copied, has been taken back.
            escaped += HexEscape(code);
        } else {
            escaped += character;
        }
    }
    return escaped;
}

LogFile::LogFile(Folder folder, std::string name, WallClock clock)
    : folder_(std::move(folder)), name_(std::move(name)), clock_(std::move(clock)) {}

bool LogFile::Write(int kind, std::string_view text) {
    if (kind < 0 || std::cmp_greater_equal(kind, kKindNames.size())) {
        return false;
    }
    const std::string line = FormatTime(clock_(), "%FT%TZ ") + std::string(kKindNames[kind]) + ' ' +
                             EscapeControls(text.substr(0, kLongestText)) + '\n';
    struct stat status {};
    // The new line counts too: 1,048,500 bytes and a line of 100 pass 1,048,576, so the file is
    // renamed first. With no file yet, the append makes one.
    if (fstatat(folder_.Descriptor(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        static_cast<std::uintmax_t>(status.st_size) + line.size() > kSizeLimit) {
        RenameFile(folder_, name_, name_ + ".1");
    }
    try {
        AppendToPrivateFile(folder_, name_, line);
    } catch (const std::system_error&) {
        // There is nowhere left to report it.
    }
    return true;
}

void LogFile::Error(std::string_view text) {
    Write(TID::DRONE_LOG_ERROR, "server: " + std::string(text));
}

void LogFile::Alert(std::string_view text) {
    Error(text);
    std::cerr << program_invocation_short_name << ": " << EscapeControls(text) << '\n';
}

void LogFile::DiskFull(std::string_view text, const Database& data) {
    // Measured only as a spell begins, before `Report` turns it on, so that later failures do not
    // move the mark.
    if (!diskFull_.IsOn()) {
        const std::optional<Database::DiskRoom> room = data.Room();
        roomWhenFull_ = room ? room->Total() : 0;
    }
    roomSince_.reset();
    diskFull_.Report(*this, text);
}

void LogFile::DiskKeptWork(const Database& data) {
    if (!diskFull_.IsOn()) {
        return;
    }
    const std::optional<Database::DiskRoom> room = data.Room();
    // A single change that finds too little free starts the ten seconds over.
    if (!room || room->free < kRoomThatLasts) {
        roomSince_.reset();
    } else if (!roomSince_) {
        roomSince_ = clock_();
    }
    // A disk whose room cannot be told has at least taken the change.
    if (!room || room->Total() >= roomWhenFull_ + kRoomThatLasts ||
        (roomSince_ && clock_() - *roomSince_ >= kTimeThatRoomLasts)) {
        // With 3 MiB in all as the spell began, 4 MiB ends it at once.
        diskFull_.End();
    }
}

void AlertSpell::Report(LogFile& log, std::string_view text) {
    // `exchange` returns the old state, so only the first call since `End` alerts.
    if (std::exchange(on_, true)) {
        log.Error(text);
    } else {
        log.Alert(text);
    }
}

}  // namespace quorvex::server
