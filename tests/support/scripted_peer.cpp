/*
 * Puts a peer between the game and its network, which answers requests from a script or relays
 * them to the real server. Connect makes a Connection with a real loopback socket pair and gives
 * the game a GameSocket onto it. A request is recorded, its reply is scripted or fetched, Deliver
 * applies at most one rule to that reply, and the resulting pieces go back one at a time. All of
 * this runs on Qt events, so a test calls Settle to let them happen before it looks at the
 * results.
 */
#include "support/scripted_peer.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "link/envelopes.h"
#include "link/request_queue.h"
#include "protocol/command_ids.h"
#include "protocol/echo_record.h"
#include "protocol/element_reader.h"
#include "protocol/envelope.h"
#include "protocol/server_body.h"

namespace quorvex::test {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
// The longest that Settle waits, in milliseconds.
constexpr int kPatience = 60'000;

// Works on its own copy of the callback, which stays alive even if the call makes its owner drop
// the original. An empty callback is skipped.
void Notify(std::function<void()> event) {
    if (const auto notify = std::move(event)) {
        notify();
    }
}

}  // namespace

/// One connection of the game, seen from both ends. Each has a listener to itself, so that the two
/// ends cannot be mixed up with those of another.
class ScriptedPeer::Connection {
public:
    Connection(ScriptedPeer& peer, std::string host, std::uint16_t port,
               platform::SocketEvents events)
        : peer_(peer),
          number_(peer.connectionAttempts++),
          host_(std::move(host)),
          port_(port),
          events_(std::move(events)) {
        // No socket is made and no event is ever reported. Such a connection counts as finished at
        // once, and writes to it are dropped.
        if (peer.reach == Reach::NoAnswer) {
            return;
        }
        if (peer.reach == Reach::Normal && !listener_.listen(QHostAddress::LocalHost)) {
            throw std::runtime_error("The scripted peer cannot listen");
        }
        QObject::connect(&listener_, &QTcpServer::newConnection, &listener_, [this] { Accept(); });
        // Without a listener the port is 0, which refuses.
        gameEnd_ = peer.network_.Connect(
            kLoopback, listener_.serverPort(),
            {.connected = [this] { GameConnected(); },
             .received = [this](const Bytes& bytes) { GameReceived(bytes); },
             .closed = [this] { EndForGame(events_.closed); },
             .failed = [this](const std::string& reason) { FailForGame(reason); }});
    }

    ~Connection() {
        if (peerEnd_ != nullptr) {
            // Cuts the signal handlers, not the line. The listener deletes this socket while the
            // members are being destroyed, and its `disconnected` signal would otherwise write to
            // a member that is gone.
            peerEnd_->disconnect();
        }
    }

    // At rest means that no request is still to be read, no upstream connection or reply is
    // awaited, and nothing is on its way to the game. The last part matters only while the game
    // has its end. Held bytes do not count, so Settle can return while a reply is held back.
    bool Quiet() const {
        const bool reading = !unreadRequests_.empty() && !peerEnded_;
        const bool relaying = upstream_ && (awaited_ || !upstreamConnected_);
        const bool delivering = !connected_ || bytesUnderWay_ > 0 || !pieces_.empty() || hangUp_;
        return !reading && !relaying && !(gameEnd_ && delivering);
    }

    bool Finished() const { return !gameEnd_ && Quiet(); }

    void WriteForGame(ByteView bytes) {
        if (gameEnd_) {
            // Noted before the write, so the length is there when the other end has bytes to read.
            unreadRequests_.push_back(std::ssize(bytes));
            gameEnd_->Write(bytes);
        }
    }

    void CloseForGame() { gameEnd_.reset(); }

    void FailForGame(const std::string& reason) {
        if (gameEnd_ && events_.failed) {
            // The end is dropped before the event is reported, so a second failure finds no end
            // and reports nothing.
            EndForGame(std::bind_front(events_.failed, reason));
        }
        // Still needed when the game gave no `failed` callback.
        CloseForGame();
    }

    void Send(Delivery delivery) {
        // An empty piece would cause no receive event at the game, and the pieces behind it would
        // wait for one.
        std::ranges::copy_if(delivery.pieces, std::back_inserter(pieces_),
                             [](const Bytes& piece) { return !piece.empty(); });
        AppendBytes(held_, delivery.held);
        // Once asked for, a hang-up stays asked for; it happens when the queued pieces are out.
        hangUp_ = hangUp_ || delivery.hangUp;
        SendNextPiece();
    }

    // With nothing held this makes an empty piece, which Send drops.
    void Release() { Send({.pieces = {std::exchange(held_, {})}}); }

private:
    void GameConnected() {
        connected_ = true;
        Notify(events_.connected);
    }

    void GameReceived(const Bytes& bytes) {
        // A piece may arrive in parts: of 10 bytes, 6 leave 4 under way and hold the next piece
        // back until those have come too.
        bytesUnderWay_ -= std::ssize(bytes);
        if (events_.received) {
            Notify(std::bind_front(events_.received, bytes));
        }
        SendNextPiece();
    }

    void EndForGame(std::function<void()> event) {
        CloseForGame();
        Notify(std::move(event));
    }

    void Accept() {
        peerEnd_ = listener_.nextPendingConnection();
        // One connection is all this listener takes; the accepted socket stays open.
        listener_.close();
        // Without delay a small piece leaves at once instead of waiting to be joined with later
        // ones.
        peerEnd_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(peerEnd_, &QTcpSocket::readyRead, peerEnd_, [this] { ReadRequests(); });
        QObject::connect(peerEnd_, &QTcpSocket::disconnected, peerEnd_,
                         [this] { peerEnded_ = true; });
        // Pieces or a hang-up may have been queued before there was an end to send them from.
        SendNextPiece();
    }

    /// The game writes each request in one go, which saves finding its end in its content.
    void ReadRequests() {
        // One signal may bring several requests or part of one. After writes of 30 and 50 bytes,
        // 60 available bytes yield the first request, and the other 30 stay until the second is
        // complete.
        while (!unreadRequests_.empty() && peerEnd_->bytesAvailable() >= unreadRequests_.front()) {
            const QByteArray data = peerEnd_->read(unreadRequests_.front());
            unreadRequests_.pop_front();
            Handle(Bytes(data.begin(), data.end()));
        }
    }

    void Handle(const Bytes& envelope) {
        const std::optional<std::size_t> index =
            peer_.Record({.host = host_, .connection = number_, .envelope = envelope});
        if (peer_.mode_ == Mode::Relay) {
            // None for a close notice or a log line, which are relayed without waiting for a
            // reply.
            awaited_ = index;
            Relay(envelope);
        } else if (index) {
            // The reply is scrambled exactly when its request was.
            const bool scrambled = ReadRequestHeader(envelope).scrambled;
            const Bytes body = peer_.ScriptedBody(peer_.requests.at(*index));
            Send(peer_.Deliver(
                *index, WriteReplyEnvelope(
                            {.scrambled = scrambled, .body = scrambled ? cSSL::SSL(body) : body})));
        }
    }

    void Relay(const Bytes& envelope) {
        if (upstream_ && upstreamConnected_) {
            upstream_->Write(envelope);
            return;
        }
        // Envelopes gather here until the server is connected. The first one opens that
        // connection.
        AppendBytes(toRelay_, envelope);
        if (!upstream_) {
            // Uses the network the peer was given; the installed one is the peer itself and would
            // lead back here.
            upstream_ = peer_.network_.Connect(
                host_, port_,
                {.connected = [this] { UpstreamConnected(); },
                 .received = [this](const Bytes& bytes) { UpstreamReceived(bytes); },
                 .closed = [this] { UpstreamEnded(); },
                 .failed = [this](const std::string&) { UpstreamEnded(); }});
        }
    }

    void UpstreamConnected() {
        upstreamConnected_ = true;
        upstream_->Write(std::exchange(toRelay_, {}));
    }

    void UpstreamReceived(const Bytes& bytes) {
        AppendBytes(relayed_, bytes);
        // Rules work on whole replies, so parts are collected until the envelope is no longer
        // incomplete. Only then is the wait over and the buffer emptied.
        if (awaited_ && ReadReplyEnvelope(relayed_).state != EnvelopeState::Incomplete) {
            Send(peer_.Deliver(*std::exchange(awaited_, {}), std::exchange(relayed_, {})));
        }
    }

    void UpstreamEnded() {
        upstream_.reset();
        upstreamConnected_ = false;
        toRelay_.clear();
        // The server's end becomes a hang-up for the game, after the pieces that are already
        // queued.
        Send({.hangUp = true});
    }

    void SendNextPiece() {
        // The wait for bytes under way keeps TCP from running two pieces together, so the game
        // meets the split that the delivery asked for.
        if (peerEnd_ == nullptr || !gameEnd_ || bytesUnderWay_ > 0) {
            return;
        }
        if (peerEnded_) {
            // Nothing can be sent any more, and pieces left in the queue would keep the connection
            // from coming to rest.
            pieces_.clear();
        } else if (!pieces_.empty()) {
            const Bytes piece = std::move(pieces_.front());
            pieces_.pop_front();
            bytesUnderWay_ = std::ssize(piece);
            peerEnd_->write(reinterpret_cast<const char*>(piece.data()), bytesUnderWay_);
            peerEnd_->flush();
        } else if (hangUp_) {
            peerEnd_->disconnectFromHost();
        }
    }

    ScriptedPeer& peer_;
    int number_;
    std::string host_;
    std::uint16_t port_;

    platform::SocketEvents events_;
    // Null when the game has let go of its socket, when the connection has ended or when none was
    // attempted.
    std::unique_ptr<platform::Socket> gameEnd_;
    bool connected_ = false;
    /// The lengths of what the game has written.
    std::deque<qint64> unreadRequests_;

    QTcpServer listener_;
    /// Owned by the listener.
    QTcpSocket* peerEnd_ = nullptr;
    bool peerEnded_ = false;
    std::deque<Bytes> pieces_;
    // Kept back by a delivery until Release.
    Bytes held_;
    // Sent to the game but not yet received by it; above zero it blocks the next piece.
    qint64 bytesUnderWay_ = 0;
    bool hangUp_ = false;

    std::unique_ptr<platform::Socket> upstream_;
    bool upstreamConnected_ = false;
    Bytes toRelay_;
    Bytes relayed_;
    // The place in the peer's `requests` of the one whose reply is due from the server.
    std::optional<std::size_t> awaited_;
};

/// The game's handle on a connection, which the game may keep for longer than the peer lives.
class ScriptedPeer::GameSocket : public platform::Socket {
public:
    explicit GameSocket(std::weak_ptr<Connection> connection)
        : connection_(std::move(connection)) {}

    ~GameSocket() override {
        if (const auto connection = connection_.lock()) {
            // Letting go of the socket closes the connection without an event to the game. The
            // Connection itself stays in the peer's list until Settle removes it.
            connection->CloseForGame();
        }
    }

    void Write(ByteView bytes) override {
        if (const auto connection = connection_.lock()) {
            connection->WriteForGame(bytes);
        }
    }

private:
    std::weak_ptr<Connection> connection_;
};

ScriptedPeer::ScriptedPeer(Mode mode, platform::Network& network) : mode_(mode), network_(network) {
    // A connection that is already open would go past the peer.
    if (!cTCP_Request::Busy()) {
        cTCP_Request::Reset();
    }
    platform::Installed().network = this;

    std::uint8_t value = 0;
    // The same bytes on each run: 37, 74 and so on, wrapping from 222 to 3. `value` is captured by
    // reference, so the private table goes on where the public one stops.
    const auto next = [&value] { return value += 37; };
    std::ranges::generate(tables.publicTable, next);
    std::ranges::generate(tables.privateTable, next);
}

ScriptedPeer::~ScriptedPeer() {
    // Done while the peer is still installed; the earlier network comes back afterwards.
    cTCP_Request::Reset();
    platform::Installed().network = replaced_;
}

void ScriptedPeer::Answer(int commandId, ElementWriter elements) {
    // Stays in force for each later request with this id, until another Answer or Refuse for the
    // same id replaces it.
    answers_[commandId] = CommandReplyBody(commandId, elements.Close());
}

void ScriptedPeer::Refuse(int commandId, int returnCode) {
    answers_[commandId] = WriteReplyBody({.returnCode = returnCode});
}

void ScriptedPeer::Spoil(std::size_t index, Mischief mischief) {
    // The index counts recorded requests from 0; close notices and log lines have no place in that
    // count.
    rules_.push_back(
        {[index](std::size_t other) { return other == index; }, std::move(mischief), 1});
}

void ScriptedPeer::SpoilNext(Mischief mischief, int times) {
    rules_.push_back({[](std::size_t) { return true; }, std::move(mischief), times});
}

void ScriptedPeer::SpoilCommand(int commandId, Mischief mischief, int times) {
    rules_.push_back(
        {[this, commandId](std::size_t index) { return requests.at(index).commandId == commandId; },
         std::move(mischief), times});
}

// Scripted answers stay. The reach is read when a connection is made, so existing connections do
// not change.
void ScriptedPeer::Behave() {
    rules_.clear();
    reach = Reach::Normal;
}

void ScriptedPeer::Release() {
    for (const auto& connection : connections_) {
        connection->Release();
    }
}

// Sends bytes nobody asked for, past the rules and without an entry in `replies`.
void ScriptedPeer::Babble(const Bytes& bytes) {
    for (const auto& connection : connections_) {
        connection->Send({.pieces = {bytes}});
    }
}

void ScriptedPeer::HangUp() {
    for (const auto& connection : connections_) {
        connection->Send({.hangUp = true});
    }
}

void ScriptedPeer::BreakConnections() {
    // A copy, because the game reconnects at once.
    for (const auto& connection : std::vector(connections_)) {
        connection->FailForGame("Broken by the test");
    }
}

bool ScriptedPeer::Quiet() const {
    return std::ranges::all_of(connections_, &Connection::Quiet);
}

void ScriptedPeer::Settle() {
    const QDeadlineTimer deadline(kPatience);
    QTimer wakeUp;
    // Waiting for events blocks until one comes. This timer brings one every 600 ms, so the
    // deadline is checked even when the sockets are silent.
    wakeUp.start(kPatience / 100);
    while (!Quiet()) {
        if (deadline.hasExpired()) {
            throw std::runtime_error("The scripted peer does not come to rest");
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Removed here and not where they end, since that happens inside their own callbacks.
    std::erase_if(connections_, std::mem_fn(&Connection::Finished));
}

std::unique_ptr<platform::Socket> ScriptedPeer::Connect(const std::string& host, std::uint16_t port,
                                                        platform::SocketEvents events) {
    connections_.push_back(std::make_shared<Connection>(*this, host, port, std::move(events)));
    // The peer's list owns the connection, and the game gets a weak handle.
    return std::make_unique<GameSocket>(connections_.back());
}

std::optional<std::size_t> ScriptedPeer::Record(PeerRequest request) {
    const RequestHeader header = ReadRequestHeader(request.envelope);
    const ByteView body = ByteView(request.envelope).subspan(kRequestHeaderLength);
    request.code = header.code;
    // A scrambled body starts with SSL_PUBLIC_SIZE bytes that are not part of the scrambled
    // content.
    request.body = header.scrambled ? cSSL::SSL(body.subspan(G::SSL_PUBLIC_SIZE)) : ToBytes(body);

    if (request.code == G::BC_REQUEST_SSC) {
        ++closeNotices;
        return std::nullopt;
    }
    if (request.code == G::BC_REQUEST_LOG) {
        ElementReader line;
        line.Setup(request.body);
        // Braces evaluate from left to right, which reads the number before the text, as they
        // stand in the line.
        logLines.push_back({line.U8(), line.MyString()});
        return std::nullopt;
    }
    if (request.code == G::BC_REQUEST_SERVER) {
        // Throws if the body of a server request cannot be read as a command.
        const CommandBody command = ReadCommandBody(request.body).value();
        request.commandId = command.commandId;
        request.userId = command.userId;
        request.data = command.data;
    }
    requests.push_back(std::move(request));
    // Keeps `replies` in step with `requests`; the new entry is empty until Deliver fills it.
    replies.resize(requests.size());
    return requests.size() - 1;
}

Bytes ScriptedPeer::ScriptedBody(const PeerRequest& request) const {
    ElementWriter body;
    switch (request.code) {
    case G::BC_REQUEST_IPM:
        return body.MyString(G::BR_IPM_RESPONSE).MyString(addresses).Close();
    case G::BC_REQUEST_VERIFY:
        return body.MyString(G::BR_VERIFY_RESPONSE).Close();
    case G::BC_REQUEST_SSL:
        body.MyString(G::BR_SSL_RESPONSE);
        return body.Binary(tables.publicTable).Binary(tables.privateTable).Close();
    case G::BC_REQUEST_DOR:
        return cBR_DOR::WriteReply(
            ByteView(request.body).subspan(cBR_DOR::kEchoOffset, G::LENGTH_R7), Bytes{1, 2, 3});
    default:
        break;
    }
    // Looked up before the defaults below, so a test can script UT_ADD as well.
    if (answers_.contains(request.commandId)) {
        return answers_.at(request.commandId);
    }
    return request.commandId == CID::UT_ADD
               ? CommandReplyBody(CID::UT_ADD, body.Binary(temporaryId).Close())
               : WriteReplyBody({});
}

Delivery ScriptedPeer::Deliver(std::size_t index, const Bytes& reply) {
    // Stores the reply as it was before any mischief.
    replies.at(index) = reply;
    // The first fitting rule in order of addition wins, and used-up rules are passed over. After
    // SpoilNext with 2 times and then a SpoilCommand, the first two replies get the former and the
    // latter applies from the third on.
    const auto rule = std::ranges::find_if(rules_, [index](const Rule& candidate) {
        return candidate.times != 0 && candidate.fits(index);
    });
    if (rule == rules_.end()) {
        return {.pieces = {reply}};
    }
    if (rule->times != kAlways) {
        --rule->times;
    }
    return rule->mischief(reply);
}

}  // namespace quorvex::test
