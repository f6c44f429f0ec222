/*
 * Runs a `Listener` on a `QThread` of its own until the owner drops that thread. A promise hands
 * the port, or the startup error, back to the caller of `Start`.
 */
#include "server/server_thread.h"

#include <future>
#include <optional>
#include <utility>

#include <QThread>

#include "server/listener.h"

namespace quorvex::server {

class ServerThread::Thread : public QThread {
public:
    explicit Thread(const ServerThread& owner) : owner_(owner) {}

    ~Thread() override {
        quit();
        wait();
    }

    std::uint16_t StartListening() {
        std::future<std::uint16_t> port = port_.get_future();
        start();
        return port.get();
    }

private:
    void run() override {
        // On this stack, so that it is built and destroyed on this thread, before `wait` returns.
        std::optional<Listener> listener;
        try {
            listener.emplace(owner_.settings_, owner_.listenSettings_);
        } catch (...) {
            port_.set_exception(std::current_exception());
            return;
        }
        port_.set_value(listener->Port());
        exec();
    }

    const ServerThread& owner_;
    std::promise<std::uint16_t> port_;
};

ServerThread::ServerThread(Settings settings, ListenSettings listenSettings)
    : settings_(std::move(settings)), listenSettings_(std::move(listenSettings)) {
    Start();
}

ServerThread::~ServerThread() = default;

void ServerThread::Start() {
    if (!thread_) {
        auto thread = std::make_unique<Thread>(*this);
        // Kept so that the next start asks for the same port. If this throws, `thread_` stays null
        // and `Start` can be tried again.
        listenSettings_.port = thread->StartListening();
        thread_ = std::move(thread);
    }
}

void ServerThread::Stop() {
    // Blocks until the thread has ended; does nothing if already stopped.
    thread_.reset();
}

}  // namespace quorvex::server
