#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/envelope.h"
#include "support/command_reply.h"

namespace quorvex::test {

/// A blocking client of a server on this machine, over a real socket. Whatever cannot be done, or
/// takes a minute, throws.
class ServerClient {
public:
    /// `from` is the address of this end, which by default the system picks: another loopback
    /// address, such as 127.0.0.2, makes the client another school.
    explicit ServerClient(std::uint16_t port, std::string address = "127.0.0.1",
                          std::string from = {});
    ~ServerClient();
    ServerClient(const ServerClient&) = delete;
    ServerClient& operator=(const ServerClient&) = delete;

    /// Gets `tables` and a temporary identity in `userId`, as the game does at its first start.
    void Introduce();
    /// A new connection, with the same tables and identity.
    void Reconnect();

    /// `data` is a closed stream: `ElementWriter().U8(1).Close()`.
    CommandReply Call(int commandId, const Bytes& data = {3, 3, 0});
    /// The two halves of `Call`.
    Bytes CommandEnvelope(int commandId, const Bytes& data = {3, 3, 0}) const;
    CommandReply ReceiveReplyTo(int commandId);

    /// False if the server has closed the connection.
    bool Send(ByteView bytes);
    /// Waits until a reply has begun to arrive, and leaves it unread. False if the connection
    /// closed first.
    bool AwaitReply();
    /// The next whole envelope as it came, or nothing once the server has closed the connection.
    Bytes ReceiveBytes();
    /// The next reply, descrambled.
    ReplyEnvelope Receive();

    ScramblingTables tables;
    Bytes userId = Bytes(G::LENGTH_UPID);

private:
    bool ReadUpTo(Bytes& bytes, std::size_t length);

    std::uint16_t port_;
    std::string address_;
    std::string from_;
    int socket_ = -1;
};

}  // namespace quorvex::test
