#include "server/host/server_thread.h"

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <utility>

#include <QThread>

#include "server/net/listener.h"

namespace quorvex::server {

class ServerThread::Thread : public QThread {
public:
    explicit Thread(const ServerThread& owner) : owner_(owner) {}

    ~Thread() override { Stop(); }

    /// Stops the server in order, and waits for its end.
    void Stop() {
        {
            const std::scoped_lock lock(listenerLock_);
            stopping_ = true;
            // Without a listener, the thread is still opening the database, and stops once it
            // has, or has already ended.
            if (listener_ != nullptr) {
                listener_->Stop([this] { quit(); });
            }
        }
        wait();
    }

    std::optional<std::string> Failure() const {
        const std::scoped_lock lock(failureLock_);
        return failure_;
    }

    /// Begins to open the database and listen. The port comes once it listens.
    std::shared_future<std::uint16_t> StartListening() {
        std::shared_future<std::uint16_t> port = port_.get_future().share();
        start();
        return port;
    }

private:
    void run() override {
        std::optional<Listener> listener;
        try {
            listener.emplace(owner_.settings_, owner_.listenSettings_);
        } catch (...) {
            port_.set_exception(std::current_exception());
            return;
        }
        listener->OnHalt([this](const std::string& failure) {
            {
                const std::scoped_lock lock(failureLock_);
                failure_ = failure;
            }
            quit();
        });
        port_.set_value(listener->Port());
        {
            const std::scoped_lock lock(listenerLock_);
            listener_ = &*listener;
            if (stopping_) {
                // Asked to stop while it opened: it stops as any other stop does.
                listener_->Stop([this] { quit(); });
            }
        }
        exec();
        const std::scoped_lock lock(listenerLock_);
        listener_ = nullptr;
    }

    const ServerThread& owner_;
    std::promise<std::uint16_t> port_;
    mutable std::mutex failureLock_;
    std::optional<std::string> failure_;
    /// Guards `listener_` and `stopping_`.
    std::mutex listenerLock_;
    /// While the event loop runs.
    Listener* listener_ = nullptr;
    bool stopping_ = false;
};

ServerThread::ServerThread(Settings settings, ListenSettings listenSettings)
    : settings_(std::move(settings)), listenSettings_(std::move(listenSettings)) {
    Start();
}

ServerThread::ServerThread(Settings settings, ListenSettings listenSettings, InBackground)
    : settings_(std::move(settings)), listenSettings_(std::move(listenSettings)) {
    Begin();
}

ServerThread::~ServerThread() = default;

void ServerThread::Begin() {
    if (!thread_) {
        haltedBy_.reset();
        thread_ = std::make_unique<Thread>(*this);
        listening_ = thread_->StartListening();
    }
}

void ServerThread::Start() {
    Begin();
    try {
        listenSettings_.port = Port();
    } catch (...) {
        Stop();
        throw;
    }
}

std::uint16_t ServerThread::Port() const {
    return listening_.valid() ? listening_.get() : listenSettings_.port;
}

std::optional<std::string> ServerThread::Failure() const {
    return thread_ ? thread_->Failure() : haltedBy_;
}

void ServerThread::Stop() {
    // A later start listens on the same port.
    if (listening_.valid() &&
        listening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        try {
            listenSettings_.port = listening_.get();
        } catch (...) {
            // It never listened.
        }
    }
    listening_ = {};
    if (thread_) {
        thread_->Stop();
        haltedBy_ = thread_->Failure();
        thread_.reset();
    }
}

}  // namespace quorvex::server
