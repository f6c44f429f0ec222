#include "server/store/log_copier.h"

#include <stdexcept>
#include <system_error>

#include <sqlite3.h>

namespace quorvex::server {

namespace {

/// How long the commits may pause before the log is emptied, so that it gives its room back once a
/// load stops.
constexpr std::chrono::seconds kQuietBeforeEmptying{1};
/// How long emptying the log waits for another process's readers, or its writer.
constexpr std::chrono::milliseconds kEmptyingPatience{100};

}  // namespace

LogCopier::LogCopier(const std::filesystem::path& file) : logFile_(file.string() + "-wal") {
    const int opened = sqlite3_open_v2(
        file.c_str(), &connection_,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        sqlite3_close_v2(connection_);
        throw std::runtime_error(std::string("cannot open the database twice: ") +
                                 sqlite3_errstr(opened));
    }
    // Closing is the commands' connection's business: it knows whether the log is sound.
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    worker_ = std::thread([this] { CopyWhenAsked(); });
}

LogCopier::~LogCopier() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    sqlite3_close_v2(connection_);
}

void LogCopier::Ask() {
    {
        const std::scoped_lock lock(mutex_);
        asked_ = true;
    }
    wake_.notify_one();
}

void LogCopier::Empty(sqlite3* commands) {
    const std::scoped_lock copying(copying_);
    if (!MayCopy()) {
        return;
    }
    sqlite3_busy_timeout(commands, static_cast<int>(kEmptyingPatience.count()));
    const int result =
        sqlite3_wal_checkpoint_v2(commands, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(commands, static_cast<int>(kBusyLimit.count()));
    Note(result);
}

void LogCopier::ThrowIfFailed() const {
    const std::scoped_lock lock(mutex_);
    if (!failure_.empty()) {
        throw std::runtime_error(failure_);
    }
}

bool LogCopier::Failed() const {
    const std::scoped_lock lock(mutex_);
    return !failure_.empty();
}

void LogCopier::Halt() {
    const std::scoped_lock lock(mutex_);
    halted_ = true;
}

bool LogCopier::MayCopy() const {
    const std::scoped_lock lock(mutex_);
    return !halted_ && failure_.empty();
}

void LogCopier::CopyWhenAsked() {
    std::unique_lock lock(mutex_);
    // Whether the log may still hold more than it keeps once it is emptied.
    bool logIsLong = false;
    while (true) {
        const auto due = [this] { return asked_ || stopping_; };
        const bool asked = logIsLong ? wake_.wait_for(lock, kQuietBeforeEmptying, due)
                                     : (wake_.wait(lock, due), true);
        if (stopping_) {
            return;
        }
        asked_ = false;
        if (halted_ || !failure_.empty()) {
            logIsLong = false;
            continue;
        }
        lock.unlock();
        logIsLong = !Copy(asked ? SQLITE_CHECKPOINT_PASSIVE : SQLITE_CHECKPOINT_TRUNCATE);
        lock.lock();
    }
}

bool LogCopier::Copy(int mode) {
    const std::scoped_lock copying(copying_);
    // A connection learns that the file keeps a log when it reads it.
    int result = sqlite3_exec(connection_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_wal_checkpoint_v2(connection_, nullptr, mode, nullptr, nullptr);
    }
    Note(result);
    std::error_code absent;
    const std::uintmax_t size = std::filesystem::file_size(logFile_, absent);
    return absent || size <= static_cast<std::uintmax_t>(kLogBytesKept);
}

void LogCopier::Note(int result) {
    if ((result & 0xFF) == SQLITE_IOERR) {
        const std::scoped_lock lock(mutex_);
        failure_ = std::string("cannot copy the log into the database: ") + sqlite3_errstr(result);
    }
}

}  // namespace quorvex::server
