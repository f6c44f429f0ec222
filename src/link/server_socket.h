#pragma once

#include <functional>

#include "foundation/fault.h"
#include "protocol/bytes.h"

/// The one connection to the game server. It opens on demand, reconnects and resends after a
/// failure, and gives up with the internet error. Only the request queue sends on it.
namespace quorvex::cTCP_Socket {

/// What the sender of a request is told.
struct Listener {
    /// A piece of the reply. The request stays in flight while the answer is
    /// `RC::RESPONSE_INCOMPLETE`.
    std::function<int(ByteView piece)> read{};
    /// The request will be written again, so the pieces so far are of no use.
    Callback restarted{};
    /// The server cannot be reached, and the internet error is up.
    Callback abandoned{};
};

/// Does nothing while the internet error state is set.
void Send(Bytes envelope, Listener listener);
/// Calls back once the connection is up: at once, if it is already.
void Connect(Callback cbConnect);
/// Closes the connection and forgets the request and any waiting callback.
void Reset();

/// Whether a callback given to `Connect` is still waiting.
bool Waiting();

}  // namespace quorvex::cTCP_Socket
