/*
 * Runs queued work in order on one thread, where `home_` lives to receive it.
 */
#include "server/net/socket_thread.h"

#include <utility>

namespace quorvex::server {

SocketThread::SocketThread() {
    thread_.setObjectName("sockets");
    home_.moveToThread(&thread_);
    thread_.start();
}

SocketThread::~SocketThread() {
    Stop();
}

void SocketThread::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(&home_, std::move(work), Qt::QueuedConnection);
}

void SocketThread::Stop() {
    if (!thread_.isRunning()) {
        return;
    }
    // Waits for the work queued before it, which `quit` alone could leave undone. Called on the
    // socket thread itself, it would deadlock.
    QMetaObject::invokeMethod(
        &home_, [] {}, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

}  // namespace quorvex::server
