#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include "server/net/connection.h"
#include "server/net/socket_thread.h"
#include "server/support/settings.h"

namespace quorvex::server {

class Core;

/// The server's TCP port: it accepts connections to the core, makes room for a newcomer on a full
/// server, and closes connections that stay idle. Run by the event loop of the thread that makes
/// it.
class Listener {
public:
    /// Throws, with one line for the user, if the port cannot be used.
    Listener(Core& core, ListenSettings listenSettings);
    ~Listener();

    std::uint16_t Port() const { return tcpServer_.serverPort(); }
    /// Accepts no more connections; those there are go on.
    void Close();
    /// The orderly stop: accepts and reads no more, lets each connection answer the requests it
    /// has read, and calls `alone` once every connection has ended.
    void Stop(std::function<void()> alone);

private:
    void Listen();
    void Accept();
    void MakeRoom(const std::string& address);
    void CloseIdle();
    void ConnectionEnded();
    void CallOnceAlone();

    Core& core_;
    ListenSettings listenSettings_;
    /// Outlives the connections, which hand it their last work.
    SocketThread socketThread_;
    /// The parent of every connection.
    QTcpServer tcpServer_;
    QTimer idleTimer_;
    std::list<QPointer<Connection>> connections_;
    std::uint64_t accepted_ = 0;
    /// The connections that have not ended yet, those given up too.
    std::size_t living_ = 0;
    /// Set while a stop waits for the connections to end.
    std::function<void()> alone_;
};

}  // namespace quorvex::server
