#include "server/serve/core.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <sodium.h>

#include "protocol/envelope.h"
#include "server/accounts/player_store.h"
#include "server/games/downtime.h"
#include "server/serve/exchanges.h"
#include "server/serve/features.h"
#include "server/serve/key_store.h"
#include "server/store/private_files.h"
#include "server/wire/framing.h"

namespace quorvex::server {

namespace {

std::unique_ptr<Context> Open(const Settings& settings) {
    if (sodium_init() < 0) {
        throw std::runtime_error("cannot start the cryptography library");
    }
    // Refused with its own line, before anything is made in it.
    Folder folder = OpenDataFolder(settings.dataFolder, kOwnFiles, kOwnFolders);
    try {
        auto context = std::make_unique<Context>(settings, std::move(folder));
        context->Data().Transact([&context] {
            context->Use<KeyStore>();
            context->Use<PlayerStore>();
            AddFeatures(*context);
        });
        context->Data().Flush();
        ResumeFeatures(*context);
        return context;
    } catch (const std::system_error&) {
        throw;  // It names its file already.
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot use the database " +
                                 DatabaseFile(settings.dataFolder).string() + ": " + error.what());
    }
}

/// The most commands in one commit (see `Core`): the first of them waits for the work of the others
/// too.
constexpr std::size_t kMostInGroup = 16;

Bytes StatusReply(int status) {
    return WriteReplyEnvelope({.status = status});
}

/// After it a connection closes, and the game shows its error.
Response ErrorResponse() {
    return {.reply = StatusReply(G::BC_RESPONSE_ERROR), .close = true};
}

Bytes BodyReply(const Bytes& body, const std::optional<PrivateTable>& key) {
    return WriteReplyEnvelope(
        {.scrambled = key.has_value(), .body = key ? Scramble(body, *key) : body});
}

Response AnswerExchange(Context& context, const Frame& frame, const Peer& peer) {
    try {
        const std::optional<Bytes> body = Exchange(context, frame.code, frame.body, peer);
        return {.reply = body ? BodyReply(*body, frame.key) : Bytes()};
    } catch (const BadRequest&) {
        return {.reply = StatusReply(G::BC_RESPONSE_BAD_CD)};
    }
}

}  // namespace

/// A wait for the disk on its way, and the replies that wait for it.
struct Core::FlushInFlight {
    Database::PendingFlush flush;
    Replies replies;
    std::string error;
    std::atomic<bool> done = false;
};

Core::Core(const Settings& settings, Offload offload, Offload diskOffload, Later later)
    : context_(Open(settings)),
      dispatcher_(*context_, std::move(offload)),
      diskOffload_(std::move(diskOffload)),
      later_(std::move(later)) {}

Core::~Core() {
    if (inFlight_ && inFlight_->done.load(std::memory_order_acquire) && !inFlight_->error.empty()) {
        // Nobody heard of it: as in `Halt`, nothing syncs again.
        failure_ = inFlight_->error;
        context_->Data().KeepLogForRecovery();
        context_->Log().Error(failure_ + "; the server stops");
    }
    Database& data = context_->Data();
    if (!failure_.empty() || (stopNoted_ && !inFlight_ && !data.HasUnflushed())) {
        return;  // The next start recovers what the log holds, or the stop has kept it all.
    }
    try {
        data.EndGroup();
        if (!stopNoted_) {
            NoteStop();
        }
        data.Flush();
    } catch (const std::exception& error) {
        // As in `Halt`.
        data.KeepLogForRecovery();
        context_->Log().Error(std::string("cannot keep the last changes: ") + error.what());
    }
}

void Core::NoteRunning() {
    Downtime& downtime = context_->Use<Downtime>();
    if (!failure_.empty() || inFlight_ || !open_.empty() || !downtime.IsNoteDue()) {
        return;
    }
    try {
        if (context_->Data().TransactUnawaited([&downtime] { downtime.NoteRunning(); })) {
            noteFailing_.End();
            context_->Log().DiskKeptWork(context_->Data());
        }
    } catch (const std::exception& error) {
        // Tried again at the next tick.
        const std::string text = std::string("cannot note that the server runs: ") + error.what();
        if (Database::IsDiskFull(error)) {
            context_->Log().DiskFull(text, context_->Data());
        } else {
            noteFailing_.Report(context_->Log(), text);
        }
    }
}

void Core::OnHalt(HaltHandler halted) {
    halted_ = std::move(halted);
}

void Core::Stop(std::function<void()> stopped) {
    stopped_ = std::move(stopped);
    MoveOn();
    EndStop();
}

void Core::EndStop() {
    if (!stopped_) {
        return;
    }
    if (failure_.empty() && !inFlight_ && !stopNoted_) {
        // The stop's note and its flush, like any other: a failure halts the core, and the owner
        // hears of it. The flush goes at once, rather than at the end of the turn, and takes along
        // what is left of the work of connections that had gone already.
        stopNoted_ = true;
        NoteStop();
        Commit();
    }
    if (stopped_ && (!failure_.empty() || (!inFlight_ && open_.empty()))) {
        std::exchange(stopped_, {})();
    }
}

void Core::NoteStop() {
    try {
        // The time of a game in play grows by what follows, and by nothing before.
        context_->Data().Transact([this] { context_->Use<Downtime>().NoteRunning(); });
    } catch (const std::exception& error) {
        context_->Log().Error(std::string("cannot note the stop: ") + error.what());
    }
}

std::size_t Core::Serve(ByteView received, const Peer& peer, ResponseHandler given) {
    if (!failure_.empty()) {
        given(ErrorResponse());
        return received.size();
    }
    MoveOn();
    const ResponseHandler done = [this, given = std::move(given)](const Response& response) {
        Reply(given, response);
    };
    const KeyStore& keys = context_->Use<KeyStore>();
    const Frame frame =
        ReadFrame(received, [&keys](const PublicTable& table) { return keys.Derive(table); });
    switch (frame.state) {
    case Frame::State::Incomplete:
        return 0;
    case Frame::State::Complete:
        if (later_) {
            // This turn's commit, whether or not the disk is busy.
            context_->Data().BeginGroup();
            if (!std::exchange(turnEnding_, true)) {
                later_([this] { EndTurn(); });
            }
        }
        Answer(frame, peer, done);
        return frame.length;
    case Frame::State::Garbage:
        done({.close = true});
        break;
    case Frame::State::Malformed:
        done({.reply = StatusReply(G::BC_RESPONSE_BAD_CD), .close = true});
        break;
    case Frame::State::ForeignTables:
        done({.reply = StatusReply(G::BC_RESPONSE_BAD_IPM), .close = true});
        break;
    }
    return received.size();
}

void Core::Answer(const Frame& frame, const Peer& peer, ResponseHandler done) {
    if (frame.code == G::BC_REQUEST_SSC) {
        done({.close = true});
    } else if (frame.code == G::BC_REQUEST_SERVER) {
        dispatcher_.Run(ReadCommandBody(frame.body).value(), peer,
                        [key = frame.key, done = std::move(done)](const Outcome& outcome) {
                            done({.reply = outcome.status == G::BC_RESPONSE_OKAY
                                               ? BodyReply(WriteReplyBody(outcome.body), key)
                                               : StatusReply(outcome.status),
                                  .written = outcome.written});
                        });
    } else {
        done(AnswerExchange(*context_, frame, peer));
    }
}

void Core::Reply(const ResponseHandler& done, Response response) {
    if (!failure_.empty()) {
        done(ErrorResponse());
        return;
    }
    if (!inFlight_ && open_.empty() && !context_->Data().HasUnflushed()) {
        done(response);
        return;
    }
    // Behind the others, so that nobody is told of a change that the disk may not hold yet.
    open_.emplace_back(done, std::move(response));
    MoveOn();
}

void Core::MoveOn() {
    // Noticed either when the disk's thread hands the flush back, or sooner, when a request or a
    // reply finds it done.
    const bool finished = inFlight_ && inFlight_->done.load(std::memory_order_acquire);
    if (finished) {
        const std::shared_ptr<FlushInFlight> flight = std::exchange(inFlight_, nullptr);
        if (!flight->error.empty()) {
            Halt(flight->error, std::move(flight->replies));
            return;
        }
        context_->Data().Flushed(flight->flush);
        context_->Log().DiskKeptWork(context_->Data());
        Release(std::move(flight->replies), false);
    }
    if (!failure_.empty() || inFlight_) {
        return;
    }
    if (finished) {
        // The commands that came while the disk was busy, and slow work that has changed
        // something and not yet answered, go to the disk at once.
        Commit();
    } else if (!open_.empty() && (!later_ || open_.size() >= kMostInGroup)) {
        Commit();
    } else if (!open_.empty() && !std::exchange(turnEnding_, true)) {
        // A reply of slow work, which came in no request's turn.
        later_([this] { EndTurn(); });
    }
    EndStop();
}

void Core::EndTurn() {
    // Still ending, so that moving on asks for no second end of this turn.
    MoveOn();
    turnEnding_ = false;
    if (failure_.empty() && !inFlight_) {
        Commit();
    }
    EndStop();
}

void Core::Commit() {
    Replies replies = std::exchange(open_, {});
    Database& data = context_->Data();
    Database::PendingFlush flush;
    try {
        data.EndGroup();
        flush = data.PrepareFlush();
    } catch (const std::exception& error) {
        // Nothing of the group happened, and its commands are told so. Those that come next may
        // well succeed.
        const std::string text = std::string("cannot commit: ") + error.what();
        if (Database::IsDiskFull(error)) {
            context_->Log().DiskFull(text, context_->Data());
        } else {
            context_->Log().Error(text);
        }
        Release(std::move(replies), true);
        return;
    }
    if (flush.log < 0) {
        data.Flushed(flush);
        Release(std::move(replies), false);
        return;
    }
    // The next commit, for the commands that come while the disk is busy.
    data.BeginGroup();
    inFlight_ = std::make_shared<FlushInFlight>(flush, std::move(replies));
    diskOffload_(
        [flight = inFlight_] {
            try {
                flight->flush.Wait();
            } catch (const std::exception& failure) {
                flight->error = failure.what();
            }
            flight->done.store(true, std::memory_order_release);
        },
        [this] { MoveOn(); });
}

void Core::Halt(const std::string& failure, Replies replies) {
    // Nothing syncs again after a failed flush (see `Database`): so nothing is reported as done
    // from now on, the group that is open is never committed, and the log is kept as it is for
    // the next start.
    failure_ = failure;
    context_->Data().KeepLogForRecovery();
    context_->Log().Error(failure + "; the server stops");
    std::ranges::move(std::exchange(open_, {}), std::back_inserter(replies));
    Release(std::move(replies), true);
    if (halted_) {
        halted_(failure);
    }
    EndStop();
}

void Core::Release(Replies replies, bool failed) {
    for (auto& [done, response] : replies) {
        done(failed ? ErrorResponse() : response);
    }
}

}  // namespace quorvex::server
