#pragma once

#include <chrono>
#include <vector>

#include "server/wall_clock.h"

namespace quorvex::server {

class Context;

/// How long the server was not running, as far as its database can tell: from the last commit of
/// a command before each stop until the next start.
///
/// A server that stops while nothing happens cannot tell the idle time before the stop from the
/// time that it was stopped, and counts both.
class Downtime {
public:
    /// Notes the time since the last commit, at the server's start: call it in the start's
    /// transaction.
    explicit Downtime(Context& context);

    /// Notes that the server runs now: call it in the transaction of a command that has changed
    /// something, so that a stop after its commit counts from there.
    void NoteRunning();
    /// How long the server was not running since `since`, a moment at which it ran.
    std::chrono::milliseconds Since(Time since) const;

private:
    struct Stop {
        /// The last commit before the stop.
        Time stopped;
        Time started;
    };

    Context& context_;
    /// The recent stops, the oldest first.
    std::vector<Stop> stops_;
    Time lastNoted_;
};

}  // namespace quorvex::server
