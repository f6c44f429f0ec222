/*
 * Talks to a server over one blocking socket: a command goes out as one envelope and its reply is
 * read back whole. Commands are written with `tables` and `userId`, so `Introduce` comes first
 * unless the test fills those in itself. `ReceiveBytes` reads a header and then the rest, and
 * `Receive` descrambles the result. `Reconnect` replaces the socket and leaves the tables and the
 * identity alone.
 */
#include "support/server_client.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "protocol/command_ids.h"
#include "protocol/element_writer.h"

namespace quorvex::test {

ServerClient::ServerClient(std::uint16_t port, std::string address, std::string from)
    : port_(port), address_(std::move(address)), from_(std::move(from)) {
    Reconnect();
}

ServerClient::~ServerClient() {
    close(socket_);
}

void ServerClient::Introduce() {
    // Sent without `tables`, because the reply to this request is what brings them.
    Send(WriteRequestEnvelope(G::BC_REQUEST_SSL,
                              ElementWriter().MyString(G::BR_SSL_REQUEST).Close()));
    ElementReader reply;
    reply.Setup(Receive().body);
    reply.MyString();
    const Bytes publicTable = reply.Binary();
    const Bytes privateTable = reply.Binary();
    // The copies below take their length from the received data, so both sizes must be right
    // before anything is written into `tables`.
    if (publicTable.size() != G::SSL_PUBLIC_SIZE || privateTable.size() != G::SSL_PRIVATE_SIZE) {
        throw std::runtime_error("the server sent no tables");
    }
    std::ranges::copy(publicTable, tables.publicTable.begin());
    std::ranges::copy(privateTable, tables.privateTable.begin());

    // `Call` puts `userId` into the command, so an identity from an earlier introduction is
    // blanked before a new one is asked for.
    userId = Bytes(G::LENGTH_UPID);
    userId = Call(CID::UT_ADD, ElementWriter().U8(10).U8(0).U8(0).Close()).data.Binary();
}

void ServerClient::Reconnect() {
    if (socket_ >= 0) {
        close(socket_);
    }
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A `recv` that waits longer than this fails, and `ReadUpTo` turns that into an exception
    // instead of hanging the test.
    const timeval patience{.tv_sec = 60, .tv_usec = 0};
    const int on = 1;
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    if (!from_.empty()) {
        // The port is picked at the connect, for this server alone: a flood of connections from
        // one address would otherwise use up that address's ports for every server on the machine.
        setsockopt(socket_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        inet_pton(AF_INET, from_.c_str(), &own.sin_addr);
        if (bind(socket_, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0) {
            // `close` may change `errno`, so it is saved first. The -1 keeps a later `Reconnect`
            // from closing a descriptor number that may by then belong to something else.
            const int error = errno;
            close(std::exchange(socket_, -1));
            throw std::system_error(error, std::generic_category(), "bind");
        }
    }

    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port_);
    inet_pton(AF_INET, address_.c_str(), &server.sin_addr);
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        const int error = errno;
        close(std::exchange(socket_, -1));
        throw std::system_error(error, std::generic_category(), "connect");
    }
}

CommandReply ServerClient::Call(int commandId, const Bytes& data) {
    Send(CommandEnvelope(commandId, data));
    return ReceiveReplyTo(commandId);
}

Bytes ServerClient::CommandEnvelope(int commandId, const Bytes& data) const {
    const Bytes body = WriteCommandBody({.commandId = commandId, .userId = userId, .data = data});
    return WriteRequestEnvelope(G::BC_REQUEST_SERVER, body, &tables);
}

// Takes the next reply on the connection as the answer, without checking that it belongs to
// `commandId`, so replies must be fetched in the order of their commands. A body that cannot be
// read becomes an empty one, and the status is kept.
CommandReply ServerClient::ReceiveReplyTo(int commandId) {
    const ReplyEnvelope reply = Receive();
    return {commandId, reply.status, ReadReplyBody(reply.body).value_or(ReplyBody())};
}

bool ServerClient::Send(ByteView bytes) {
    // Without MSG_NOSIGNAL, writing to a closed connection would end the test program with
    // SIGPIPE.
    return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

bool ServerClient::AwaitReply() {
    pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
    constexpr int kPatience = 60'000;
    if (poll(&waiting, 1, kPatience) != 1) {
        throw std::runtime_error("no reply came within a minute");
    }
    std::uint8_t first = 0;
    // `poll` also wakes up when the connection closes. Peeking tells the cases apart: 1 for a
    // waiting byte, 0 for a close.
    return recv(socket_, &first, 1, MSG_PEEK) == 1;
}

Bytes ServerClient::ReceiveBytes() {
    Bytes bytes;
    // The header alone tells the length of the whole envelope, so the second read starts only once
    // the first has succeeded.
    const bool whole =
        ReadUpTo(bytes, kReplyHeaderLength) && ReadUpTo(bytes, ReadReplyEnvelope(bytes).length);
    return whole ? bytes : Bytes();
}

ReplyEnvelope ServerClient::Receive() {
    ReplyReading reading = ReadReplyEnvelope(ReceiveBytes());
    if (reading.state != EnvelopeState::Complete) {
        throw std::runtime_error("the server sent no sound reply");
    }
    if (reading.reply.scrambled) {
        reading.reply.body = Scramble(reading.reply.body, tables.privateTable);
    }
    return reading.reply;
}

// `length` is the total wanted, not an addition: with 10 bytes there and a length of 25, it asks
// for 15. Asking for no more than that leaves the next reply in the socket.
bool ServerClient::ReadUpTo(Bytes& bytes, std::size_t length) {
    while (bytes.size() < length) {
        Bytes piece(length - bytes.size());
        const ssize_t count = recv(socket_, piece.data(), piece.size(), 0);
        if (count > 0) {
            AppendBytes(bytes, ByteView(piece).first(count));
        } else if (count == 0 || errno == ECONNRESET) {
            return false;
        } else if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "recv");
        }
    }
    return true;
}

}  // namespace quorvex::test
