#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include <QObject>

#include "protocol/bytes.h"
#include "server/wire/peer.h"

class QTcpSocket;

namespace quorvex::server {

class Core;
struct Response;
class SocketThread;

/// One accepted socket. It serves its requests in order, one for each turn of the event loop so
/// that no peer can crowd out the others, and deletes itself when it is over. Its bytes are read
/// and written on the socket thread, by a link of its own there.
class Connection : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    /// Takes the socket over, and moves it to `socketThread`. Lives on the thread that makes it,
    /// whose `parent` outlives every connection.
    Connection(QTcpSocket& socket, Core& core, std::uint64_t number, QObject& parent,
               SocketThread& socketThread);
    ~Connection() override;

    /// When the last whole request came: a trickle of bytes does not keep a connection alive.
    Clock::time_point LastActive() const { return lastActive_; }
    const std::string& Address() const { return peer_.address; }
    void Abort();
    /// Reads no more: the requests that it has read already are answered, the one under way and
    /// those behind it, and then the connection ends.
    void Stop();

private:
    class Link;

    void Receive(const QByteArray& bytes);
    /// The peer has gone, or the link has given it up.
    void Lost();
    void ServeNext();
    void Send(const Response& response);

    Core& core_;
    SocketThread& socketThread_;
    /// Lives on the socket thread, and ends when the connection does.
    Link* link_ = nullptr;
    Peer peer_;
    Bytes received_;
    /// How many more bytes the link may hand over before some are used: so much for the longest
    /// request. Shared with the link.
    std::shared_ptr<std::atomic<qint64>> room_;
    /// Whether the peer had hung up by the time the link last read. Shared with the link.
    std::shared_ptr<std::atomic<bool>> hungUp_;
    /// From taking a request until it is the next one's turn.
    bool busy_ = false;
    bool lost_ = false;
    bool stopping_ = false;
    Clock::time_point lastActive_ = Clock::now();
};

}  // namespace quorvex::server
