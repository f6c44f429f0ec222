#pragma once

#include <cstdint>
#include <list>

#include <QPointer>
#include <QTcpServer>
#include <QThreadPool>
#include <QTimer>

#include "server/net/connection.h"
#include "server/net/socket_thread.h"
#include "server/serve/core.h"
#include "server/support/settings.h"

namespace quorvex::server {

/// The server on a TCP port, run by the event loop of the thread that makes it.
class Listener {
public:
    /// Throws, with one line for the user, if the port, the folder or the database cannot be used.
    Listener(const Settings& settings, ListenSettings listenSettings);
    ~Listener();

    std::uint16_t Port() const { return socket_.serverPort(); }
    /// `halted` hears that the server has halted, and stopped listening, because the disk failed
    /// it.
    void OnHalt(Core::HaltHandler halted);
    /// The orderly stop: stops listening and reading requests, answers those already read once the
    /// disk holds their work, closes every connection, and then calls `stopped` on the server's
    /// thread. May be called from any thread.
    void Stop(std::function<void()> stopped);

private:
    void Listen();
    void Accept();
    void MakeRoom(const std::string& address);
    void CloseIdle();
    void ConnectionEnded();
    void StopCoreOnceAlone();
    void RunOn(QThreadPool& pool, std::function<void()> work, std::function<void()> then);

    ListenSettings listenSettings_;
    Core core_;
    /// Outlives the connections, which hand it their last work.
    SocketThread sockets_;
    /// The parent of every connection.
    QTcpServer socket_;
    QTimer idleTimer_;
    /// Has the core note that the server runs, while the clock of a game depends on it.
    QTimer runningTimer_;
    QThreadPool workers_;
    QThreadPool diskWorker_;
    std::list<QPointer<Connection>> connections_;
    std::uint64_t accepted_ = 0;
    /// The connections that have not ended yet, those given up too.
    std::size_t living_ = 0;
    /// Set while a stop waits for the connections to end.
    std::function<void()> stopped_;
};

}  // namespace quorvex::server
