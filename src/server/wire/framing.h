#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "protocol/bytes.h"
#include "protocol/keystream.h"

namespace quorvex::server {

/// The first request in the bytes received from a connection.
struct Frame {
    enum class State {
        Incomplete,
        Complete,
        /// Not an envelope at all.
        Garbage,
        /// A sound header, and then something of which the end cannot be found.
        Malformed,
        /// Scrambled with tables that this server did not issue.
        ForeignTables,
    };

    State state = State::Incomplete;
    /// The rest is set for a complete frame.
    std::size_t length = 0;
    int code = 0;
    /// Descrambled.
    Bytes body{};
    /// What a scrambled request's reply is scrambled with.
    std::optional<PrivateTable> key{};
};

/// The header's length byte wraps at 256, so the length is taken from the body and only checked
/// against it. No frame is much longer than the longest element stream.
Frame ReadFrame(ByteView received, const std::function<PrivateTable(const PublicTable&)>& derive);

}  // namespace quorvex::server
