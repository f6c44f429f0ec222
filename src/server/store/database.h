#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/sql_values.h"

namespace quorvex::server {

class LogCopier;

/// The server's one SQLite file, which several processes may share. The features read and write
/// their own tables through it: the stores, and the game desk, the downtime, the outbox and the
/// resends, which keep rows of their own. `Core` and its dispatcher put each command's work in a
/// transaction, commit it and wait for the disk. Values reach SQL as bound parameters alone, and
/// every failure throws.
///
/// A commit is written to the write-ahead log but not waited for, so that many commits can share
/// one wait for the disk, as `Core` has them: whoever answers a command flushes first.
///
/// Once a wait for the disk has failed, in a flush or in a copy of the log, nothing syncs again:
/// no flush, and no copy of the log, at the close either. The disk may have dropped what it failed
/// to write, and a second sync would then succeed without it, so that a change would be called kept
/// that is not. From then on nothing is reported as kept, and the log stays as it is, for the next
/// start to recover what it holds.
class Database {
public:
    using Parameters = std::initializer_list<Value>;

    /// Creates the file if need be; refuses a damaged one.
    explicit Database(const std::filesystem::path& file);
    ~Database();

    /// Runs those steps of the owner's schema that this file has not seen; each may hold several
    /// statements. A released step never changes: a later version appends another.
    void Migrate(std::string_view owner, std::initializer_list<const char*> steps);

    /// All of the work or, if it throws, none of it; committed when this returns, and on the disk
    /// once a flush that was prepared afterwards has been waited for. True if any row was changed.
    bool Transact(const std::function<void()>& work);

    /// One wait for the disk, which any thread may make: it covers the changes that had been
    /// committed when `PrepareFlush` gave it.
    struct PendingFlush {
        /// Throws if the disk fails; after that nothing syncs again (see `Database`).
        void Wait() const;

        std::int64_t changes = 0;
        /// The write-ahead log, or -1 when there is nothing to wait for.
        int log = -1;
        /// How many works had committed, of those that wait to hear that they are on the disk.
        std::uint64_t commits = 0;
        /// Copies the log into the file on a thread of its own, once the log has grown long, so
        /// that the commands' thread never does. A copy that met a failing disk fails the next
        /// wait.
        std::shared_ptr<LogCopier> copier = nullptr;
        bool copyLog = false;
    };

    /// Puts what has been written to a file on the disk, as `fdatasync` does: 0, or the error's
    /// number. Only a test that stands in for the disk replaces it, before any flush; null puts
    /// `fdatasync` back.
    using FileSync = int (*)(int descriptor);
    static void ReplaceFileSync(FileSync sync);
    /// Whether `error` is SQLite's word that the disk has no room for a change.
    static bool IsDiskFull(const std::exception& error);
    /// The room on the disk under the file, in bytes.
    struct DiskRoom {
        std::uintmax_t free = 0;
        /// By the file and its log.
        std::uintmax_t taken = 0;

        /// What the database could have in all. Moving pages between the file and its log, or
        /// cutting the log back, leaves it as it was: only the other files on the disk change it.
        std::uintmax_t Total() const { return free + taken; }
    };
    /// Nothing if it cannot be told.
    std::optional<DiskRoom> Room() const;

    /// Like `Transact`, for a small change that nobody waits to see on the disk: the next flush
    /// takes it along, and it calls for none by itself. Does nothing unless every earlier change
    /// is known to be on the disk and no group is under way, whose commit others wait for; then
    /// false.
    bool TransactUnawaited(const std::function<void()>& work);

    /// From now until `EndGroup`, every `Transact` adds its work to one transaction, so that a page
    /// that several of them change is written once. Each work still happens whole or not at all.
    void BeginGroup();
    /// Commits the group's work. If that fails, none of it happened, and this throws. It also
    /// throws if a failure made SQLite abandon the group's transaction: then the work that had
    /// joined it was undone, and the works that came afterwards were refused.
    void EndGroup();

    /// Only inside the work of a `Transact`: `undone` is called if that work is undone after all,
    /// by its own failure or by the failure of the group that it joined, so that what a store
    /// keeps in memory can follow the file back.
    void OnUndo(std::function<void()> undone);
    /// Only inside the work of a `Transact`: `kept` is called on this thread once that work is on
    /// the disk, by the `Flushed` of a flush that covers it, and never if it is undone.
    void OnDurable(std::function<void()> kept);

    /// Whether a change has been committed that is not yet known to be on the disk, or a work
    /// waits to hear that it is.
    bool HasUnflushed() const;
    /// Under `PRAGMA synchronous = OFF` there is never anything to wait for.
    PendingFlush PrepareFlush();
    /// After the flush's `Wait` has returned, or at once if it had nothing to wait for.
    void Flushed(const PendingFlush& flush);
    /// Puts every committed change on the disk, on this thread.
    void Flush();
    /// After a failed flush: no copy of the log runs from now on, and closing leaves the log as it
    /// is, rather than copying it into the file (see `Database`).
    void KeepLogForRecovery();

    /// The number of rows changed.
    int Run(std::string_view sql, Parameters parameters = {});
    /// The new row's id.
    std::int64_t Insert(std::string_view sql, Parameters parameters = {});
    std::vector<Row> All(std::string_view sql, Parameters parameters = {});
    std::optional<Row> First(std::string_view sql, Parameters parameters = {});
    /// The first column of the first row, or 0.
    std::int64_t Number(std::string_view sql, Parameters parameters = {});

private:
    struct SqliteFile;
    std::unique_ptr<SqliteFile> sqliteFile_;

    /// Where the works' commits stand: each on its own, or gathered into one transaction, which
    /// SQLite may abandon part way.
    enum class Group {
        /// Each work commits when it ends.
        None,
        /// The works join one transaction, which the first of them begins.
        Asked,
        /// The group's transaction has begun.
        Open,
        /// Its works were undone, and the works that come before it ends are refused.
        Abandoned,
    };
    /// What to call if a work is undone, or once it is on the disk. `commit` numbers the commit
    /// that kept the work, or is 0 while the work is not yet committed.
    struct Hook {
        std::uint64_t commit = 0;
        std::function<void()> undone;
        std::function<void()> kept;
    };

    void TransactWork(const std::function<void()>& work);
    /// After a failure: undoes what it took with it, which is the whole group if SQLite has
    /// abandoned the group's transaction.
    void Fail(const std::string& failure);
    /// Calls the undos of the hooks from `first` on, in the order they were given, and forgets
    /// them.
    void Undo(std::size_t first);
    /// The hooks of the works that are not yet committed.
    std::size_t FirstUncommitted() const;
    /// The works that were not yet committed now are: their hooks wait for the flush that covers
    /// them.
    void Committed();

    Group group_ = Group::None;
    /// Why SQLite abandoned the group's transaction.
    std::string abandonment_;
    /// The hooks of the committed works that wait for a flush, oldest first, then those of the
    /// works that are not yet committed.
    std::vector<Hook> hooks_;
    /// Where the hooks of the work that runs now begin.
    std::size_t workHooks_ = 0;
    std::uint64_t commits_ = 0;
};

}  // namespace quorvex::server
