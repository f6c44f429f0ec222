#pragma once

#include <chrono>
#include <vector>

#include "server/support/wall_clock.h"

namespace quorvex::server {

class Context;

/// How long the server was not running: from the last note that it ran before each stop until the
/// next start, as the database holds them, and each spell in which its process was frozen or
/// asleep with its host, as the process hears of them (`PauseSource`) and writes them with its
/// next note.
///
/// Meanwhile the clock of a game in play runs on, on the player's device, and its upload waits
/// for the server: the time is the child's, not the server's. So a game of one try counts it
/// wherever it counts the server's clock since its fetch: the allowance with which its own time
/// is checked grows by it (`ScoredMilliseconds`), its deadline moves by it
/// (`GameDesk::UploadDue`), and so does the memory of its fetch's resends (`Resends::kMemory`),
/// whose connections a freeze holds back. For a game whose clock ran across a stop, the time
/// until its player reaches the server again counts too (`GameDesk::HeardFrom`), but for its
/// deadline. Every other place refers here.
///
/// The server notes that it runs in the work of every command that changes something, and at a
/// clean stop. While the clock of a game runs, an idle server notes it about every
/// `kNoteInterval` too, without waiting for the disk: a kill then overstates the time that it was
/// not running by about that much, and a power cut by the time since the last flush. A pause of
/// the process is written with the next note, so that a kill after it does not lose it. While no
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
    bool IsNoteDue();
    /// How long the server was not running since `since`, a moment at which it ran.
    std::chrono::milliseconds Since(Time since);

private:
    struct Stop {
        /// The last note before the stop.
        Time stopped;
        Time started;
    };

    /// Takes the pauses that the process has had since it last asked. Those that came while no
    /// game's clock ran cost nobody anything, and are forgotten.
    void HearOfPauses();

    Context& context_;
    /// The recent stops and pauses, the oldest first.
    std::vector<Stop> stops_;
    /// The pauses that the database does not hold yet.
    std::vector<Stop> unwritten_;
    Time lastNoted_;
    Time notesNeededUntil_;
};

}  // namespace quorvex::server
