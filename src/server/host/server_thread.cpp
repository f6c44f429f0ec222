#include "server/host/server_thread.h"

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <utility>

#include <QThread>

#include "server/host/assembled_server.h"

namespace quorvex::server {

class ServerThread::Thread : public QThread {
public:
    explicit Thread(const ServerThread& owner) : owner_(owner) {}

    ~Thread() override { Stop(); }

    /// Stops the server in order, and waits for its end.
    void Stop() {
        {
            const std::scoped_lock lock(serverLock_);
            stopping_ = true;
            // Without a server, the thread is still opening the database, and stops once it
            // has, or has already ended.
            if (server_ != nullptr) {
                server_->Stop([this] { quit(); });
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
        std::optional<AssembledServer> assembled;
        try {
            assembled.emplace(owner_.settings_, owner_.listenSettings_);
        } catch (...) {
            port_.set_exception(std::current_exception());
            return;
        }
        assembled->OnHalt([this](const std::string& failure) {
            {
                const std::scoped_lock lock(failureLock_);
                failure_ = failure;
            }
            quit();
        });
        port_.set_value(assembled->Port());
        {
            const std::scoped_lock lock(serverLock_);
            server_ = &*assembled;
            if (stopping_) {
                // Asked to stop while it opened: it stops as any other stop does.
                server_->Stop([this] { quit(); });
            }
        }
        exec();
        const std::scoped_lock lock(serverLock_);
        server_ = nullptr;
    }

    const ServerThread& owner_;
    std::promise<std::uint16_t> port_;
    mutable std::mutex failureLock_;
    std::optional<std::string> failure_;
    /// Guards `server_` and `stopping_`.
    std::mutex serverLock_;
    /// While the event loop runs.
    AssembledServer* server_ = nullptr;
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
