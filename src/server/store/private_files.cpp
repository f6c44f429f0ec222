/*
 * Opens the server's folders and works on the files in them. `OpenDataFolder` vets the whole way
 * to the data folder and `OpenSubfolder` one entry of a folder already open; both hand back a
 * `Folder`, an open descriptor with its path. Most file functions then take that `Folder` and a
 * bare name, so a folder that is renamed or replaced later does not change where they work; two
 * overloads take a path instead. Faults that a person can mend throw messages that name the
 * remedy, while other failed calls mostly throw `std::system_error` with the error's number.
 */
#include "server/store/private_files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace quorvex::server {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

/// "1777", as `ls` and `chmod` show it.
std::string ModeText(mode_t mode) {
    // Four octal digits and the closing null fit, since the mask drops the bits for the file's
    // type: 041777 becomes "1777".
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%04o", static_cast<unsigned>(mode & 07777));
    return text.data();
}

std::string ThisUser() {
    return UserName(geteuid());
}

/// Whose links the server follows: its own user's, and the system's, which could do anything
/// anyway.
bool Trusted(uid_t owner) {
    return owner == geteuid() || owner == 0;
}

/// What a link says, or "somewhere" if it cannot be read.
std::string LinkTarget(int folder, const std::string& name) {
    std::array<char, 4096> target{};
    // `readlinkat` adds no closing null, so the text is built from the length that it returns.
    const ssize_t length = readlinkat(folder, name.c_str(), target.data(), target.size() - 1);
    return length > 0 ? std::string(target.data(), length) : "somewhere";
}

/// 0, or the number of the error. Changes the mode of what the descriptor holds, which may have
/// been opened only as a path, and never of what a link leads to.
int ChangeMode(int descriptor, mode_t mode) {
    if (fchmod(descriptor, mode) == 0) {
        return 0;
    }
    // `fchmod` answers EBADF for a descriptor opened with `O_PATH`, and only then is the way
    // through `/proc` tried. Any other error is the real answer.
    if (errno != EBADF) {
        return errno;
    }
    // The descriptor's own entry names the very folder that it holds.
    const std::string own = "/proc/self/fd/" + std::to_string(descriptor);
    return chmod(own.c_str(), mode) == 0 ? 0 : errno;
}

/// 0, or the number of the error. A folder that was just made has its private mode, which the mask
/// of the process may have trimmed: the owner's own rights, which a folder below it needs.
int KeepMadePrivate(const std::filesystem::path& folder) {
    // `O_PATH` opens the folder without the right to read it, which the mask may have taken: a
    // mask of 0400 turns 0700 into 0300. `O_NOFOLLOW` keeps a link put in its place from being
    // followed.
    const int descriptor = open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    struct stat status {};
    int error = fstat(descriptor, &status) == 0 ? 0 : errno;
    // Taken away and replaced at once by somebody else's, it is checked as any other.
    if (error == 0 && status.st_uid == geteuid() &&
        (status.st_mode & 07777) != kPrivateFolderMode) {
        error = ChangeMode(descriptor, kPrivateFolderMode);
    }
    close(descriptor);
    return error;
}

// What `MakeFolders` returns. An error of 0 means that the name is now there, not that it is a
// folder or that this process made it.
struct Failure {
    int error = 0;
    /// The folder that could not be made.
    std::filesystem::path where{};
};

/// The folder, and each missing one above it, is made open to nobody else from its first instant:
/// a mode changed afterwards would leave a moment, and after a kill for good, in which others
/// could look in, or swap a folder for one of their own.
Failure MakeFolders(const std::filesystem::path& folder) {
    // Tries the deepest folder first and climbs only on ENOENT. For `/srv/a/b` with only `/srv`
    // there, the first `mkdir` fails, the call for `/srv/a` makes that one, and the second `mkdir`
    // makes `b`.
    int error = mkdir(folder.c_str(), kPrivateFolderMode) == 0 ? 0 : errno;
    const std::filesystem::path above = folder.parent_path();
    // A relative name of one part has an empty parent, and the root is its own parent; either ends
    // the climb.
    if (error == ENOENT && !above.empty() && above != folder) {
        if (Failure failure = MakeFolders(above); failure.error != 0) {
            return failure;
        }
        error = mkdir(folder.c_str(), kPrivateFolderMode) == 0 ? 0 : errno;
    }
    // Runs at each level before the call returns to the level below, whose `mkdir` needs the write
    // and search rights that this restores.
    if (error == 0) {
        error = KeepMadePrivate(folder);
    }
    // Made by another process at the same moment, or no folder, which the caller finds out.
    return {error == EEXIST ? 0 : error, folder};
}

/// The first name on the way to `folder` that is there but is no folder, or `folder` itself.
std::filesystem::path FirstNonFolder(const std::filesystem::path& folder) {
    // For `/srv/notes/data`, where `notes` is a plain file, the walk passes `/srv` and returns
    // `/srv/notes`. `stat` follows links, so a link to a folder counts as a folder.
    std::filesystem::path way;
    for (const auto& part : folder) {
        way /= part;
        struct stat status {};
        if (stat(way.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
            return way;
        }
    }
    return folder;
}

std::string WhyNotMade(const Failure& failure) {
    // `failure.where` is the level that failed, which may lie well above the folder that was asked
    // for, so the messages built on it point at the right place.
    switch (failure.error) {
    case EACCES:
    case EPERM:
        return "this user (" + ThisUser() + ") may not make a folder in " +
               failure.where.parent_path().string() + ": make it there for " + ThisUser() +
               ", or give another --data-dir";
    case ENOTDIR:
        return FirstNonFolder(failure.where).string() +
               " is a file, not a folder: give another --data-dir";
    case EROFS:
        return "the disk under it is read-only: give another --data-dir";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full: make room on it, or give another --data-dir";
    default:
        return "cannot make " + failure.where.string() + ": " + ErrorText(failure.error);
    }
}

std::string WhyNotReached(int error) {
    if (error == EACCES) {
        return "this user (" + ThisUser() + ") may not reach it: give another --data-dir";
    }
    return "cannot reach it: " + ErrorText(error);
}

/// Why a folder that is there does not open.
std::string WhyNotOpened(int error) {
    // The caller has already seen the name with `lstat`, which does not follow links. ENOENT on
    // opening it therefore points to a link whose target is missing.
    switch (error) {
    case ENOTDIR:
        return "it is a file, not a folder: give another --data-dir";
    case ENOENT:
        return "it is a link to something that is not there: give another --data-dir";
    case EACCES:
        return "this user (" + ThisUser() + ") may not open it: give another --data-dir";
    default:
        return ErrorText(error);
    }
}

[[noreturn]] void Refuse(const std::filesystem::path& folder, const std::string& why) {
    throw std::runtime_error("cannot use the folder " + folder.string() + ": " + why);
}

/// Refuses the folder if another user could put a folder of theirs, or a link, in its place,
/// between one use of its name and the next: a user who owns `above` or a folder above that, or
/// who may rename what one of them holds.
void CheckAbove(const std::filesystem::path& folder, const std::filesystem::path& above) {
    // Both callers pass a canonical path. With no links in it, each `parent_path` is the real
    // parent, so the climb meets each folder whose owner or writers could swap something on the
    // way.
    for (std::filesystem::path next = above; !next.empty(); next = next.parent_path()) {
        struct stat status {};
        if (stat(next.c_str(), &status) != 0) {
            Refuse(folder, "cannot reach " + next.string() + ": " + ErrorText(errno));
        }
        // An owner can rename entries whatever the mode says, so ownership is checked apart from
        // the write bits.
        if (!Trusted(status.st_uid)) {
            Refuse(folder, "the folder above it, " + next.string() + ", belongs to " +
                               UserName(status.st_uid) +
                               ", who could put another folder in its place: give another "
                               "--data-dir");
        }
        // The sticky bit lets only an entry's owner, the folder's owner or root rename it. So
        // `/tmp` with mode 1777 passes, while the same folder with 0777 is refused.
        if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0) {
            Refuse(folder, "others can write in the folder above it, " + next.string() + " (mode " +
                               ModeText(status.st_mode) +
                               "), and could put another folder in its place: close it to them "
                               "(chmod go-w, or +t), or give another --data-dir");
        }
        // The parent of `/` is `/` again, so without this the loop would not end.
        if (next == next.parent_path()) {
            break;
        }
    }
}

/// The nearest folder on the way to `folder` that is there, with no link on its way; empty if
/// the nearest that is there is no folder.
std::filesystem::path NearestThere(const std::filesystem::path& folder) {
    std::error_code failed;
    std::filesystem::path above = std::filesystem::absolute(folder, failed);
    struct stat status {};
    // `lstat` counts a link as there even if its target is missing. The climb then stops at that
    // link, `canonical` fails, and the result is empty.
    while (lstat(above.c_str(), &status) != 0 && above != above.parent_path()) {
        above = above.parent_path();
    }
    // Resolves the links on the way, as `CheckAbove` needs: it climbs by name.
    std::filesystem::path real = std::filesystem::canonical(above, failed);
    return !failed && std::filesystem::is_directory(real, failed) ? real : std::filesystem::path();
}

[[noreturn]] void Unusable(const std::string& why) {
    throw std::runtime_error(why);
}

// `LogFile::Write` catches exactly this type when an append fails; another type would escape from
// the log into whatever was being reported.
[[noreturn]] void CannotWrite(const std::filesystem::path& file, int error) {
    throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
}

/// 0, or the number of the error. Never through a link.
int Write(int folder, const char* file, int flags, std::string_view content, bool durable) {
    // Callers add `O_EXCL` to insist on a new file or `O_APPEND` to add to one. The mode 0600
    // applies only to a file made here; one already there keeps its own.
    const int descriptor =
        openat(folder, file, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | flags, 0600);
    if (descriptor < 0) {
        return errno;
    }
    int error = 0;
    // One `write` may take only part: of 100 bytes it may accept 60, and the next round offers the
    // other 40. A call that a signal interrupts is tried again with the same bytes.
    while (!content.empty() && error == 0) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written >= 0) {
            content.remove_prefix(written);
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // Skipped after a failed write, so that the first error is the one returned.
    if (error == 0 && durable && fsync(descriptor) != 0) {
        error = errno;
    }
    close(descriptor);
    return error;
}

void Sync(int descriptor, const std::filesystem::path& folder) {
    if (fsync(descriptor) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot flush the folder " + folder.string());
    }
}

}  // namespace

// The deleter closes the descriptor, so a `Folder` owns the one it is given and nobody else may
// close it.
Folder::Folder(int descriptor, std::filesystem::path path)
    : descriptor_(new int(descriptor),
                  [](const int* held) {
                      close(*held);
                      delete held;
                  }),
      path_(std::move(path)) {}

// Makes none of the checks of `OpenDataFolder`, and follows a link.
Folder Folder::Open(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot open the folder " + folder.string());
    }
    return {descriptor, folder};
}

// Goes from the name to an open descriptor and back to a canonical name. What is missing is made,
// the folder is opened, and owner and mode are read from the descriptor, which can no longer be
// swapped. Then the canonical path is proved to lead to that same folder, and the folders above it
// and the listed entries are checked. Any refusal throws; files and subfolders that are missing
// are no fault.
Folder OpenDataFolder(const std::filesystem::path& folder, std::span<const std::string_view> files,
                      std::span<const std::string_view> folders) {
    const std::string user = ThisUser();
    const auto notOwn = [&user](uid_t owner) {
        return "belongs to " + UserName(owner) + ", not to " + user;
    };
    // Whoever else can write in it can put links in it, and the server would follow them.
    const std::string ownAndClosed =
        ", and the server keeps its data only in a folder of its user's own that nobody else can "
        "write in";

    struct stat named {};
    if (lstat(folder.c_str(), &named) != 0) {
        if (errno != ENOENT) {
            Refuse(folder, WhyNotReached(errno));
        }
        // Nothing is made in a folder that would be refused.
        if (const std::filesystem::path there = NearestThere(folder); !there.empty()) {
            CheckAbove(folder, there);
        }
        if (const Failure failure = MakeFolders(folder); failure.error != 0) {
            Refuse(folder, WhyNotMade(failure));
        }
        // `MakeFolders` also succeeds if the name was taken in the meantime, so what is there now
        // is looked at afresh and goes through the same checks as an old folder.
        if (lstat(folder.c_str(), &named) != 0) {
            Refuse(folder, WhyNotReached(errno));
        }
    }
    // `lstat` describes the link itself, so this is the owner of the link, not of the folder that
    // it leads to.
    if (S_ISLNK(named.st_mode) && !Trusted(named.st_uid)) {
        Refuse(
            folder,
            "it is a link that " + UserName(named.st_uid) +
                " made, which the server does not follow: give the folder's own name, or another "
                "--data-dir");
    }
    struct stat status {};
    // Asked before opening, since another user's folder may be closed to this one: the open would
    // then fail with EACCES, and the message would not say whose it is. A failing `stat` is left
    // for the open to explain.
    if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid != geteuid()) {
        Refuse(folder, "it " + notOwn(status.st_uid) + ownAndClosed + ": give it to " + user +
                           " (chown), or give another --data-dir");
    }
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        Refuse(folder, WhyNotOpened(errno));
    }
    // From here the `Folder` closes the descriptor when a refusal unwinds.
    Folder opened(descriptor, folder);
    if (fstat(descriptor, &status) != 0) {
        Refuse(folder, ErrorText(errno));
    }
    // Repeated on the open folder, because the name may have led elsewhere at the first check.
    if (status.st_uid != geteuid()) {
        Refuse(folder, "it " + notOwn(status.st_uid) + ownAndClosed + ": give it to " + user +
                           " (chown), or give another --data-dir");
    }
    // Only writing counts, not reading: 0755 passes, while 0775 has the group's write bit and is
    // refused.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        Refuse(folder,
               "others can write in it (mode " + ModeText(status.st_mode) +
                   "), and could put links in it for the server to follow: close it to them (chmod "
                   "go-w " +
                   folder.string() + "), or give another --data-dir");
    }

    // SQLite takes a name, and refuses one with a link on its way.
    std::error_code failed;
    const std::filesystem::path real = std::filesystem::canonical(folder, failed);
    struct stat found {};
    // The name was resolved anew, so only the same device and inode show that `real` is the folder
    // held open.
    if (failed || stat(real.c_str(), &found) != 0 || found.st_dev != status.st_dev ||
        found.st_ino != status.st_ino) {
        Refuse(folder, "it was moved while the server opened it: start again");
    }

    // The earlier call saw only the way to a folder still to be made. This one covers a folder
    // that was already there, and the true parents of one reached through a link.
    CheckAbove(folder, real.parent_path());

    for (const std::string_view file : files) {
        const std::filesystem::path path = real / file;
        // Looked up from the descriptor, not by path, so the entry is the one in the folder just
        // checked.
        if (fstatat(descriptor, std::string(file).c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                Refuse(folder, "cannot reach " + path.string() + ": " + ErrorText(errno));
            }
        } else if (S_ISLNK(found.st_mode)) {
            Refuse(
                folder,
                path.string() +
                    " is a link, and the server opens none of its own files through a link: remove "
                    "the link, or put the file itself in its place");
        } else if (!S_ISREG(found.st_mode)) {
            Refuse(folder, path.string() + " is not a file: move it away");
        } else if (found.st_uid != geteuid()) {
            Refuse(folder, path.string() + ' ' + notOwn(found.st_uid) + ": give it to " + user +
                               " (chown), or move it away");
        }
    }
    for (const std::string_view below : folders) {
        const std::filesystem::path path = real / below;
        // Only another user's link is refused here; one made by this user or root may lead a
        // subfolder elsewhere, as `OpenSubfolder` also allows.
        if (fstatat(descriptor, std::string(below).c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(found.st_mode) && !Trusted(found.st_uid)) {
            Refuse(folder, path.string() + " is a link that " + UserName(found.st_uid) +
                               " made, which the server does not follow: remove it");
        }
    }
    // `opened` closes its descriptor on return, so the result needs one of its own. It is a new
    // `Folder` because it carries the canonical path instead of the name that was given.
    const int kept = dup(opened.Descriptor());
    if (kept < 0) {
        Refuse(folder, ErrorText(errno));
    }
    return {kept, real};
}

// Returns nothing only if the entry is missing and `make` is false; any other obstacle throws. The
// order matters: the entry is looked at without following it, then opened, and its mode is
// repaired and its rights are tested on the descriptor.
std::optional<Folder> OpenSubfolder(const Folder& above, std::string_view name, bool make) {
    const std::string entry(name);
    const std::filesystem::path path = above.Path() / name;
    const std::string user = ThisUser();

    bool made = false;
    struct stat named {};
    if (fstatat(above.Descriptor(), entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            Unusable("cannot reach " + path.string() + ": " + ErrorText(errno));
        }
        if (!make) {
            return std::nullopt;
        }
        // EEXIST means that somebody made the entry since the look above. It is then treated as
        // one found there, with `made` left false.
        if (mkdirat(above.Descriptor(), entry.c_str(), kPrivateFolderMode) == 0) {
            made = true;
        } else if (errno != EEXIST) {
            const int error = errno;
            Unusable("cannot make the folder " + path.string() + ": " +
                     (error == ENOSPC || error == EDQUOT ? "the disk is full" : ErrorText(error)));
        }
        if (fstatat(above.Descriptor(), entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
            Unusable("cannot reach " + path.string() + ": " + ErrorText(errno));
        }
    }
    const bool link = S_ISLNK(named.st_mode);
    if (link && !Trusted(named.st_uid)) {
        Unusable(path.string() + " is a link that " + UserName(named.st_uid) +
                 " made, which the server does not follow: remove it");
    }
    // Only a link that passed the check above is followed. If a plain folder is swapped for a link
    // after that check, `O_NOFOLLOW` makes the open fail.
    const int descriptor = openat(above.Descriptor(), entry.c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW));
    if (descriptor < 0) {
        // Kept at once, since `LinkTarget` makes a system call that may change `errno`.
        const int error = errno;
        const std::string target = link ? LinkTarget(above.Descriptor(), entry) : "";
        if (link && error == ENOENT) {
            Unusable(path.string() + " is a link to " + target + ", which is not there: make " +
                     target + ", or remove the link");
        }
        if (link && error == ENOTDIR) {
            Unusable(path.string() + " is a link to " + target +
                     ", which is not a folder: " + "remove the link");
        }
        // `O_DIRECTORY` refuses anything but a folder, and the mode seen earlier tells which kind
        // of thing is in the way.
        if (!link && !S_ISDIR(named.st_mode)) {
            Unusable(path.string() + (S_ISREG(named.st_mode) ? " is a file" : " is something") +
                     ", not a folder: move it away");
        }
        if (error == EACCES) {
            Unusable("this user (" + user + ") may not open " + path.string() +
                     (link ? ", a link to " + target : "") + ": give " + user + " the right to");
        }
        Unusable("cannot open " + path.string() + ": " + ErrorText(error));
    }
    Folder opened(descriptor, path);
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        Unusable("cannot reach " + path.string() + ": " + ErrorText(errno));
    }
    // Made by this user, perhaps by an older server that it killed before it could close it. What a
    // link leads to is not the server's to close.
    if (!link && status.st_uid == geteuid() && (status.st_mode & 07777) != kPrivateFolderMode &&
        (made || (status.st_mode & 077) != 0)) {
        // A new folder that the mask trimmed to 0500 gets its 0700 back, and an old one with 0750
        // loses the group's rights. An old one with 0500 is open to nobody else, so it stays as
        // its owner set it and fails the next test.
        if (const int error = ChangeMode(descriptor, kPrivateFolderMode); error != 0) {
            Unusable("cannot close " + path.string() + " to others: " + ErrorText(error));
        }
    }
    // Making an entry in a folder takes both the right to write and the right to search. Asking
    // the system covers a link's target too, which may belong to another user and still be
    // writable.
    if (faccessat(descriptor, ".", W_OK | X_OK, 0) != 0) {
        const std::string what =
            link ? path.string() + ", a link to " + LinkTarget(above.Descriptor(), entry)
                 : path.string();
        Unusable(status.st_uid != geteuid()
                     ? what + " belongs to " + UserName(status.st_uid) + ", and this user (" +
                           user + ") may not write in it: give it to " + user +
                           " (chown), or move it away"
                     : "this user (" + user + ") may not write in " + what + " (mode " +
                           ModeText(status.st_mode) + "): give the right to (chmod u+rwx)");
    }
    return opened;
}

bool HasEntry(const Folder& folder, std::string_view name) {
    const std::string entry(name);
    struct stat status {};
    // A link whose target is missing still counts as an entry. Any failure of the lookup gives
    // false, not only a missing name.
    return fstatat(folder.Descriptor(), entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool CreatePrivateFile(const Folder& folder, std::string_view name, std::string_view content) {
    const std::string file(name);
    // `O_EXCL` leaves a file that is already there untouched, and the result is then false.
    // Content is flushed before the call returns; an empty file has none to flush. The new name
    // itself is flushed by `SyncFolder`.
    const int error = Write(folder.Descriptor(), file.c_str(), O_EXCL, content, !content.empty());
    if (error != 0 && error != EEXIST) {
        CannotWrite(folder.Path() / name, error);
    }
    return error == 0;
}

void AppendToPrivateFile(const Folder& folder, std::string_view name, std::string_view content) {
    const std::string file(name);
    // `O_APPEND` puts each write at the file's end at that moment. Nothing is flushed, so the last
    // lines may be lost if the machine stops.
    if (const int error = Write(folder.Descriptor(), file.c_str(), O_APPEND, content, false);
        error != 0) {
        CannotWrite(folder.Path() / name, error);
    }
}

// A missing file gives nothing, while an empty one gives an empty string. A file longer than
// `most` is cut without an error, so a result of exactly `most` bytes may not be the whole.
std::optional<std::string> ReadPrivateFile(const Folder& folder, std::string_view name,
                                           std::size_t most) {
    const std::string file(name);
    const std::filesystem::path path = folder.Path() / name;
    // Without `O_NONBLOCK`, opening a named pipe would wait for a writer before the check for a
    // regular file could refuse it.
    const int descriptor = openat(folder.Descriptor(), file.c_str(),
                                  O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        // With `O_NOFOLLOW`, this is the error for a name that is itself a link.
        if (errno == ELOOP) {
            throw std::runtime_error(path.string() +
                                     " is a link, which the server does not open: remove it");
        }
        throw std::system_error(errno, std::generic_category(), "cannot read " + path.string());
    }
    struct stat status {};
    // Takes room for `most` bytes whatever the file's size, and is cut to what was read at the
    // end.
    std::string content(most, '\0');
    std::size_t read = 0;
    int error = fstat(descriptor, &status) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(status.st_mode)) {
        close(descriptor);
        throw std::runtime_error(path.string() + " is not a file: move it away");
    }
    // A read may return less than was asked, so only 0 marks the end. With `most` at 10, reads of
    // 6 and 4 fill the string and stop the loop.
    while (error == 0 && read < most) {
        const ssize_t got = ::read(descriptor, content.data() + read, most - read);
        if (got > 0) {
            read += got;
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    close(descriptor);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "cannot read " + path.string());
    }
    content.resize(read);
    return content;
}

bool LinkFile(const Folder& folder, std::string_view from, std::string_view to) {
    const std::string source(from);
    const std::string name(to);
    // Unlike a rename, a link never replaces `to`: if the name is taken, the call fails and the
    // result is false. `from` keeps its name as well, so both then lead to one file.
    if (linkat(folder.Descriptor(), source.c_str(), folder.Descriptor(), name.c_str(), 0) == 0) {
        return true;
    }
    if (errno != EEXIST) {
        CannotWrite(folder.Path() / to, errno);
    }
    return false;
}

bool RenameFile(const Folder& folder, std::string_view from, std::string_view to) noexcept {
    const std::string source(from);
    const std::string name(to);
    // Replaces a file already called `to` in one step, so no moment passes without one. A failure
    // only gives false; `LogFile::Write` ignores it and goes on with the old file.
    return renameat(folder.Descriptor(), source.c_str(), folder.Descriptor(), name.c_str()) == 0;
}

bool RemoveFile(const Folder& folder, std::string_view name) noexcept {
    const std::string file(name);
    // Without `AT_REMOVEDIR` a folder is not removed, and a link is removed itself, not its
    // target.
    return unlinkat(folder.Descriptor(), file.c_str(), 0) == 0;
}

void SyncFolder(const Folder& folder) {
    // Flushes the folder's entries, so that names made, changed or removed in it outlast a crash;
    // flushing a file does not promise that for its name.
    Sync(folder.Descriptor(), folder.Path());
}

std::vector<FolderEntry> ListFolder(const Folder& folder) {
    // A listing of its own, which moves through the folder as it reads.
    const int descriptor = openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const listing = descriptor < 0 ? nullptr : fdopendir(descriptor);
    if (listing == nullptr) {
        // Kept before `close` can change it. `fdopendir` takes the descriptor over only if it
        // succeeds, so after a failure it is closed here, and otherwise by `closedir`.
        const int error = errno;
        if (descriptor >= 0) {
            close(descriptor);
        }
        throw std::system_error(error, std::generic_category(),
                                "cannot list " + folder.Path().string());
    }
    std::vector<FolderEntry> entries;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        struct stat status {};
        // An entry that is removed between the listing and this look is left out rather than
        // failing the whole list.
        if (name == "." || name == ".." ||
            fstatat(folder.Descriptor(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        const auto changed = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec) +
                             std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::nanoseconds(status.st_mtim.tv_nsec));
        // A link is listed as itself: `file` is false, and size, owner and time are the link's
        // own.
        entries.push_back({.name = std::string(name),
                           .file = S_ISREG(status.st_mode),
                           .size = static_cast<std::uintmax_t>(status.st_size),
                           .owner = status.st_uid,
                           .changed = changed});
    }
    closedir(listing);
    return entries;
}

bool CreatePrivateFile(const std::filesystem::path& file, std::string_view content) {
    // `AT_FDCWD` resolves a relative path from the working directory. Only the last part of the
    // path is kept from being a link.
    const int error = Write(AT_FDCWD, file.c_str(), O_EXCL, content, !content.empty());
    if (error != 0 && error != EEXIST) {
        CannotWrite(file, error);
    }
    return error == 0;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot flush the folder " + folder.string());
    }
    // No `Folder` owns this descriptor, so it has to be closed on both ways out.
    try {
        Sync(descriptor, folder);
    } catch (...) {
        close(descriptor);
        throw;
    }
    close(descriptor);
}

std::string UserName(uid_t user) {
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    // A uid without an entry is no error: the call returns 0 and leaves `found` null. Both that
    // and a real failure fall through to the number, as in "the user of uid 1234".
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        // `pw_name` points into `buffer`, so it is copied into the result before the buffer goes.
        return found->pw_name;
    }
    return "the user of uid " + std::to_string(user);
}

}  // namespace quorvex::server
