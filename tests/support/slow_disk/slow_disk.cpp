// Loaded into the server program by a test, in front of the C library: each sync of a file waits,
// and perhaps fails, as the test's control file says. It reads "<milliseconds> <fail>", where
// <fail> is 1 for a sync that fails once with an input-output error; without the file, or once
// that has failed, a sync is only a sync.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <thread>

namespace {

using Sync = int (*)(int descriptor);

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
