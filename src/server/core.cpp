#include "server/core.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <sodium.h>

#include "protocol/envelope.h"
#include "server/exchanges.h"
#include "server/features.h"
#include "server/framing.h"
#include "server/key_store.h"
#include "server/player_store.h"
#include "server/private_files.h"

namespace quorvex::server {

namespace {

std::unique_ptr<Context> Open(const Settings& settings) {
    if (sodium_init() < 0) {
        throw std::runtime_error("cannot start the cryptography library");
    }
    CreatePrivateFolder(settings.dataFolder);
    try {
        auto context = std::make_unique<Context>(settings);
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

/// The commands whose replies wait for one commit at most: the first of them waits for the work of
/// the others too.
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

Core::Core(const Settings& settings, Offload offload, Offload diskOffload, Later later)
    : context_(Open(settings)),
      dispatcher_(*context_, std::move(offload)),
      diskOffload_(std::move(diskOffload)),
      later_(std::move(later)) {}

Core::~Core() {
    if (!failure_.empty()) {
        return;  // The next start recovers what the log holds.
    }
    try {
        context_->Data().EndGroup();
        context_->Data().Flush();
    } catch (const std::exception& error) {
        context_->Log().Error(std::string("cannot keep the last changes: ") + error.what());
    }
}

void Core::OnStop(StopHandler stopped) {
    stopped_ = std::move(stopped);
}

std::size_t Core::Serve(ByteView received, const Peer& peer, ResponseHandler given) {
    if (!failure_.empty()) {
        given(ErrorResponse());
        return received.size();
    }
    if (inFlight_) {
        Finish(inFlight_);
    }
    const ResponseHandler done = [this, given = std::move(given)](const Response& response) {
        Deliver(given, response);
    };
    const Frame frame = ReadFrame(received, context_->Use<KeyStore>());
    switch (frame.state) {
    case Frame::State::Incomplete:
        return 0;
    case Frame::State::Complete:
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
                                               : StatusReply(outcome.status)});
                        });
    } else {
        done(AnswerExchange(*context_, frame, peer));
    }
}

/// A wait for the disk on its way, and the replies that wait for it.
struct Core::FlushInFlight {
    Database::PendingFlush flush;
    Replies replies;
    std::string error;
    std::atomic<bool> done = false;
};

void Core::Deliver(const ResponseHandler& done, Response response) {
    if (!failure_.empty()) {
        done(ErrorResponse());
        return;
    }
    if (!inFlight_ && waiting_.empty() && !context_->Data().HasUnflushed()) {
        done(response);
        return;
    }
    // Behind the others, so that nobody is told of a change that the disk may not hold yet.
    waiting_.emplace_back(done, std::move(response));
    if (inFlight_) {
        Finish(inFlight_);
    } else if (!later_ || waiting_.size() >= kMostInGroup) {
        Flush();
    } else if (!std::exchange(flushComing_, true)) {
        // When many players ask at once, their commands share a commit rather than take one each.
        later_([this] {
            flushComing_ = false;
            if (!inFlight_ && !waiting_.empty()) {
                Flush();
            }
        });
    }
}

void Core::Flush() {
    Replies replies = std::exchange(waiting_, {});
    Database& data = context_->Data();
    Database::PendingFlush flush;
    try {
        data.EndGroup();
        flush = data.PrepareFlush();
    } catch (const std::exception& error) {
        // Nothing of the group happened, and its commands are told so. Those that come next may
        // well succeed.
        context_->Log().Error(std::string("cannot commit: ") + error.what());
        Send(std::move(replies), true);
        return;
    }
    if (flush.log < 0) {
        data.Flushed(flush);
        Send(std::move(replies), false);
        return;
    }
    // The commands that come while the disk is busy share the next wait, and their changes the
    // next write.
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
        [this, flight = inFlight_] { Finish(flight); });
}

void Core::Finish(std::shared_ptr<FlushInFlight> flight) {
    // Done either here, once the event loop comes round, or sooner, when a request or a reply
    // finds it done.
    if (flight != inFlight_ || !flight->done.load(std::memory_order_acquire)) {
        return;
    }
    inFlight_.reset();
    if (!flight->error.empty()) {
        Stop(flight->error, std::move(flight->replies));
        return;
    }
    context_->Data().Flushed(flight->flush);
    Send(std::move(flight->replies), false);
    // Also for slow work that has changed something and not yet answered.
    Flush();
}

void Core::Stop(const std::string& failure, Replies replies) {
    // The disk may have dropped what it failed to write, and a second flush would then succeed
    // without it. So nothing is reported as done from now on, and the group that is open is never
    // committed: the next start recovers what the log holds.
    failure_ = failure;
    context_->Data().KeepLogForRecovery();
    context_->Log().Error(failure + "; the server stops");
    std::ranges::move(std::exchange(waiting_, {}), std::back_inserter(replies));
    Send(std::move(replies), true);
    if (stopped_) {
        stopped_(failure);
    }
}

void Core::Send(Replies replies, bool failed) {
    for (auto& [done, response] : replies) {
        done(failed ? ErrorResponse() : response);
    }
}

}  // namespace quorvex::server
