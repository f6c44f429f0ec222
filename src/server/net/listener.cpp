/*
 * Listens on the configured address, wraps each accepted socket in a `Connection`, and keeps two
 * records of them. `connections_` lists those that may still be closed for room or idleness, while
 * `living_` counts those not yet destroyed, so that a stop also waits for the ones already struck
 * off the list. Connections are children of `tcpServer_`, and their `destroyed` signal leads to
 * `ConnectionEnded`, which lowers the count and may make the call that a stop has left waiting.
 */
#include "server/net/listener.h"

#include <algorithm>
#include <map>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <utility>

#include <QNetworkProxy>
#include <QTcpSocket>

namespace quorvex::server {

namespace {

/// A whole school may press Start in the same second.
constexpr int kBacklog = 1024;

}  // namespace

Listener::Listener(Core& core, ListenSettings listenSettings)
    : core_(core), listenSettings_(std::move(listenSettings)) {
    Listen();
    QObject::connect(&tcpServer_, &QTcpServer::newConnection, &tcpServer_, [this] { Accept(); });
    QObject::connect(&idleTimer_, &QTimer::timeout, &tcpServer_, [this] { CloseIdle(); });
    // The limit can be overrun by about an eighth: with 80 seconds, a check every 10 closes a
    // silent connection by about 90.
    idleTimer_.start(listenSettings_.idleLimit / 8);
}

Listener::~Listener() {
    // The connections first, which end their sockets on the socket thread, and then that thread.
    alone_ = nullptr;
    // A copy, since each deletion takes a child out of the server's own list.
    const QObjectList children = tcpServer_.children();
    for (QObject* child : children) {
        delete dynamic_cast<Connection*>(child);
    }
    socketThread_.Stop();
}

void Listener::Close() {
    tcpServer_.close();
}

void Listener::Stop(std::function<void()> alone) {
    tcpServer_.close();
    idleTimer_.stop();
    alone_ = std::move(alone);
    // The children rather than `connections_`, which no longer holds those that `MakeRoom` gave
    // up, though `living_` still counts them.
    const QObjectList children = tcpServer_.children();
    for (QObject* child : children) {
        if (auto* connection = dynamic_cast<Connection*>(child)) {
            connection->Stop();
        }
    }
    // With no connection left, no ending would ever set off the call, so it is made from here.
    CallOnceAlone();
}

void Listener::ConnectionEnded() {
    --living_;
    CallOnceAlone();
}

void Listener::CallOnceAlone() {
    if (living_ == 0 && alone_) {
        // Emptied before the call, so that it runs once even if it leads back here.
        std::exchange(alone_, {})();
    }
}

void Listener::Listen() {
    const auto fail = [this](const std::string& reason) {
        throw std::runtime_error("cannot listen on " +
                                 EndpointText(listenSettings_.address, listenSettings_.port) +
                                 ": " + reason);
    };
    const QHostAddress address(QString::fromStdString(listenSettings_.address));
    if (address.isNull()) {
        fail("not an IP address");
    }
    tcpServer_.setProxy(QNetworkProxy::NoProxy);
    tcpServer_.setListenBacklogSize(kBacklog);
    if (!tcpServer_.listen(address, listenSettings_.port)) {
        fail(tcpServer_.errorString().toStdString());
    }
}

void Listener::Accept() {
    while (QTcpSocket* accepted = tcpServer_.nextPendingConnection()) {
        auto connection =
            std::make_unique<Connection>(*accepted, core_, ++accepted_, tcpServer_, socketThread_);
        // Comes before the newcomer joins the list, so that it cannot be the one chosen to go.
        MakeRoom(connection->Address());
        ++living_;
        QObject::connect(connection.get(), &QObject::destroyed, &tcpServer_,
                         [this] { ConnectionEnded(); });
        connections_.emplace_back(connection.release());
    }
}

void Listener::MakeRoom(const std::string& address) {
    // Ended connections have turned null in the list, and the loops below follow each pointer
    // unchecked.
    connections_.remove(nullptr);
    if (connections_.empty() || connections_.size() < listenSettings_.connectionLimit) {
        return;
    }
    // The newcomer closes the longest idle connection of the address that holds the most, so that
    // no address takes the connections of another's players: its own only when it holds the most.
    std::map<std::string, std::size_t> held;
    for (const auto& connection : connections_) {
        ++held[connection->Address()];
    }
    const std::size_t most = std::ranges::max(held | std::views::values);
    // With A holding 3 and B 1, a newcomer from B takes a place from A; at 2 each, B gives up one
    // of its own. An address without connections counts 0 here, which cannot equal `most`, as that
    // is at least 1.
    const std::string& giver =
        held[address] == most
            ? address
            : std::ranges::find(held, most, &decltype(held)::value_type::second)->first;
    auto longestIdle = connections_.end();
    for (auto connection = connections_.begin(); connection != connections_.end(); ++connection) {
        if ((*connection)->Address() == giver &&
            (longestIdle == connections_.end() ||
             (*connection)->LastActive() < (*longestIdle)->LastActive())) {
            longestIdle = connection;
        }
    }
    (*longestIdle)->Abort();
    connections_.erase(longestIdle);
}

void Listener::CloseIdle() {
    const auto now = Connection::Clock::now();
    for (const auto& connection : connections_) {
        if (connection && now - connection->LastActive() > listenSettings_.idleLimit) {
            connection->Abort();
        }
    }
    // Qt stops accepting when the process has run out of descriptors.
    tcpServer_.resumeAccepting();
}

}  // namespace quorvex::server
