#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/bytes.h"
#include "server/command/context.h"
#include "server/serve/dispatcher.h"
#include "server/store/log_file.h"
#include "server/support/settings.h"
#include "server/wire/peer.h"

namespace quorvex::server {

struct Frame;

/// What a connection is to do about a request.
struct Response {
    /// A reply envelope, or nothing.
    Bytes reply{};
    bool close = false;
    /// As for an `Outcome`: a connection that has this does not write the reply to a peer that
    /// has hung up, and calls it once, with whether it wrote.
    std::function<void(bool heard)> written{};
};

/// The whole server but for its sockets: bytes go in and replies come out.
///
/// No reply leaves before the work that it reports is on the disk. The commands answered in one
/// turn of the event loop share one commit, sixteen at most, and one flush of the disk runs at a
/// time, away from the server's thread: the commands answered while it runs share the next commit
/// and the next flush. The replies of a commit leave together once its flush has ended.
///
/// A reply's road: `Serve` reads a request, `Answer` works its reply out, `Reply` holds it behind
/// the commit that covers its work, and `Release` lets a commit's replies go to their connections.
class Core {
public:
    using ResponseHandler = std::function<void(const Response&)>;
    using HaltHandler = std::function<void(const std::string& failure)>;
    /// Runs work on the server's thread after the requests that are already waiting there.
    using Later = std::function<void(std::function<void()> work)>;

    /// Throws, with one line for the user, if the folder or the database cannot be used. Slow work
    /// goes to `offload`, and the waits for the disk to `diskOffload`. Without `later`, there are
    /// no turns: each reply that the disk does not keep waiting commits at once.
    explicit Core(const Settings& settings, Offload offload = RunAtOnce,
                  Offload diskOffload = RunAtOnce, Later later = {});
    /// Unless a stop has kept everything, or the core has halted: keeps what the last commands
    /// did, though their replies are lost, and notes the moment of the stop. A failure is only
    /// logged here, and the log kept for the next start: an owner that must hear of it stops first.
    ~Core();

    /// `halted` hears, once, that the core has halted: a flush of the disk failed. From then on
    /// every request gets an error status, and the owner is to end the server.
    void OnHalt(HaltHandler halted);
    /// The orderly stop: flushes what the commands so far have done and the note of the stop, and
    /// calls `stopped` once the disk holds it all and the replies are sent, or once the core has
    /// halted, which `halted` hears of first.
    void Stop(std::function<void()> stopped);

    /// Notes that the server runs, while a game's clock depends on it and no commit is under way,
    /// whose commands note it themselves: call it about every `Downtime::kNoteInterval`. No reply
    /// waits for the disk because of it. A note that fails is tried again at the next call, and a
    /// spell of failures is said as `AlertSpell` says it.
    void NoteRunning();

    /// Answers the first request in `received`, and returns the number of bytes used: 0 while the
    /// request is incomplete. Otherwise `done` is called once, perhaps before this returns.
    std::size_t Serve(ByteView received, const Peer& peer, ResponseHandler done);

    Context& Features() { return *context_; }
    Dispatcher& Commands() { return dispatcher_; }

private:
    using Replies = std::vector<std::pair<ResponseHandler, Response>>;
    struct FlushInFlight;

    void Answer(const Frame& frame, const Peer& peer, ResponseHandler done);
    /// At once, if nothing is unflushed; otherwise behind the open commit.
    void Reply(const ResponseHandler& done, Response response);
    /// Every reply an error, if the commands' work failed.
    void Release(Replies replies, bool failed);
    /// Takes the commits as far as they can go now: finishes the flush that the disk has ended,
    /// and commits what is open once it is due.
    void MoveOn();
    void EndTurn();
    /// Commits what is open, and hands the flush that covers it to the disk.
    void Commit();
    /// After a failed flush.
    void Halt(const std::string& failure, Replies replies);
    /// Once a stop has nothing left to wait for, notes the stop and flushes that; once that is on
    /// the disk too, or the core has halted, ends the stop.
    void EndStop();
    /// Notes the moment of the stop, in the last change of all.
    void NoteStop();

    std::unique_ptr<Context> context_;
    Dispatcher dispatcher_;
    Offload diskOffload_;
    Later later_;

    // Where the commits stand: what is open, what waits for the disk, and what has failed.
    /// The replies that wait for the open commit, the oldest first.
    Replies open_;
    /// Whether `later_` has been asked to end this turn of the event loop, and with it the turn's
    /// commit.
    bool turnEnding_ = false;
    /// The one flush that the disk may be busy with, and the replies that wait for it.
    std::shared_ptr<FlushInFlight> inFlight_;
    /// Why a flush failed, once one has: from then on nothing is open or in flight again.
    std::string failure_;
    HaltHandler halted_;
    /// Set while a stop waits for the connections' last work, or for the disk.
    std::function<void()> stopped_;
    /// Whether the stop has noted its moment, and flushes that or has.
    bool stopNoted_ = false;
    /// While the notes that the server runs fail, for a reason other than a full disk.
    AlertSpell noteFailing_;
};

}  // namespace quorvex::server
