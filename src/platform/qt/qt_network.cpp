/*
 * Opens TCP connections on Qt's event loop and reports what happens to them through the caller's
 * callbacks. A connection wraps a Qt socket whose signals arrive queued at a receiver object of
 * its own, and a handler turns a signal into at most one callback, run by RunFromEventLoop. The Qt
 * sockets belong to the network object, so they can outlast the connection that opened them, to
 * send what is left, but not the network. Constructing the network installs it for the program and
 * destroying it clears that place, so one should live at a time.
 */
#include "platform/qt/qt_network.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>

#include "platform/qt/event_guard.h"
#include "platform/services.h"

namespace quorvex::platform {
namespace {

/// In the words of the line that tells a teacher why the server could not be reached.
std::string Reason(const QTcpSocket& socket, QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return "connection refused";
    case QAbstractSocket::HostNotFoundError:
        return "no such host";
    case QAbstractSocket::SocketTimeoutError:
        return "timed out";
    default:
        return socket.errorString().toStdString();
    }
}

/// A connection whose Qt socket outlives it for as long as closing takes.
class QtSocket final : public Socket {
public:
    QtSocket(QObject& owner, const std::string& host, std::uint16_t port, SocketEvents events)
        : events_(std::move(events)), socket_(std::make_unique<QTcpSocket>(&owner).release()) {
        // Queued, because Qt signals some failures from inside connectToHost() and flush().
        QObject::connect(
            socket_, &QTcpSocket::connected, &receiver_, [this] { Connected(); },
            Qt::QueuedConnection);
        QObject::connect(
            socket_, &QTcpSocket::readyRead, &receiver_, [this] { Readable(); },
            Qt::QueuedConnection);
        QObject::connect(
            socket_, &QTcpSocket::errorOccurred, &receiver_,
            [this](QAbstractSocket::SocketError error) { Ended(error); }, Qt::QueuedConnection);

        socket_->setProxy(QNetworkProxy::NoProxy);
        // With 1 MiB waiting unread, Qt stops taking data from the system, and TCP then holds the
        // sender back.
        socket_->setReadBufferSize(kReadBufferBytes);
        socket_->connectToHost(QString::fromStdString(host), port);
    }

    ~QtSocket() override {
        // Null once the network has gone first, and with it the parent of the Qt sockets.
        if (socket_.isNull()) {
            return;
        }
        // Disconnecting waits until the unsent bytes are out; with none left, or no connection
        // yet, the socket is dropped at once.
        if (socket_->state() == QAbstractSocket::ConnectedState && socket_->bytesToWrite() > 0) {
            QObject::connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
            socket_->disconnectFromHost();
        } else {
            socket_->abort();
            socket_->deleteLater();
        }
    }

    void Write(ByteView bytes) override {
        if (!socket_.isNull() && socket_->isWritable()) {
            socket_->write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
            socket_->flush();
        }
    }

private:
    static constexpr qint64 kReadBufferBytes = 1 << 20;

    // Each handler ends with the callback, which may destroy this object.

    void Connected() {
        if (!socket_.isNull()) {
            socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            RunFromEventLoop(events_.connected);
        }
    }

    void Readable() {
        // Several queued signals can arrive after a single readAll() has taken all their data; the
        // later ones find nothing.
        if (socket_.isNull() || socket_->bytesAvailable() == 0 || !events_.received) {
            return;
        }
        const QByteArray data = socket_->readAll();
        // bind_front holds its own copy of the callback and of the data, so both survive if the
        // callback destroys this object.
        RunFromEventLoop(std::bind_front(events_.received, Bytes(data.begin(), data.end())));
    }

    void Ended(QAbstractSocket::SocketError error) {
        // The first error is the one reported. The flag is set before the callback, after which
        // this object may be gone.
        if (socket_.isNull() || std::exchange(ended_, true)) {
            return;
        }
        if (error == QAbstractSocket::RemoteHostClosedError) {
            RunFromEventLoop(events_.closed);
        } else if (events_.failed) {
            RunFromEventLoop(std::bind_front(events_.failed, Reason(*socket_, error)));
        }
    }

    SocketEvents events_;
    QPointer<QTcpSocket> socket_;
    /// Destroying it withdraws the events that are still queued.
    QObject receiver_;
    bool ended_ = false;
};

}  // namespace

QtNetwork::QtNetwork() {
    Installed().network = this;
}

QtNetwork::~QtNetwork() {
    Installed().network = nullptr;
}

std::unique_ptr<Socket> QtNetwork::Connect(const std::string& host, std::uint16_t port,
                                           SocketEvents events) {
    return std::make_unique<QtSocket>(sockets_, host, port, std::move(events));
}

}  // namespace quorvex::platform
