#pragma once

#include <cstdint>
#include <functional>

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include "server/net/listener.h"
#include "server/serve/core.h"
#include "server/support/settings.h"

namespace quorvex::server {

/// The whole server, put together on the thread that makes it and run by that thread's event
/// loop: the core with the threads of its slow work and of its waits for the disk, the timer of
/// its running notes, and the listener with its connections. It is the one place that knows them
/// all.
class AssembledServer {
public:
    /// Throws, with one line for the user, if the port, the folder or the database cannot be used.
    AssembledServer(const Settings& settings, ListenSettings listenSettings);
    ~AssembledServer();

    std::uint16_t Port() const { return listener_.Port(); }
    /// `halted` hears that the server has halted, and stopped listening, because the disk failed
    /// it.
    void OnHalt(Core::HaltHandler halted);
    /// The orderly stop: stops listening and reading requests, answers those already read once the
    /// disk holds their work, closes every connection, and then calls `stopped` on the server's
    /// thread. May be called from any thread.
    void Stop(std::function<void()> stopped);

private:
    void RunOn(QThreadPool& pool, std::function<void()> work, std::function<void()> then);

    /// Where work is handed to the server's thread.
    QObject home_;
    Core core_;
    QThreadPool workers_;
    QThreadPool diskWorker_;
    /// Has the core note that the server runs, while the clock of a game depends on it.
    QTimer runningTimer_;
    /// Ends before the worker threads, and they before the core, whose work they do.
    Listener listener_;
};

}  // namespace quorvex::server
