#include "server/connection.h"

#include <algorithm>

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

#include "server/core.h"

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

Connection::Connection(QTcpSocket& socket, Core& core, std::uint64_t number, QObject& parent)
    : QObject(&parent),
      socket_(socket),
      core_(core),
      peer_{number, AddressText(socket.peerAddress()), AddressText(socket.localAddress())} {
    socket_.setParent(this);
    socket_.setReadBufferSize(kReadLimit);
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(&socket_, &QTcpSocket::readyRead, this, &Connection::ServeNext);
    connect(&socket_, &QTcpSocket::disconnected, this, &Connection::ServeNext,
            Qt::QueuedConnection);
}

void Connection::Abort() {
    busy_ = true;
    socket_.abort();
    deleteLater();
}

void Connection::ServeNext() {
    if (busy_) {
        return;
    }
    // Only what has come: asking for the whole room would make a buffer of that size each time.
    if (const qint64 come = std::min(socket_.bytesAvailable(), kReadLimit - std::ssize(received_));
        come > 0) {
        const std::size_t held = received_.size();
        received_.resize(held + static_cast<std::size_t>(come));
        const qint64 read = socket_.read(reinterpret_cast<char*>(received_.data() + held), come);
        received_.resize(held + static_cast<std::size_t>(std::max<qint64>(read, 0)));
    }
    busy_ = true;
    const std::size_t used =
        core_.Serve(received_, peer_, [self = QPointer(this)](const Response& response) {
            if (self) {
                self->Respond(response);
            }
        });
    if (used > 0) {
        received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(used));
        lastActive_ = Clock::now();
        return;
    }
    busy_ = false;
    // Only now, because a log line's sender does not wait for it to be read.
    if (socket_.state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
    }
}

void Connection::Respond(const Response& response) {
    if (!response.reply.empty() && socket_.state() == QAbstractSocket::ConnectedState) {
        socket_.write(reinterpret_cast<const char*>(response.reply.data()),
                      std::ssize(response.reply));
        socket_.flush();
    }
    if (response.close || socket_.bytesToWrite() > kWriteLimit) {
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
