#include "server/games/downtime.h"

#include <algorithm>

#include "server/command/context.h"

namespace quorvex::server {
namespace {

/// Far longer than any game's time: an older stop can no longer matter.
constexpr std::chrono::days kStopsRemembered{1};

// The table of the notes is named after what they were first: the last commit of a command.
constexpr const char* kLastNote = "SELECT time FROM last_commit";
/// When.
constexpr const char* kNote = "REPLACE INTO last_commit VALUES (0, ?)";
/// The last note before the stop, the start.
constexpr const char* kAddStop = "INSERT INTO stops VALUES (?, ?)";
/// The oldest start that is remembered.
constexpr const char* kForgetOldStops = "DELETE FROM stops WHERE started < ?";
constexpr const char* kSelectStops = "SELECT stopped, started FROM stops ORDER BY started";

}  // namespace

Downtime::Downtime(Context& context) : context_(context) {
    Database& data = context_.Data();
    data.Migrate("downtime", {R"(
        CREATE TABLE last_commit (
            id INTEGER PRIMARY KEY CHECK (id = 0),
            time INTEGER NOT NULL
        );
        CREATE TABLE stops (
            stopped INTEGER NOT NULL,
            started INTEGER NOT NULL
        );)"});
    const Time now = context_.Now();
    if (const std::optional<Row> last = data.First(kLastNote); last && last->When(0) < now) {
        data.Run(kAddStop, {last->When(0), now});
    }
    data.Run(kForgetOldStops, {now - kStopsRemembered});
    for (const Row& row : data.All(kSelectStops)) {
        stops_.push_back({row.When(0), row.When(1)});
    }
    data.Run(kNote, {now});
    lastNoted_ = now;
}

void Downtime::NoteRunning() {
    const Time now = context_.Now();
    // Many commands share a moment when the server is busy.
    if (now == lastNoted_) {
        return;
    }
    context_.Data().Run(kNote, {now});
    lastNoted_ = now;
}

void Downtime::NoteUntil(Time until) {
    notesNeededUntil_ = std::max(notesNeededUntil_, until);
}

bool Downtime::IsNoteDue() const {
    const Time now = context_.Now();
    // Half the interval, so that a timer that fires a little early does not skip a note.
    return now < notesNeededUntil_ && now - lastNoted_ >= kNoteInterval / 2;
}

std::chrono::milliseconds Downtime::Since(Time since) const {
    std::chrono::milliseconds total{0};
    for (const Stop& stop : stops_) {
        if (stop.stopped >= since) {
            total += stop.started - stop.stopped;
        }
    }
    return total;
}

}  // namespace quorvex::server
