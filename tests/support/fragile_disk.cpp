/*
 * Stands between SQLite and its default file system, and between the server and its own log flush,
 * so that syncs and writes can be made to fail and the state after a power cut can be copied out.
 * Most calls go straight to the underlying system; opening, writing, syncing and deleting also
 * consult or update one shared `DiskState`. Each successful sync of a named file stores that
 * file's whole content there, and `CutPower` writes these stored contents out, not what the files
 * hold now. The constructor must run before the databases open, since it makes this system
 * SQLite's default, and the destructor puts the former default back.
 */
#include "support/fragile_disk.h"

#include <array>
#include <cerrno>
#include <climits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>

#include <sqlite3.h>

#include "server/store/database.h"
#include "support/scratch_folder.h"

namespace quorvex::test {

namespace {

/// What the disk holds, shared by SQLite's calls and the server's flush on another thread.
struct DiskState {
    // Held during the whole of a sync, the real one included, so that `CutPower` sees the stored
    // contents from before or after it, not halfway.
    std::mutex lock;
    /// Of each file opened on the disk, by its full name: its content at its last sync, or
    /// nothing if it did not exist then.
    std::map<std::string, std::optional<std::string>> synced;
    // Good for one sync: `MaySync` clears it as it reads it, whichever of `Sync` and `SyncLog`
    // comes first.
    bool failNextSync = false;
    bool full = false;
    int syncs = 0;
};

// Set exactly while a `FragileDisk` exists, which is also how a second one is noticed.
DiskState* disk = nullptr;
sqlite3_vfs* underlying = nullptr;

// Resolves links and relative parts even if the file does not exist yet, so that names from
// SQLite, from `/proc` and from `CutPower` compare equal as keys.
std::string FullName(const char* name) {
    return std::filesystem::weakly_canonical(name).string();
}

// A missing file gives nothing and an empty file gives an empty text. `CutPower` depends on the
// difference: it writes the empty file but leaves out the missing one.
std::optional<std::string> Content(const std::string& file) {
    if (!std::filesystem::exists(file)) {
        return std::nullopt;
    }
    return ReadFile(file);
}

/// Under the lock: whether the sync may go ahead.
bool MaySync() {
    return !std::exchange(disk->failNextSync, false);
}

/// Under the lock, after a sync that succeeded.
void Synced(const std::string& file) {
    ++disk->syncs;
    // Replaces the earlier copy. If a file is synced holding "ab" and then grows to "abcd" without
    // a sync, the map still says "ab", and so does a power cut.
    disk->synced[file] = Content(file);
}

/// One open file: ours, followed in memory by the underlying file system's.
struct File {
    // Must stay the first member: SQLite knows only this part, and its pointer is cast back to
    // `File`.
    sqlite3_file base;
    sqlite3_file* real;
    // Owned, but a plain pointer, because SQLite hands over raw memory and runs no constructor or
    // destructor on it. Null for a file opened without a name, whose syncs are then not recorded.
    std::string* name;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

const sqlite3_io_methods* Methods(sqlite3_file* file) {
    return Real(file)->pMethods;
}

int Close(sqlite3_file* file) {
    const int result = Methods(file)->xClose(Real(file));
    delete reinterpret_cast<File*>(file)->name;
    return result;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Methods(file)->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    {
        const std::scoped_lock lock(disk->lock);
        // Only writes are refused on a full disk; truncating, syncing and deleting still go
        // through.
        if (disk->full) {
            return SQLITE_FULL;
        }
    }
    return Methods(file)->xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Methods(file)->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    const std::scoped_lock lock(disk->lock);
    // Fails before the real sync, so neither the stored content nor the count changes, and a power
    // cut leaves the older content.
    if (!MaySync()) {
        return SQLITE_IOERR_FSYNC;
    }
    const int result = Methods(file)->xSync(Real(file), flags);
    const std::string* name = reinterpret_cast<File*>(file)->name;
    if (result == SQLITE_OK && name != nullptr) {
        Synced(*name);
    }
    return result;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Methods(file)->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) {
    return Methods(file)->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    return Methods(file)->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved) {
    return Methods(file)->xCheckReservedLock(Real(file), reserved);
}

int FileControl(sqlite3_file* file, int operation, void* argument) {
    return Methods(file)->xFileControl(Real(file), operation, argument);
}

int SectorSize(sqlite3_file* file) {
    return Methods(file)->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Methods(file)->xDeviceCharacteristics(Real(file));
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return Methods(file)->xShmMap(Real(file), region, size, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Methods(file)->xShmLock(Real(file), offset, count, flags);
}

void ShmBarrier(sqlite3_file* file) {
    Methods(file)->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Methods(file)->xShmUnmap(Real(file), deleteFlag);
}

/// Version 2: the log's memory index, but no memory-mapped reads.
constexpr sqlite3_io_methods kFileMethods = {.iVersion = 2,
                                             .xClose = &Close,
                                             .xRead = &Read,
                                             .xWrite = &Write,
                                             .xTruncate = &Truncate,
                                             .xSync = &Sync,
                                             .xFileSize = &FileSize,
                                             .xLock = &Lock,
                                             .xUnlock = &Unlock,
                                             .xCheckReservedLock = &CheckReservedLock,
                                             .xFileControl = &FileControl,
                                             .xSectorSize = &SectorSize,
                                             .xDeviceCharacteristics = &DeviceCharacteristics,
                                             .xShmMap = &ShmMap,
                                             .xShmLock = &ShmLock,
                                             .xShmBarrier = &ShmBarrier,
                                             .xShmUnmap = &ShmUnmap,
                                             .xFetch = nullptr,
                                             .xUnfetch = nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* opened, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(opened);
    // SQLite allocates `szOsFile` bytes, which the constructor made large enough for a `File` with
    // the underlying file right behind it.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->name = nullptr;
    if (name != nullptr) {
        const std::string fullName = FullName(name);
        // Must come before the real open, which may create the file: a new file is thus recorded
        // as not existing. An entry already there is kept, so reopening a file does not make its
        // unsynced writes count as synced.
        const std::scoped_lock lock(disk->lock);
        // What was there before is taken to be on the disk.
        disk->synced.try_emplace(fullName, Content(fullName));
        file->name = new std::string(fullName);
    }
    const int result = underlying->xOpen(underlying, name, file->real, flags, outFlags);
    // SQLite calls `xClose` whenever the methods are set, even after a failed open, so this copies
    // what the underlying system decided.
    file->base.pMethods = file->real->pMethods != nullptr ? &kFileMethods : nullptr;
    if (file->base.pMethods == nullptr) {
        // Without methods no `Close` will follow, so the name has to be freed here.
        delete std::exchange(file->name, nullptr);
    }
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    const int result = underlying->xDelete(underlying, name, syncFolder);
    if (result == SQLITE_OK) {
        const std::scoped_lock lock(disk->lock);
        // A deletion counts as durable at once, whatever `syncFolder` says. A failed one leaves
        // the record alone.
        disk->synced[FullName(name)] = std::nullopt;
    }
    return result;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    return underlying->xAccess(underlying, name, flags, result);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* output) {
    return underlying->xFullPathname(underlying, name, size, output);
}

int Randomness(sqlite3_vfs*, int size, char* output) {
    return underlying->xRandomness(underlying, size, output);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return underlying->xSleep(underlying, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now) {
    return underlying->xCurrentTime(underlying, now);
}

int GetLastError(sqlite3_vfs*, int size, char* output) {
    return underlying->xGetLastError(underlying, size, output);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return underlying->xCurrentTimeInt64(underlying, now);
}

/// The server's own flush of its log.
int SyncLog(int descriptor) {
    std::array<char, PATH_MAX> target{};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    // `readlink` adds no terminating zero, so the length is passed on. If it fails, the flush
    // still happens but is neither recorded nor counted.
    const ssize_t length = readlink(link.c_str(), target.data(), target.size() - 1);
    const std::scoped_lock lock(disk->lock);
    if (!MaySync()) {
        // The result is the error number itself, with 0 for success; `errno` is not set for this
        // made-up failure.
        return EIO;
    }
    if (fdatasync(descriptor) != 0) {
        return errno;
    }
    if (length > 0) {
        Synced(FullName(std::string(target.data(), length).c_str()));
    }
    return 0;
}

// Static, because SQLite keeps a pointer to a registered system and does not copy it.
sqlite3_vfs fragileSystem{};

}  // namespace

FragileDisk::FragileDisk() {
    if (disk != nullptr) {
        throw std::logic_error("only one fragile disk at a time");
    }
    // Looked up before ours is registered; afterwards the default would be ours, and each call
    // would forward to itself.
    underlying = sqlite3_vfs_find(nullptr);
    disk = new DiskState;
    // Loading extensions as the underlying one does.
    fragileSystem = *underlying;
    // Version 2 includes `xCurrentTimeInt64` and keeps SQLite from using the system call members
    // that came along in the copy.
    fragileSystem.iVersion = 2;
    fragileSystem.szOsFile = static_cast<int>(sizeof(File)) + underlying->szOsFile;
    fragileSystem.pNext = nullptr;
    fragileSystem.zName = "fragile";
    fragileSystem.pAppData = nullptr;
    fragileSystem.xOpen = &Open;
    fragileSystem.xDelete = &Delete;
    fragileSystem.xAccess = &Access;
    fragileSystem.xFullPathname = &FullPathname;
    fragileSystem.xRandomness = &Randomness;
    fragileSystem.xSleep = &Sleep;
    fragileSystem.xCurrentTime = &CurrentTime;
    fragileSystem.xGetLastError = &GetLastError;
    fragileSystem.xCurrentTimeInt64 = &CurrentTimeInt64;
    sqlite3_vfs_register(&fragileSystem, 1);
    server::Database::ReplaceFileSync(&SyncLog);
}

FragileDisk::~FragileDisk() {
    // The flush is unhooked first and the state deleted last, because `SyncLog` and the file
    // methods lock through `disk`.
    server::Database::ReplaceFileSync(nullptr);
    sqlite3_vfs_unregister(&fragileSystem);
    sqlite3_vfs_register(underlying, 1);
    delete std::exchange(disk, nullptr);
}

void FragileDisk::FailNextSync() {
    const std::scoped_lock lock(disk->lock);
    disk->failNextSync = true;
}

void FragileDisk::Fill() {
    const std::scoped_lock lock(disk->lock);
    disk->full = true;
}

void FragileDisk::MakeRoom() {
    const std::scoped_lock lock(disk->lock);
    disk->full = false;
}

void FragileDisk::CutPower(const std::filesystem::path& folder,
                           const std::filesystem::path& copy) const {
    const std::filesystem::path fullFolder = std::filesystem::weakly_canonical(folder);
    const std::scoped_lock lock(disk->lock);
    for (const auto& [file, content] : disk->synced) {
        const std::filesystem::path path(file);
        // The log's memory index is rebuilt from the log by the first to open it.
        if (content && path.parent_path() == fullFolder && !file.ends_with("-shm")) {
            WriteFile(copy / path.filename(), *content);
        }
    }
}

int FragileDisk::Syncs() const {
    const std::scoped_lock lock(disk->lock);
    return disk->syncs;
}

}  // namespace quorvex::test
