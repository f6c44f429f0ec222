#include "support/small_disk.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

namespace quorvex::test {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void WriteSetting(const std::string& file, const std::string& value) {
    std::ofstream setting(file);
    setting << value;
    setting.flush();
    if (!setting) {
        Fail("cannot write " + file);
    }
}

/// Moves the process into a mount namespace of its own, whose mounts nobody else sees.
void TakeOwnMounts() {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        // Without the right to mount, a user namespace gives it; the player keeps its own ids
        // there, so that the files on the disk are its own as anywhere else.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            Fail("cannot make namespaces for a small disk (a second thread, or none allowed?)");
        }
        WriteSetting("/proc/self/setgroups", "deny");
        WriteSetting("/proc/self/uid_map",
                     std::to_string(user) + " " + std::to_string(user) + " 1");
        WriteSetting("/proc/self/gid_map",
                     std::to_string(group) + " " + std::to_string(group) + " 1");
    }
    // Otherwise a mount below a shared one would appear in the machine's namespace as well.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        Fail("cannot keep the small disk's mount to this process");
    }
}

}  // namespace

SmallDisk::SmallDisk(std::size_t kilobytes) {
    TakeOwnMounts();
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
    if (mount("quorvex-small-disk", Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.c_str()) != 0) {
        Fail("cannot mount a small disk on " + Path().string());
    }
}

SmallDisk::~SmallDisk() {
    umount2(Path().c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
    const int file = open(Filler().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file < 0) {
        Fail("cannot fill the small disk");
    }
    const std::array<char, 4096> block{};
    while (write(file, block.data(), block.size()) > 0) {
    }
    const int full = errno;
    close(file);
    if (full != ENOSPC) {
        errno = full;
        Fail("the small disk did not fill up");
    }
}

void SmallDisk::MakeRoom() {
    std::filesystem::remove(Filler());
}

}  // namespace quorvex::test
