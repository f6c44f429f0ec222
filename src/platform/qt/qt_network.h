#pragma once

#include <QObject>

#include "platform/network.h"

namespace quorvex::platform {

/// Real TCP connections, on Qt's event loop. It is the platform's network while it lives.
class QtNetwork final : public Network {
public:
    QtNetwork();
    ~QtNetwork() override;

    std::unique_ptr<Socket> Connect(const std::string& host, std::uint16_t port,
                                    SocketEvents events) override;

private:
    /// Parent of every Qt socket, so that those still closing go when the network does.
    QObject sockets_;
};

}  // namespace quorvex::platform
