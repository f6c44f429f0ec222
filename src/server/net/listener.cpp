#include "server/net/listener.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QThread>

#include "server/games/downtime.h"

namespace quorvex::server {

namespace {

/// A whole school may press Start in the same second.
constexpr int kBacklog = 1024;
constexpr int kMostWorkers = 4;

}  // namespace

Listener::Listener(const Settings& settings, ListenSettings listenSettings)
    : listenSettings_(std::move(listenSettings)),
      core_(settings, std::bind_front(&Listener::RunOn, this, std::ref(workers_)),
            std::bind_front(&Listener::RunOn, this, std::ref(diskWorker_)),
            [this](std::function<void()> work) {
                QMetaObject::invokeMethod(&socket_, std::move(work), Qt::QueuedConnection);
            }) {
    // One core stays free for everybody else's requests.
    workers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, kMostWorkers));
    // One flush of the disk at a time, as `Core` has it.
    diskWorker_.setMaxThreadCount(1);
    Listen();
    QObject::connect(&socket_, &QTcpServer::newConnection, &socket_, [this] { Accept(); });
    QObject::connect(&idleTimer_, &QTimer::timeout, &socket_, [this] { CloseIdle(); });
    idleTimer_.start(listenSettings_.idleLimit / 8);
    QObject::connect(&runningTimer_, &QTimer::timeout, &socket_, [this] { core_.NoteRunning(); });
    runningTimer_.start(Downtime::kNoteInterval);
}

Listener::~Listener() {
    // The connections first, which end their sockets on the socket thread, and then that thread.
    stopped_ = nullptr;
    const QObjectList children = socket_.children();
    for (QObject* child : children) {
        delete dynamic_cast<Connection*>(child);
    }
    sockets_.Stop();
    workers_.clear();
    workers_.waitForDone();
    diskWorker_.waitForDone();
}

void Listener::OnHalt(Core::HaltHandler halted) {
    core_.OnHalt([this, halted = std::move(halted)](const std::string& failure) {
        socket_.close();
        halted(failure);
    });
}

void Listener::Stop(std::function<void()> stopped) {
    QMetaObject::invokeMethod(
        &socket_,
        [this, stopped = std::move(stopped)] {
            socket_.close();
            idleTimer_.stop();
            runningTimer_.stop();
            stopped_ = stopped;
            const QObjectList children = socket_.children();
            for (QObject* child : children) {
                if (auto* connection = dynamic_cast<Connection*>(child)) {
                    connection->Stop();
                }
            }
            StopCoreOnceAlone();
        },
        Qt::QueuedConnection);
}

void Listener::ConnectionEnded() {
    --living_;
    StopCoreOnceAlone();
}

void Listener::StopCoreOnceAlone() {
    // The connections' last replies have waited for the disk; what is left is the work of those
    // that had gone already.
    if (living_ == 0 && stopped_) {
        core_.Stop(std::exchange(stopped_, {}));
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
    socket_.setProxy(QNetworkProxy::NoProxy);
    socket_.setListenBacklogSize(kBacklog);
    if (!socket_.listen(address, listenSettings_.port)) {
        fail(socket_.errorString().toStdString());
    }
}

void Listener::Accept() {
    while (QTcpSocket* accepted = socket_.nextPendingConnection()) {
        auto connection =
            std::make_unique<Connection>(*accepted, core_, ++accepted_, socket_, sockets_);
        MakeRoom(connection->Address());
        ++living_;
        QObject::connect(connection.get(), &QObject::destroyed, &socket_,
                         [this] { ConnectionEnded(); });
        connections_.emplace_back(connection.release());
    }
}

void Listener::MakeRoom(const std::string& address) {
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
    socket_.resumeAccepting();
}

void Listener::RunOn(QThreadPool& pool, std::function<void()> work, std::function<void()> then) {
    pool.start([this, work = std::move(work), then = std::move(then)] {
        work();
        QMetaObject::invokeMethod(&socket_, then, Qt::QueuedConnection);
    });
}

}  // namespace quorvex::server
