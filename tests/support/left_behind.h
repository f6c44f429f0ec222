#pragma once

#include <set>
#include <sys/types.h>

namespace quorvex::test {

/// Makes this process the one that adopts every orphan of the programs that it starts, so that a
/// process that one of them left behind can be found. Whatever it finds is ended when it goes.
class LeftBehind {
public:
    /// The processes that this one has as children already are not counted.
    LeftBehind();
    ~LeftBehind();
    LeftBehind(const LeftBehind&) = delete;
    LeftBehind& operator=(const LeftBehind&) = delete;

    /// The children of this process that it did not have when this was made, started by it or
    /// adopted since.
    std::set<pid_t> Processes() const;

private:
    std::set<pid_t> before_;
};

}  // namespace quorvex::test
