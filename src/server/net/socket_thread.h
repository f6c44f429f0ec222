#pragma once

#include <functional>

#include <QObject>
#include <QThread>

namespace quorvex::server {

/// A thread for the sockets' reads and writes. Over loopback, and on a school's network too, a
/// write also runs much of the receiving side's work in the writer's time, and a crowd's replies
/// would otherwise take the server's thread from the commands.
class SocketThread {
public:
    SocketThread();
    /// Stops, if that has not happened yet.
    ~SocketThread();
    SocketThread(const SocketThread&) = delete;
    SocketThread& operator=(const SocketThread&) = delete;

    /// Objects moved to it are ended by whoever made them, with work posted here.
    QThread& Thread() { return thread_; }

    /// Runs `work` on the thread, after what was posted before it. Work posted after `Stop` is
    /// dropped.
    void Post(std::function<void()> work);

    /// Runs the work posted so far, and ends the thread.
    void Stop();

private:
    QThread thread_;
    QObject home_;
};

}  // namespace quorvex::server
