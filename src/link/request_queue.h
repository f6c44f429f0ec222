#pragma once

#include <functional>

#include "protocol/bytes.h"

/// The queue of the game connection: one request is in flight, the others wait their turn.
namespace quorvex::cTCP_Request {

/// Given the reply's bytes so far. `RC::RESPONSE_INCOMPLETE` asks for more; `RC::OKAY`,
/// `RC::ERROR` and `RC::RESPONSE_REMOVE` end the request. It may call `Send` and `Reset`.
using ReplyHandler = std::function<int(ByteView reply)>;

void Send(Bytes envelope, ReplyHandler handler);
/// Drops every request, without calling its handler, and closes the connection.
void Reset();

/// Whether any request is in flight, queued, or waiting for the connection before it is written.
bool Busy();

}  // namespace quorvex::cTCP_Request
