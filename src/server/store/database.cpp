#include "server/store/database.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "server/store/log_copier.h"
#include "server/store/private_files.h"

namespace quorvex::server {

namespace {

struct Binder {
    SQLite::Statement& statement;
    int index;

    void operator()(std::monostate) const { statement.bind(index); }
    void operator()(const auto& value) const { statement.bind(index, value); }
    void operator()(const Bytes& bytes) const {
        // A null pointer would bind NULL instead of an empty blob.
        const void* data = bytes.empty() ? static_cast<const void*>("") : bytes.data();
        statement.bind(index, data, static_cast<int>(bytes.size()));
    }
};

Value ValueOf(const SQLite::Column& column) {
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return column.getInt64();
    case SQLITE_FLOAT:
        return column.getDouble();
    case SQLITE_TEXT:
        return column.getString();
    case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(column.getBlob());
        return ByteView(data, column.getBytes());
    }
    default:
        return {};
    }
}

Row CurrentRow(const SQLite::Statement& statement) {
    std::vector<Value> columns;
    columns.reserve(statement.getColumnCount());
    for (int column = 0; column < statement.getColumnCount(); ++column) {
        columns.push_back(ValueOf(statement.getColumn(column)));
    }
    return Row(std::move(columns));
}

int SyncData(int descriptor) {
    return fdatasync(descriptor) == 0 ? 0 : errno;
}

std::atomic<Database::FileSync> fileSync = &SyncData;

int OpenForSync(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    }
    return descriptor;
}

/// How long the write-ahead log may grow, in pages, before it is copied into the file: SQLite's own
/// measure, at which it would copy it at the end of a commit.
constexpr int kLogPagesToCopy = 1000;
/// The log's file is kept within 64 MB. Under a load that never pauses, the copies never catch up
/// with the commits, and SQLite starts the log over only once it has been copied whole. So once it
/// holds half of that, the next transaction waits until it has been copied and emptied; what a
/// transaction adds then stays far within the other half.
constexpr std::int64_t kLogBytesToEmpty = 32 << 20;

/// Called by SQLite at the end of each commit in place of its own copying of the log.
int NoteLogLength(void* pages, sqlite3*, const char*, int length) {
    *static_cast<int*>(pages) = length;
    return SQLITE_OK;
}

/// SQLite calls a full disk an input-output error where it cannot grow the index of its log, as at
/// the first read after a start; a teacher who reads that looks for a broken disk.
[[noreturn]] void ThrowNamingAFullDisk(const SQLite::Exception& error, sqlite3* handle) {
    const int systemError = sqlite3_system_errno(handle);
    if ((error.getErrorCode() & 0xFF) == SQLITE_IOERR &&
        (systemError == ENOSPC || systemError == EDQUOT)) {
        throw SQLite::Exception(sqlite3_errstr(SQLITE_FULL), SQLITE_FULL);
    }
    throw;
}

/// SQLite does not wait by itself when two processes switch a new file over at the same moment.
void UseWriteAheadLog(SQLite::Database& database) {
    constexpr std::chrono::milliseconds kPause{5};
    constexpr const char* kSwitch = "PRAGMA journal_mode = WAL";
    const auto deadline = std::chrono::steady_clock::now() + kBusyLimit;
    int result = database.tryExec(kSwitch);
    while (result == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPause);
        result = database.tryExec(kSwitch);
    }
    database.check(result);
}

}  // namespace

/// The file as SQLite holds it open: the commands' connection with its statements, the log's
/// descriptor, how far the log has grown and been flushed, and the copier that empties it.
struct Database::SqliteFile {
    explicit SqliteFile(const std::filesystem::path& file)
        : database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOFOLLOW,
                   static_cast<int>(kBusyLimit.count())),
          logFile(file.string() + "-wal"),
          copier(std::make_shared<LogCopier>(file)) {}

    ~SqliteFile() {
        if (log >= 0) {
            close(log);
        }
    }

    /// The write-ahead log, opened on first use. It lasts as long as any connection to the file,
    /// and is only ever written over, never replaced, so one descriptor serves for good. Waiting
    /// for it is what a commit under `synchronous = FULL` would do.
    int Log() {
        if (log < 0) {
            log = OpenForSync(logFile);
            // Its name in the folder must be on the disk too, once.
            SyncFolder(logFile.has_parent_path() ? logFile.parent_path() : ".");
        }
        return log;
    }

    SQLite::Statement& Prepared(std::string_view sql) {
        auto found = statements.find(sql);
        if (found == statements.end()) {
            const std::string text(sql);
            try {
                // Which reads the schema, the first time.
                found = statements.try_emplace(text, database, text).first;
            } catch (const SQLite::Exception& error) {
                ThrowNamingAFullDisk(error, database.getHandle());
            }
        }
        return found->second;
    }

    std::int64_t Changes() { return sqlite3_total_changes64(database.getHandle()); }

    /// Between transactions: once the log holds too much, waits until it has been copied into the
    /// file and emptied.
    void KeepLogWithinBound() {
        if (static_cast<std::int64_t>(logPages) * (pageSize + kFrameHeader) >= kLogBytesToEmpty) {
            copier->Empty(database.getHandle());
            // Even if another process kept it from emptying the log, so as not to wait again at
            // once: the next commit says how long the log is.
            logPages = 0;
        }
    }

    SQLite::Database database;
    std::map<std::string, SQLite::Statement, std::less<>> statements;
    std::filesystem::path logFile;
    int log = -1;
    /// The count of changes when the log last went to the disk. None has yet: what another process
    /// left in the log, killed before its flush, may not be on the disk either.
    std::int64_t flushedChanges = -1;
    /// The log's length after the last commit, in pages.
    int logPages = 0;
    /// What each page of the log takes beyond the page.
    static constexpr std::int64_t kFrameHeader = 24;
    std::int64_t pageSize = 4096;
    /// Closed before `database`, so that closing that leaves the file as it always has.
    std::shared_ptr<LogCopier> copier;
};

Database::Database(const std::filesystem::path& file) {
    CreatePrivateFile(file);
    sqliteFile_ = std::make_unique<SqliteFile>(file);
    if (First("PRAGMA quick_check(1)").value().Text(0) != "ok") {
        throw std::runtime_error("the file is damaged");
    }
    UseWriteAheadLog(sqliteFile_->database);
    // The log is copied into the file by the flushes rather than at the end of a commit.
    sqlite3_wal_hook(sqliteFile_->database.getHandle(), &NoteLogLength, &sqliteFile_->logPages);
    // Commits wait for the disk in `Flush`, together.
    sqliteFile_->database.exec(
        "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON");
    // When SQLite starts the log over, its file is cut back.
    Run("PRAGMA journal_size_limit = " + std::to_string(kLogBytesKept));
    sqliteFile_->pageSize = Number("PRAGMA page_size");
}

Database::~Database() = default;

void Database::Migrate(std::string_view owner, std::initializer_list<const char*> steps) {
    Run("CREATE TABLE IF NOT EXISTS schema_versions (owner TEXT PRIMARY KEY, version INTEGER)");
    const auto version = static_cast<std::size_t>(
        Number("SELECT version FROM schema_versions WHERE owner = ?", {owner}));
    if (version > steps.size()) {
        throw std::runtime_error("it was written by a newer version of the server");
    }
    if (version == steps.size()) {
        return;
    }
    for (const char* step : std::span(steps).subspan(version)) {
        sqliteFile_->database.exec(step);
    }
    Run("REPLACE INTO schema_versions VALUES (?, ?)", {owner, steps.size()});
}

bool Database::Transact(const std::function<void()>& work) {
    if (group_ == Group::Abandoned) {
        throw std::runtime_error(abandonment_);
    }
    const std::int64_t changesBefore = sqliteFile_->Changes();
    workHooks_ = hooks_.size();
    try {
        TransactWork(work);
    } catch (const std::exception& error) {
        Fail(error.what());
        throw;
    } catch (...) {
        Fail("the work failed");
        throw;
    }
    if (group_ == Group::None) {
        Committed();
    }
    return sqliteFile_->Changes() != changesBefore;
}

bool Database::TransactUnawaited(const std::function<void()>& work) {
    if (group_ != Group::None || HasUnflushed()) {
        return false;
    }
    // A kill keeps it in the log all the same; only a power cut before the next flush loses it.
    // A work that fails is undone whole, and leaves nothing to wait for either, so that the next
    // may be tried.
    const auto nothingToWaitFor = [this] { sqliteFile_->flushedChanges = sqliteFile_->Changes(); };
    try {
        Transact(work);
    } catch (...) {
        nothingToWaitFor();
        throw;
    }
    nothingToWaitFor();
    return true;
}

void Database::TransactWork(const std::function<void()>& work) {
    if (group_ != Group::Open) {
        sqliteFile_->KeepLogWithinBound();
        // Taking the write lock first keeps another process from changing what the work has read.
        Run("BEGIN IMMEDIATE");
        if (group_ == Group::Asked) {
            group_ = Group::Open;
        }
    }
    // Alone too, so that a failure is handled alike in and out of a group.
    Run("SAVEPOINT work");
    work();
    Run("RELEASE work");
    if (group_ == Group::None) {
        Run("COMMIT");
    }
}

void Database::Fail(const std::string& failure) {
    SQLite::Database& database = sqliteFile_->database;
    const auto inTransaction = [&database] {
        return sqlite3_get_autocommit(database.getHandle()) == 0;
    };
    if (inTransaction()) {
        const bool undone = group_ == Group::Open &&
                            database.tryExec("ROLLBACK TO work") == SQLITE_OK &&
                            database.tryExec("RELEASE work") == SQLITE_OK;
        if (!undone) {
            database.tryExec("ROLLBACK");
        }
    }
    Undo(workHooks_);
    // Some failures, such as a full disk while the cache spills, make SQLite roll the whole
    // transaction back, and the group's earlier work with it. The group then ends unbalanced but
    // whole: the works that come before it ends are refused rather than committed on their own.
    if (group_ == Group::Open && !inTransaction()) {
        group_ = Group::Abandoned;
        abandonment_ = "the group's transaction was abandoned: " + failure;
        Undo(FirstUncommitted());
    }
}

void Database::BeginGroup() {
    if (group_ == Group::None) {
        group_ = Group::Asked;
    }
}

void Database::EndGroup() {
    switch (std::exchange(group_, Group::None)) {
    case Group::None:
    case Group::Asked:
        return;
    case Group::Open:
        try {
            Run("COMMIT");
        } catch (...) {
            sqliteFile_->database.tryExec("ROLLBACK");
            Undo(FirstUncommitted());
            throw;
        }
        Committed();
        return;
    case Group::Abandoned:
        throw std::runtime_error(std::exchange(abandonment_, {}));
    }
}

void Database::OnUndo(std::function<void()> undone) {
    hooks_.push_back({.commit = 0, .undone = std::move(undone), .kept = {}});
}

void Database::OnDurable(std::function<void()> kept) {
    hooks_.push_back({.commit = 0, .undone = {}, .kept = std::move(kept)});
}

void Database::Undo(std::size_t first) {
    std::vector<Hook> undone(
        std::make_move_iterator(hooks_.begin() + static_cast<std::ptrdiff_t>(first)),
        std::make_move_iterator(hooks_.end()));
    hooks_.resize(first);
    for (const Hook& hook : undone) {
        if (hook.undone) {
            hook.undone();
        }
    }
}

std::size_t Database::FirstUncommitted() const {
    return std::ranges::find(hooks_, 0U, &Hook::commit) - hooks_.begin();
}

void Database::Committed() {
    ++commits_;
    const auto uncommitted = hooks_.begin() + static_cast<std::ptrdiff_t>(FirstUncommitted());
    // What is committed can no longer be undone.
    hooks_.erase(
        std::remove_if(uncommitted, hooks_.end(), [](const Hook& hook) { return !hook.kept; }),
        hooks_.end());
    for (auto hook = uncommitted; hook != hooks_.end(); ++hook) {
        hook->commit = commits_;
    }
}

void Database::ReplaceFileSync(FileSync sync) {
    fileSync.store(sync != nullptr ? sync : &SyncData);
}

void Database::PendingFlush::Wait() const {
    if (log < 0) {
        return;
    }
    // A copy that failed fails the wait before it syncs.
    if (copier) {
        copier->ThrowIfFailed();
    }
    if (const int error = fileSync.load()(log); error != 0) {
        throw std::system_error(error, std::generic_category(), "cannot flush the database's log");
    }
    if (copier) {
        copier->ThrowIfFailed();
        if (copyLog) {
            copier->Ask();
        }
    }
}

bool Database::HasUnflushed() const {
    return sqliteFile_->Changes() != sqliteFile_->flushedChanges ||
           (!hooks_.empty() && hooks_.front().commit != 0) || sqliteFile_->copier->Failed();
}

Database::PendingFlush Database::PrepareFlush() {
    PendingFlush flush{.changes = sqliteFile_->Changes(), .commits = commits_};
    const bool logIsLong = sqliteFile_->logPages >= kLogPagesToCopy;
    if (Number("PRAGMA synchronous") == 0) {
        // Nothing waits for the disk, so the log is copied here, as SQLite would have.
        if (logIsLong) {
            sqliteFile_->logPages = 0;
            sqlite3_wal_checkpoint_v2(sqliteFile_->database.getHandle(), nullptr,
                                      SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        return flush;
    }
    // A copy that failed fails the next wait, even with nothing new to wait for.
    if (flush.changes == sqliteFile_->flushedChanges && !sqliteFile_->copier->Failed()) {
        return flush;
    }
    flush.log = sqliteFile_->Log();
    flush.copier = sqliteFile_->copier;
    flush.copyLog = logIsLong;
    return flush;
}

void Database::Flushed(const PendingFlush& flush) {
    sqliteFile_->flushedChanges = std::max(sqliteFile_->flushedChanges, flush.changes);
    const auto covered = std::ranges::partition_point(hooks_, [&flush](const Hook& hook) {
        return hook.commit != 0 && hook.commit <= flush.commits;
    });
    // Moved out first, since what they call may do more work.
    std::vector<Hook> kept(std::make_move_iterator(hooks_.begin()),
                           std::make_move_iterator(covered));
    hooks_.erase(hooks_.begin(), covered);
    for (const Hook& hook : kept) {
        hook.kept();
    }
}

void Database::Flush() {
    const PendingFlush flush = PrepareFlush();
    flush.Wait();
    Flushed(flush);
}

void Database::KeepLogForRecovery() {
    sqliteFile_->copier->Halt();
    sqlite3_db_config(sqliteFile_->database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1,
                      nullptr);
}

int Database::Run(std::string_view sql, Parameters parameters) {
    All(sql, parameters);
    return sqliteFile_->database.getChanges();
}

std::int64_t Database::Insert(std::string_view sql, Parameters parameters) {
    All(sql, parameters);
    return sqliteFile_->database.getLastInsertRowid();
}

std::vector<Row> Database::All(std::string_view sql, Parameters parameters) {
    SQLite::Statement& statement = sqliteFile_->Prepared(sql);
    if (statement.getBindParameterCount() != std::ssize(parameters)) {
        throw std::logic_error("wrong number of parameters for " + std::string(sql));
    }
    // A statement that is left half run would hold on to its lock.
    const auto reset = [](SQLite::Statement* used) { used->tryReset(); };
    const std::unique_ptr<SQLite::Statement, decltype(reset)> inUse(&statement, reset);

    int index = 0;
    for (const Value& parameter : parameters) {
        std::visit(Binder{statement, ++index}, parameter.content);
    }
    std::vector<Row> rows;
    try {
        while (statement.executeStep()) {
            rows.push_back(CurrentRow(statement));
        }
    } catch (const SQLite::Exception& error) {
        ThrowNamingAFullDisk(error, sqliteFile_->database.getHandle());
    }
    return rows;
}

std::optional<Row> Database::First(std::string_view sql, Parameters parameters) {
    std::vector<Row> rows = All(sql, parameters);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

bool Database::IsDiskFull(const std::exception& error) {
    const auto* sqliteError = dynamic_cast<const SQLite::Exception*>(&error);
    return sqliteError != nullptr && (sqliteError->getErrorCode() & 0xFF) == SQLITE_FULL;
}

std::optional<Database::DiskRoom> Database::Room() const {
    const std::filesystem::path file = sqliteFile_->database.getFilename();
    std::error_code unknown;
    const std::filesystem::space_info space =
        std::filesystem::space(file.has_parent_path() ? file.parent_path() : ".", unknown);
    if (unknown) {
        return std::nullopt;
    }
    DiskRoom room{.free = space.available};
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // What a file takes on the disk, which for one with holes is less than its length.
        struct stat taken {};
        if (lstat((file.string() + suffix).c_str(), &taken) == 0) {
            room.taken += static_cast<std::uintmax_t>(taken.st_blocks) * 512;
        }
    }
    return room;
}

std::int64_t Database::Number(std::string_view sql, Parameters parameters) {
    const std::optional<Row> row = First(sql, parameters);
    return row ? row->Long(0) : 0;
}

}  // namespace quorvex::server
