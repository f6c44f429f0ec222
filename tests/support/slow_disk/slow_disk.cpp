// Loaded into the server program or the game by a test, in front of the C library: each sync of a
// file waits, and perhaps fails, as the test's control file says. It reads "<milliseconds> <fail>",
// where <fail> is 1 for a sync that fails once with an input-output error; without the file, or
// once that has failed, a sync is only a sync. A second control file, if it is there, holds the
// milliseconds that each change of a file's mode waits first.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

using Sync = int (*)(int descriptor);
using ChangeMode = int (*)(const char* path, mode_t mode);
using ChangeModeOf = int (*)(int descriptor, mode_t mode);
using ChangeModeAt = int (*)(int folder, const char* path, mode_t mode, int flags);

void WaitBeforeModeChange() {
    const char* control = std::getenv("QUORVEX_SLOW_MODE_CHANGES");
    int milliseconds = 0;
    if (control != nullptr && (std::ifstream(control) >> milliseconds)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

}  // namespace

extern "C" int fdatasync(int descriptor) {
    static const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    const char* control = std::getenv("QUORVEX_SLOW_DISK");
    int milliseconds = 0;
    int fail = 0;
    if (control != nullptr && (std::ifstream(control) >> milliseconds >> fail)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        if (fail == 1) {
            std::remove(control);
            errno = EIO;
            return -1;
        }
    }
    return real(descriptor);
}

extern "C" int chmod(const char* path, mode_t mode) {
    static const auto real = reinterpret_cast<ChangeMode>(dlsym(RTLD_NEXT, "chmod"));
    WaitBeforeModeChange();
    return real(path, mode);
}

extern "C" int fchmod(int descriptor, mode_t mode) {
    static const auto real = reinterpret_cast<ChangeModeOf>(dlsym(RTLD_NEXT, "fchmod"));
    WaitBeforeModeChange();
    return real(descriptor, mode);
}

extern "C" int fchmodat(int folder, const char* path, mode_t mode, int flags) {
    static const auto real = reinterpret_cast<ChangeModeAt>(dlsym(RTLD_NEXT, "fchmodat"));
    WaitBeforeModeChange();
    return real(folder, path, mode, flags);
}
