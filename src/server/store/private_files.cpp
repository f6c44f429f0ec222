#include "server/store/private_files.h"

#include <cerrno>
#include <fcntl.h>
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

}  // namespace

void CreatePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::create_directories(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    if (error) {
        throw std::system_error(error, "cannot use the folder " + folder.string());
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
