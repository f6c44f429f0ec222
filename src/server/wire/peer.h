#pragma once

#include <cstdint>
#include <string>

namespace quorvex::server {

/// The connection that a request came in on.
struct Peer {
    /// Different for every connection.
    std::uint64_t connection = 0;
    std::string address = "127.0.0.1";
    /// The address at which the peer reached this server.
    std::string localAddress = "127.0.0.1";
    /// Whether the peer had closed its end by the time the request was read, as a game does that
    /// has given up waiting: the answer reaches nobody.
    bool hungUp = false;
};

}  // namespace quorvex::server
