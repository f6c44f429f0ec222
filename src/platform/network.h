#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "protocol/bytes.h"

namespace quorvex::platform {

/// What a socket reports, always from the event loop and never from inside a call made to it.
struct SocketEvents {
    std::function<void()> connected{};
    std::function<void(const Bytes&)> received{};
    /// The peer ended the connection.
    std::function<void()> closed{};
    /// The connection could not be made, or broke. The reason is a few plain words, such as
    /// "connection refused", "no such host" or "timed out".
    std::function<void(const std::string& reason)> failed{};
};

/// One TCP connection. Destroying it closes the connection, after sending what was written, and
/// ends its events; that is safe from inside one of them.
class Socket {
public:
    virtual ~Socket() = default;

    /// Writes and flushes.
    virtual void Write(ByteView bytes) = 0;
};

/// Opens TCP connections.
class Network {
public:
    virtual ~Network() = default;

    virtual std::unique_ptr<Socket> Connect(const std::string& host, std::uint16_t port,
                                            SocketEvents events) = 0;
};

}  // namespace quorvex::platform
