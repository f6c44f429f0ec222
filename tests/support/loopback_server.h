#pragma once

#include "server/host/server_thread.h"
#include "support/qt_application.h"
#include "support/scratch_folder.h"

namespace quorvex::test {

/// The real server on its own thread, a free loopback port and a scratch folder.
struct LoopbackServer {
    explicit LoopbackServer(bool developer = false, server::ListenSettings listenSettings = {})
        : thread({.dataFolder = folder.Path(), .developer = developer}, std::move(listenSettings)) {
    }

    std::uint16_t Port() const { return thread.Port(); }

    QtApplication application;
    ScratchFolder folder;
    server::ServerThread thread;
};

}  // namespace quorvex::test
