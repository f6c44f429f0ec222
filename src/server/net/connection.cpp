#include "server/net/connection.h"

#include <algorithm>
#include <poll.h>
#include <utility>

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

#include "server/net/socket_thread.h"
#include "server/serve/core.h"

namespace quorvex::server {

namespace {

/// Room for the longest request.
constexpr qint64 kReadLimit = 80 * 1024;
/// A peer that leaves more than this unread is not a game.
constexpr qint64 kWriteLimit = 256 * 1024;

/// An IPv4 address in its own form, also when it came through an IPv6 socket.
std::string AddressText(QHostAddress address) {
    bool isVersion4 = false;
    const quint32 version4 = address.toIPv4Address(&isVersion4);
    if (isVersion4) {
        address = QHostAddress(version4);
    }
    return address.toString().toStdString();
}

}  // namespace

/// The socket's end on the socket thread. It reads no more than its connection has room for, and
/// tells the connection, on the connection's thread, what has come and when the peer is gone. Its
/// connection makes it and ends it; the socket thread only runs it.
class Connection::Link : public QObject {
public:
    Link(QTcpSocket& socket, QPointer<Connection> connection, QObject& connectionHome,
         std::shared_ptr<std::atomic<qint64>> room, std::shared_ptr<std::atomic<bool>> hungUp)
        : socket_(socket),
          connection_(std::move(connection)),
          connectionHome_(connectionHome),
          room_(std::move(room)),
          hungUp_(std::move(hungUp)) {
        socket_.setParent(this);
        socket_.setReadBufferSize(kReadLimit);
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(&socket_, &QTcpSocket::readyRead, this, &Link::Read);
        connect(&socket_, &QTcpSocket::disconnected, this, &Link::PeerGone, Qt::QueuedConnection);
    }

    void Read() {
        // Asked before the bytes go, so that the requests that they hold are known to be from a
        // peer that had hung up already.
        if (!hungUp_->load() && HasHungUp()) {
            hungUp_->store(true);
        }
        while (!gone_) {
            const qint64 count = std::min(socket_.bytesAvailable(), room_->load());
            if (count <= 0) {
                break;
            }
            const QByteArray bytes = socket_.read(count);
            if (bytes.isEmpty()) {
                break;
            }
            room_->fetch_sub(bytes.size());
            ToConnection([bytes](Connection& connection) { connection.Receive(bytes); });
        }
        // The rest of what came before the end waits for room, and the connection hears of the
        // end only after it.
        if (peerGone_ && socket_.bytesAvailable() <= 0) {
            Gone();
        }
    }

    void Write(const Bytes& reply, bool close, const std::function<void(bool heard)>& written) {
        const bool connected = socket_.state() == QAbstractSocket::ConnectedState;
        // A reply that must know whether it was heard is not written to a peer that has hung
        // up, which would not read it.
        const bool heard = connected && !(written && HasHungUp());
        if (!reply.empty() && heard) {
            socket_.write(reinterpret_cast<const char*>(reply.data()), std::ssize(reply));
            socket_.flush();
        }
        if (written) {
            // Whether or not the connection is still there.
            QMetaObject::invokeMethod(
                &connectionHome_, [written, heard] { written(heard); }, Qt::QueuedConnection);
        }
        if (close) {
            gone_ = true;
            socket_.abort();
        } else if (socket_.bytesToWrite() > kWriteLimit) {
            socket_.abort();
            Gone();
        }
    }

private:
    /// What came before the end is still served: a log line's sender does not wait for a reply.
    void PeerGone() {
        peerGone_ = true;
        hungUp_->store(true);
        Read();
    }

    /// Whether the peer has closed its end, as the system knows at once, though bytes that came
    /// before the end may still wait to be read.
    bool HasHungUp() {
        pollfd end{
            .fd = static_cast<int>(socket_.socketDescriptor()), .events = POLLRDHUP, .revents = 0};
        return end.fd >= 0 && poll(&end, 1, 0) == 1 &&
               (end.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }

    void Gone() {
        if (!std::exchange(gone_, true)) {
            ToConnection([](Connection& connection) { connection.Lost(); });
        }
    }

    template <class Work>
    void ToConnection(Work work) {
        QMetaObject::invokeMethod(
            &connectionHome_,
            [connection = connection_, work = std::move(work)] {
                if (connection) {
                    work(*connection);
                }
            },
            Qt::QueuedConnection);
    }

    QTcpSocket& socket_;
    QPointer<Connection> connection_;
    QObject& connectionHome_;
    std::shared_ptr<std::atomic<qint64>> room_;
    /// Shared with the connection.
    std::shared_ptr<std::atomic<bool>> hungUp_;
    /// The peer has closed its end; what it sent may not all have been read yet.
    bool peerGone_ = false;
    /// Nothing more is read, and the connection has been told, or has closed the socket itself.
    bool gone_ = false;
};

Connection::Connection(QTcpSocket& socket, Core& core, std::uint64_t number, QObject& parent,
                       SocketThread& socketThread)
    : QObject(&parent),
      core_(core),
      socketThread_(socketThread),
      peer_{number, AddressText(socket.peerAddress()), AddressText(socket.localAddress())},
      room_(std::make_shared<std::atomic<qint64>>(kReadLimit)),
      hungUp_(std::make_shared<std::atomic<bool>>(false)) {
    socket.setParent(nullptr);
    link_ = new Link(socket, this, parent, room_, hungUp_);
    link_->moveToThread(&socketThread_.Thread());
    // Then it reads what came before it moved.
    socketThread_.Post([link = link_] { link->Read(); });
}

Connection::~Connection() {
    // After everything else posted to it, so that the link outlives every use.
    socketThread_.Post([link = link_] { delete link; });
}

void Connection::Abort() {
    busy_ = true;
    lost_ = true;
    deleteLater();
}

void Connection::Stop() {
    stopping_ = true;
    ServeNext();
}

void Connection::Receive(const QByteArray& bytes) {
    if (stopping_) {
        return;  // Not read before the stop: its sender has no reply, and sends it again.
    }
    received_.insert(received_.end(), bytes.begin(), bytes.end());
    ServeNext();
}

void Connection::Lost() {
    lost_ = true;
    ServeNext();
}

void Connection::ServeNext() {
    if (busy_) {
        return;
    }
    if (stopping_ && received_.empty()) {
        Abort();
        return;
    }
    busy_ = true;
    peer_.hungUp = hungUp_->load();
    const std::size_t used =
        core_.Serve(received_, peer_, [self = QPointer(this)](const Response& response) {
            if (self) {
                self->Send(response);
            }
        });
    if (used > 0) {
        received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(used));
        lastActive_ = Clock::now();
        // A link that has run out of room waits to be told of more, unless the server stops.
        if (room_->fetch_add(static_cast<qint64>(used)) <= 0 && !stopping_) {
            socketThread_.Post([link = link_] { link->Read(); });
        }
        return;
    }
    busy_ = false;
    // During a stop, the rest of a request that is not whole is not read.
    if (lost_ || stopping_) {
        Abort();
    }
}

void Connection::Send(const Response& response) {
    if (!lost_ && (!response.reply.empty() || response.close)) {
        socketThread_.Post([link = link_, reply = response.reply, close = response.close,
                            written = response.written] { link->Write(reply, close, written); });
    } else if (response.written) {
        QMetaObject::invokeMethod(
            parent(), [written = response.written] { written(false); }, Qt::QueuedConnection);
    }
    if (response.close) {
        Abort();
        return;
    }
    const auto next = [this] {
        busy_ = false;
        ServeNext();
    };
    QMetaObject::invokeMethod(this, next, Qt::QueuedConnection);
}

}  // namespace quorvex::server
