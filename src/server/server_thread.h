#pragma once

#include <cstdint>
#include <memory>

#include "server/settings.h"

namespace quorvex::server {

/// The server on a thread of its own. Qt's application object must exist while it runs.
class ServerThread {
public:
    /// Starts it; by default on a free loopback port.
    explicit ServerThread(Settings settings, ListenSettings listenSettings = {});
    ~ServerThread();

    /// Returns once the server listens: after a `Stop`, on the same port as before. Throws, with
    /// one line for the user, if the port, the folder or the database cannot be used.
    void Start();
    /// Closes every connection and the database.
    void Stop();

    std::uint16_t Port() const { return listenSettings_.port; }

private:
    class Thread;

    Settings settings_;
    ListenSettings listenSettings_;
    std::unique_ptr<Thread> thread_;
};

}  // namespace quorvex::server
