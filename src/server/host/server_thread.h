#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "server/support/settings.h"

namespace quorvex::server {

/// The server on a thread of its own. Qt's application object must exist while it runs.
class ServerThread {
public:
    /// Asks for a server that opens its database while the caller goes on: `Port` waits.
    struct InBackground {};

    /// Starts it; by default on a free loopback port.
    explicit ServerThread(Settings settings, ListenSettings listenSettings = {});
    ServerThread(Settings settings, ListenSettings listenSettings, InBackground);
    ~ServerThread();

    /// Returns once the server listens: after a `Stop`, on the same port as before. Throws, with
    /// one line for the user, if the port, the folder or the database cannot be used.
    void Start();
    /// The orderly stop: reads no new request, answers those already read once the disk holds
    /// their work, and then closes every connection and the database.
    void Stop();

    /// Waits until the server listens, if it has only begun to, and throws as `Start` does.
    std::uint16_t Port() const;
    /// Why the server has halted, if it has: a flush of the disk failed, and only a new start
    /// recovers the database. Until then, connections are refused. After `Stop`, whether a flush
    /// of the stop failed, its last one too.
    std::optional<std::string> Failure() const;

private:
    class Thread;

    /// Starts the thread, which then opens the database and listens.
    void Begin();

    Settings settings_;
    ListenSettings listenSettings_;
    std::unique_ptr<Thread> thread_;
    /// Until it has been read, the port that the thread will listen on.
    std::shared_future<std::uint16_t> listening_;
    /// What `Failure` said when the thread ended.
    std::optional<std::string> haltedBy_;
};

}  // namespace quorvex::server
