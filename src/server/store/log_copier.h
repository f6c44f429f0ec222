#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace quorvex::server {

/// How long to wait for another process's transaction: less than the game waits for a reply.
inline constexpr std::chrono::milliseconds kBusyLimit{2500};
/// What the log's file is cut back to when SQLite starts it over.
inline constexpr std::int64_t kLogBytesKept = 4 << 20;

/// Copies the write-ahead log into the database file, on a connection and a thread of its own, so
/// that neither the commands nor the replies that wait for the disk ever wait for the copy. Once
/// the commits pause, it empties the log too, so that its file gives the room back.
class LogCopier {
public:
    /// Opens its connection at once, so that a flush never has to, whatever else holds files then.
    explicit LogCopier(const std::filesystem::path& file);
    ~LogCopier();

    LogCopier(const LogCopier&) = delete;
    LogCopier& operator=(const LogCopier&) = delete;

    /// Starts a copy, unless one is under way, and returns at once.
    void Ask();

    /// Copies the whole log into the file and empties it, on the calling thread, whose connection
    /// `commands` must hold no transaction: its next one waits meanwhile. A copy under way on the
    /// copier's own thread ends first, since SQLite lets only one run at a time.
    void Empty(sqlite3* commands);

    /// Throws if a copy has met a failing disk: what it wrote may not be there, and nothing may be
    /// called kept after that.
    void ThrowIfFailed() const;

    bool Failed() const;

    /// After a failed flush: no copy starts from now on, since a copy syncs the disk (see
    /// `Database`).
    void Halt();

private:
    /// Not once a copy or a flush has failed.
    bool MayCopy() const;

    void CopyWhenAsked();

    /// Copies what it can without waiting for anybody: what readers still need, or what another
    /// process copies just now, waits for the next time. A truncating copy empties the log once it
    /// has copied it whole; it takes the write lock for that, so it is tried only while the commits
    /// pause. True if the log's file is now no longer than SQLite keeps it.
    bool Copy(int mode);

    /// A full disk is no failure, since the log still holds everything.
    void Note(int result);

    std::filesystem::path logFile_;
    sqlite3* connection_ = nullptr;
    /// Held while a copy runs, on either thread.
    std::mutex copying_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool asked_ = false;
    bool stopping_ = false;
    bool halted_ = false;
    std::string failure_;
    std::thread worker_;
};

}  // namespace quorvex::server
