/*
 * Finds child processes by reading `/proc`, and ends those that appeared during the object's life.
 * The constructor records the children that exist, and later looks subtract them from a fresh
 * list.
 */
#include "support/left_behind.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvex::test {
namespace {

std::set<pid_t> Children() {
    std::set<pid_t> children;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // After the command's name in brackets: the state, then the parent's number.
        std::ifstream status(entry.path() / "stat");
        const std::string line{std::istreambuf_iterator<char>(status), {}};
        // The command's name may itself hold spaces and brackets, as in `7 (a) b) S 1`, so only
        // the last bracket marks its end.
        const std::size_t end = line.rfind(')');
        char state = 0;
        pid_t parent = 0;
        if (end != std::string::npos &&
            std::sscanf(line.c_str() + end + 1, " %c %d", &state, &parent) == 2 &&
            parent == getpid()) {
            children.insert(std::stoi(name));
        }
    }
    return children;
}

}  // namespace

LeftBehind::LeftBehind() : before_(Children()) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

LeftBehind::~LeftBehind() {
    for (const pid_t process : Processes()) {
        kill(process, SIGKILL);
        // A killed child stays in the process table, and so in `Children`, until it is waited for.
        waitpid(process, nullptr, 0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

std::set<pid_t> LeftBehind::Processes() const {
    std::set<pid_t> found = Children();
    for (const pid_t process : before_) {
        found.erase(process);
    }
    return found;
}

}  // namespace quorvex::test
