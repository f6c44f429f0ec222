#pragma once

#include <optional>

#include "protocol/bytes.h"
#include "server/wire/peer.h"

namespace quorvex::server {

class Context;

/// Answers a request that is not a command: lookup, verification, tables, echo or log line. Gives
/// the reply's body, or nothing where no reply is due, and throws `BadRequest` for a bad one.
std::optional<Bytes> Exchange(Context& context, int code, ByteView body, const Peer& peer);

}  // namespace quorvex::server
