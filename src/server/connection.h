#pragma once

#include <chrono>

#include <QObject>

#include "protocol/bytes.h"
#include "server/peer.h"

class QTcpSocket;

namespace quorvex::server {

class Core;
struct Response;

/// One accepted socket. It serves its requests in order, one for each turn of the event loop so
/// that no peer can crowd out the others, and deletes itself when it is over.
class Connection : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    /// Takes the socket over.
    Connection(QTcpSocket& socket, Core& core, std::uint64_t number, QObject& parent);

    /// When the last whole request came: a trickle of bytes does not keep a connection alive.
    Clock::time_point LastActive() const { return lastActive_; }
    const std::string& Address() const { return peer_.address; }
    void Abort();

private:
    void ServeNext();
    void Respond(const Response& response);

    QTcpSocket& socket_;
    Core& core_;
    Peer peer_;
    Bytes received_;
    /// From taking a request until it is the next one's turn.
    bool busy_ = false;
    Clock::time_point lastActive_ = Clock::now();
};

}  // namespace quorvex::server
