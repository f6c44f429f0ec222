#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "protocol/bytes.h"
#include "server/context.h"
#include "server/dispatcher.h"
#include "server/peer.h"
#include "server/settings.h"

namespace quorvex::server {

struct Frame;

/// What a connection is to do about a request.
struct Response {
    /// A reply envelope, or nothing.
    Bytes reply{};
    bool close = false;
};

/// The whole server but for its sockets: bytes go in and replies come out.
class Core {
public:
    using ResponseHandler = std::function<void(const Response&)>;

    /// Throws, with one line for the user, if the folder or the database cannot be used.
    explicit Core(const Settings& settings, Offload offload = RunAtOnce);

    /// Answers the first request in `received`, and returns the number of bytes used: 0 while the
    /// request is incomplete. Otherwise `done` is called once, perhaps before this returns.
    std::size_t Serve(ByteView received, const Peer& peer, ResponseHandler done);

    Context& Features() { return *context_; }
    Dispatcher& Commands() { return dispatcher_; }

private:
    void Answer(const Frame& frame, const Peer& peer, ResponseHandler done);

    std::unique_ptr<Context> context_;
    Dispatcher dispatcher_;
};

}  // namespace quorvex::server
