#include "server/games/downtime.h"

#include <algorithm>
#include <utility>

#include "server/command/context.h"

namespace quorvex::server {
namespace {

/// Far longer than any game's time: an older stop can no longer matter.
constexpr std::chrono::days kStopsRemembered{1};

// The table of the notes is named after what they were first: the last commit of a command.
constexpr const char* kLastNote = "SELECT time FROM last_commit";
/// When.
constexpr const char* kNote = "REPLACE INTO last_commit VALUES (0, ?)";
/// The last note before the stop, the start; or the two ends of a pause.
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
    // Whatever the process went through before this start counts as the stop already.
    if (PauseSource* pauses = context_.Pauses()) {
        pauses->Take(now);
    }
}

void Downtime::NoteRunning() {
    HearOfPauses();
    const Time now = context_.Now();
    // Many commands share a moment when the server is busy.
    if (now == lastNoted_ && unwritten_.empty()) {
        return;
    }
    Database& data = context_.Data();
    for (const Stop& pause : unwritten_) {
        data.Run(kAddStop, {pause.stopped, pause.started});
    }
    data.Run(kNote, {now});
    // Undone, the work takes its rows with it, and the next note writes them again.
    data.OnUndo(
        [this, written = std::exchange(unwritten_, {}), noted = std::exchange(lastNoted_, now)] {
            unwritten_.insert(unwritten_.begin(), written.begin(), written.end());
            lastNoted_ = std::min(lastNoted_, noted);
        });
}

void Downtime::NoteUntil(Time until) {
    notesNeededUntil_ = std::max(notesNeededUntil_, until);
}

bool Downtime::IsNoteDue() {
    HearOfPauses();
    const Time now = context_.Now();
    // Half the interval, so that a timer that fires a little early does not skip a note. In
    // milliseconds, since half of one second is none.
    const auto halfInterval = std::chrono::milliseconds(kNoteInterval) / 2;
    return now < notesNeededUntil_ && now - lastNoted_ >= halfInterval;
}

std::chrono::milliseconds Downtime::Since(Time since) {
    HearOfPauses();
    std::chrono::milliseconds total{0};
    for (const Stop& stop : stops_) {
        total += std::max(stop.started - std::max(stop.stopped, since), Time::duration{0});
    }
    return total;
}

void Downtime::HearOfPauses() {
    PauseSource* pauses = context_.Pauses();
    if (pauses == nullptr) {
        return;
    }
    for (const Pause& pause : pauses->Take(context_.Now())) {
        if (pause.began >= notesNeededUntil_) {
            continue;
        }
        // The game's deadline moves by the pause, and so the notes are needed for longer.
        notesNeededUntil_ += pause.ended - pause.began;
        stops_.push_back({pause.began, pause.ended});
        unwritten_.push_back(stops_.back());
    }
}

}  // namespace quorvex::server
