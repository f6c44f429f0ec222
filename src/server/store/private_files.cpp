#include "server/store/private_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quorvex::server {

namespace {

/// 0, or the number of the error.
int Write(const std::filesystem::path& file, int flags, std::string_view content, bool durable) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
    if (descriptor < 0) {
        return errno;
    }
    int error = 0;
    while (!content.empty() && error == 0) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written >= 0) {
            content.remove_prefix(written);
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (error == 0 && durable && fsync(descriptor) != 0) {
        error = errno;
    }
    close(descriptor);
    return error;
}

[[noreturn]] void CannotWrite(const std::filesystem::path& file, int error) {
    throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
}

[[noreturn]] void CannotUseFolder(const std::filesystem::path& folder, int error) {
    throw std::system_error(error, std::generic_category(),
                            "cannot use the folder " + folder.string());
}

constexpr mode_t kPrivateFolderMode = 0700;

/// 0, or the number of the error. Gives the folder the private mode if it has another.
int KeepPrivate(const std::filesystem::path& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        return errno;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ENOTDIR;
    }
    const bool closed = (status.st_mode & 07777) == kPrivateFolderMode ||
                        chmod(folder.c_str(), kPrivateFolderMode) == 0;
    return closed ? 0 : errno;
}

/// 0, or the number of the error. The folder, and each missing one above it, is made open to nobody
/// else from its first instant: a mode changed afterwards would leave a moment, and after a kill
/// for good, in which others could look in, or swap a folder for one of their own.
int MakeFolder(const std::filesystem::path& folder) {
    int error = mkdir(folder.c_str(), kPrivateFolderMode) == 0 ? 0 : errno;
    const std::filesystem::path above = folder.parent_path();
    if (error == ENOENT && !above.empty() && above != folder) {
        error = MakeFolder(above);
        // The mask of the process may have taken some of the owner's own rights, which the
        // folder below needs; it never adds any.
        if (error == 0) {
            error = KeepPrivate(above);
        }
        if (error == 0) {
            error = mkdir(folder.c_str(), kPrivateFolderMode) == 0 ? 0 : errno;
        }
    }
    if (error == EEXIST) {
        // Made before, or by another process at the same moment.
        return std::filesystem::is_directory(folder) ? 0 : ENOTDIR;
    }
    return error;
}

}  // namespace

void CreatePrivateFolder(const std::filesystem::path& folder) {
    int error = MakeFolder(folder);
    if (error == 0) {
        error = KeepPrivate(folder);
    }
    if (error != 0) {
        CannotUseFolder(folder, error);
    }
}

void ClosePrivateFolder(const std::filesystem::path& folder) {
    // What is not there, or is no folder, is not open to anybody; the files that it should hold
    // then fail to be written, and say so.
    if (const int error = KeepPrivate(folder); error != 0 && error != ENOENT && error != ENOTDIR) {
        CannotUseFolder(folder, error);
    }
}

bool CreatePrivateFile(const std::filesystem::path& file, std::string_view content) {
    const int error = Write(file, O_EXCL, content, !content.empty());
    if (error != 0 && error != EEXIST) {
        CannotWrite(file, error);
    }
    return error == 0;
}

void AppendToPrivateFile(const std::filesystem::path& file, std::string_view content) {
    if (const int error = Write(file, O_APPEND, content, false); error != 0) {
        CannotWrite(file, error);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int failed = descriptor < 0 || fsync(descriptor) != 0 ? errno : 0;
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (failed != 0) {
        throw std::system_error(failed, std::generic_category(),
                                "cannot flush the folder " + folder.string());
    }
}

}  // namespace quorvex::server
