#pragma once

#include <chrono>
#include <vector>

#include "server/support/wall_clock.h"

namespace quorvex::server {

class Context;

/// How long the server was not running, as far as its database can tell: from the last note that
/// it ran before each stop until the next start.
///
/// The server notes that it runs in the work of every command that changes something, and at a
/// clean stop. While the clock of a game runs, an idle server notes it about every
/// `kNoteInterval` too, without waiting for the disk: a kill then overstates the time that it was
/// not running by about that much, and a power cut by the time since the last flush. While no
/// game's clock runs, nothing depends on the notes, and an idle server writes none.
class Downtime {
public:
    /// How often an idle server is to note that it runs, while a game's clock runs.
    static constexpr std::chrono::seconds kNoteInterval{1};

    /// Notes the time since the last note, at the server's start: call it in the start's
    /// transaction.
    explicit Downtime(Context& context);

    /// Notes that the server runs now: call it in the transaction of a command that has changed
    /// something, and in the last one of a clean stop.
    void NoteRunning();
    /// A game's clock runs until `until`: the time that the server was not running counts for it
    /// until then, so the notes do too.
    void NoteUntil(Time until);
    /// Whether an idle server is to note that it runs now.
    bool IsNoteDue() const;
    /// How long the server was not running since `since`, a moment at which it ran.
    std::chrono::milliseconds Since(Time since) const;

private:
    struct Stop {
        /// The last note before the stop.
        Time stopped;
        Time started;
    };

    Context& context_;
    /// The recent stops, the oldest first.
    std::vector<Stop> stops_;
    Time lastNoted_;
    Time notesNeededUntil_;
};

}  // namespace quorvex::server
