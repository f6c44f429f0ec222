/*
 * Runs work under another user's id in a forked child, so that the test's own process keeps its
 * rights. The child sends the text of a failure through a pipe and tells success by its exit
 * status. The parent reads to the end, waits for the child and throws if it did not exit with 0.
 * What the work changes in memory stays in the child, so a failure must be thrown to be seen.
 */
#include "support/other_user.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <grp.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace quorvex::test {

namespace {

bool Become() noexcept {
    // The user id goes last: once it is given up, the process may no longer change its groups.
    return setgroups(0, nullptr) == 0 && setgid(kOtherGroup) == 0 && setuid(kOtherUser) == 0 &&
           geteuid() == kOtherUser;
}

void WriteAll(int descriptor, const std::string& text) noexcept {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the loop goes on from where it stopped.
        const ssize_t written = write(descriptor, text.data() + done, text.size() - done);
        if (written <= 0) {
            return;
        }
        done += written;
    }
}

}  // namespace

bool CanBecomeOtherUser() {
    return geteuid() == 0;
}

void AsOtherUser(const std::function<void()>& work) {
    std::array<int, 2> said{};
    if (pipe(said.data()) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot fork");
    }
    if (child == 0) {
        close(said[0]);
        int status = 0;
        if (!Become()) {
            WriteAll(said[1], std::string("cannot become the other user: ") + std::strerror(errno));
            status = 2;
        } else {
            try {
                work();
            } catch (const std::exception& error) {
                WriteAll(said[1], error.what());
                status = 1;
            } catch (...) {
                status = 1;
            }
        }
        close(said[1]);
        // Ends the child without running exit handlers or flushing the output buffers copied from
        // the parent, which would otherwise appear twice.
        _exit(status);
    }
    // While the parent held this end open, its own read would never see the end of the pipe.
    close(said[1]);
    std::string text;
    std::array<char, 512> buffer{};
    // Reading comes before waiting, as a child with more text than the pipe holds would block
    // until someone reads it.
    for (ssize_t got; (got = read(said[0], buffer.data(), buffer.size())) != 0;) {
        if (got > 0) {
            text.append(buffer.data(), got);
        } else if (errno != EINTR) {
            break;
        }
    }
    close(said[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as failed too, mostly without text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the other user's work failed: " + text);
    }
}

void BecomeOtherUserOrExit() noexcept {
    if (!Become()) {
        // Nothing after the call can then run with the old rights.
        _exit(127);
    }
}

void GiveToOtherUser(const std::filesystem::path& path) {
    // Changes a symbolic link itself, not its target, and for a folder not what it contains.
    if (lchown(path.c_str(), kOtherUser, kOtherGroup) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot give away " + path.string());
    }
}

}  // namespace quorvex::test
