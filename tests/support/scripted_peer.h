#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/network.h"
#include "platform/services.h"
#include "protocol/element_writer.h"
#include "protocol/keystream.h"
#include "support/mischief.h"

namespace quorvex::test {

/// A request, as the peer received it.
struct PeerRequest {
    /// The host that the game meant to reach.
    std::string host{};
    /// Counts the game's connections from 0, those of log lines too.
    int connection = 0;
    Bytes envelope{};
    /// One of `G::BC_REQUEST_...`.
    int code = 0;
    /// Descrambled.
    Bytes body{};

    // For a server command only.
    int commandId = -1;
    Bytes userId{};
    Bytes data{};
};

/// The other end of the game's connections, on real loopback sockets, for making the server
/// misbehave. It stands in front of the platform's network while it lives, so it takes every new
/// connection whatever its address, and knows exactly when nothing is under way.
///
///     ScriptedPeer peer(ScriptedPeer::Mode::Relay);
///     peer.SpoilCommand(CID::UT_ADD, mischief::Drop());
///     ...
///     peer.Settle();
class ScriptedPeer : public platform::Network {
public:
    enum class Mode {
        /// Plays the start-up exchanges and the echo test itself, and commands as `Answer` says.
        Script,
        /// Passes each request on to the server that the game meant to reach.
        Relay,
    };
    enum class Reach { Normal, Refused, NoAnswer };

    static constexpr int kAlways = -1;

    /// Its own sockets come from `network`.
    explicit ScriptedPeer(Mode mode = Mode::Script,
                          platform::Network& network = platform::GetNetwork());
    ~ScriptedPeer() override;

    /// The script's reply to that command from now on: code 0, the echo and these elements. Other
    /// commands get code 0 and no data.
    void Answer(int commandId, ElementWriter elements);
    void Refuse(int commandId, int returnCode);

    // A reply is spoilt by the earliest of these rules that fits it.

    /// The reply to the request of that index in `requests`.
    void Spoil(std::size_t index, Mischief mischief);
    void SpoilNext(Mischief mischief, int times = 1);
    void SpoilCommand(int commandId, Mischief mischief, int times = 1);
    /// Forgets the rules, and makes the peer reachable again.
    void Behave();

    /// Sends what `mischief::Stall` has held back, on those connections that are still open.
    void Release();
    /// Sends bytes that nobody asked for on every open connection.
    void Babble(const Bytes& bytes);
    /// Closes every connection.
    void HangUp();
    /// Reports an input-output error to the game on every open connection.
    void BreakConnections();

    /// Whether nothing more will happen until the game acts or its clock moves. Unlike an idle
    /// request queue, this also holds during a stall.
    bool Quiet() const;
    /// Runs Qt's events until the peer is quiet.
    void Settle();

    std::unique_ptr<platform::Socket> Connect(const std::string& host, std::uint16_t port,
                                              platform::SocketEvents events) override;

    struct LogLine {
        int kind;
        std::string text;

        bool operator==(const LogLine&) const = default;
    };

    /// Every request that expects a reply, resent ones too.
    std::vector<PeerRequest> requests;
    /// The reply to each of them before any mischief; empty if the relayed server gave none.
    std::vector<Bytes> replies;
    std::vector<LogLine> logLines;
    int closeNotices = 0;
    int connectionAttempts = 0;

    /// What becomes of new connections.
    Reach reach = Reach::Normal;
    // What the script hands out at start-up.
    std::string addresses = "game-server";
    ScramblingTables tables;
    Bytes temporaryId = Bytes(G::LENGTH_UPID, 0x77);

private:
    class Connection;
    class GameSocket;

    struct Rule {
        std::function<bool(std::size_t index)> fits;
        Mischief mischief;
        int times;
    };

    /// The index in `requests`, if the request expects a reply.
    std::optional<std::size_t> Record(PeerRequest request);
    Bytes ScriptedBody(const PeerRequest& request) const;
    Delivery Deliver(std::size_t index, const Bytes& reply);

    Mode mode_;
    platform::Network& network_;
    platform::Network* replaced_ = platform::Installed().network;
    std::map<int, Bytes> answers_;
    std::vector<Rule> rules_;
    std::vector<std::shared_ptr<Connection>> connections_;
};

}  // namespace quorvex::test
