#include "server/core.h"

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
        return context;
    } catch (const std::system_error&) {
        throw;  // It names its file already.
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot use the database " +
                                 DatabaseFile(settings.dataFolder).string() + ": " + error.what());
    }
}

Bytes StatusReply(int status) {
    return WriteReplyEnvelope({.status = status});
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

Core::Core(const Settings& settings, Offload offload)
    : context_(Open(settings)), dispatcher_(*context_, std::move(offload)) {}

std::size_t Core::Serve(ByteView received, const Peer& peer, ResponseHandler done) {
    const Frame frame = ReadFrame(received, context_->Use<KeyStore>());
    switch (frame.state) {
    case Frame::State::Incomplete:
        return 0;
    case Frame::State::Complete:
        Answer(frame, peer, std::move(done));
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

}  // namespace quorvex::server
