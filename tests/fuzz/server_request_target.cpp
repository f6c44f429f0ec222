// The server's request path, on a new developer server and database for each input, so that the
// test games are served too. The input is a run of steps, each a kind byte, a 16-bit length and
// that many bytes:
//
//   kind & 7 == 0   bytes as a connection receives them;
//   kind & 7 == 1   a command of a new temporary player: the command id, then the elements of its
//                   data, in a sound stream and envelope;
//   kind & 7 == 2   the same for a registered player;
//   kind & 7 == 3   an envelope of the code in the first byte, around the rest;
//   kind & 7 == 4   the clock moves on by the first byte's number of minutes.
//
// A kind with its top bit set starts a new connection first, and the next bit scrambles the
// envelopes of kinds 1 to 3 with tables that this server issued. Every reply that the server
// writes must be an envelope that the game can read whole, and none may say that the server failed:
// bad data is refused as such, so a failure is a handler that met something it did not expect.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fuzz/targets.h"
#include "protocol/byte_order.h"
#include "protocol/check_byte.h"
#include "protocol/command_ids.h"
#include "protocol/envelope.h"
#include "protocol/server_body.h"
#include "server/serve/key_store.h"
#include "support/direct_server.h"

namespace quorvex::fuzz {
namespace {

/// Reads the steps of an input; a step cut short takes what there is.
class Steps {
public:
    explicit Steps(ByteView input) : input_(input) {}

    struct Step {
        int kind;
        ByteView bytes;
    };

    std::optional<Step> Next() {
        if (input_.size() < 3) {
            return std::nullopt;
        }
        const int kind = input_[0];
        const std::size_t length =
            std::min<std::size_t>(cNC::BU16(input_[1], input_[2]), input_.size() - 3);
        const ByteView bytes = input_.subspan(3, length);
        input_ = input_.subspan(3 + length);
        return Step{kind, bytes};
    }

private:
    ByteView input_;
};

/// A stream of these elements, with its length and check put right.
Bytes Stream(ByteView elements) {
    Bytes stream{G::BE_HEADER};
    AppendNumber(stream, static_cast<int>(G::BE_HEADER_LENGTH_MINIMUM + elements.size()), 2);
    AppendBytes(stream, elements);
    return cCRC::Append(stream);
}

Bytes CommandEnvelope(const Bytes& userId, ByteView bytes, const ScramblingTables* tables) {
    if (bytes.size() < 2) {
        return {};
    }
    const Bytes body = WriteCommandBody({.commandId = cNC::BU16(bytes[0], bytes[1]),
                                         .userId = userId,
                                         .data = Stream(bytes.subspan(2))});
    return WriteRequestEnvelope(G::BC_REQUEST_SERVER, body, tables);
}

/// One connection to the server, served as the listener serves it.
class Connection {
public:
    Connection(server::Core& core, std::uint64_t number) : core_(core) {
        peer_.connection = number;
    }

    /// False once the server has closed it.
    bool Receive(ByteView bytes) {
        AppendBytes(received_, bytes);
        while (open_ && !received_.empty()) {
            const std::size_t used =
                core_.Serve(received_, peer_, [this](const server::Response& response) {
                    Check(response.reply);
                    open_ = open_ && !response.close;
                });
            if (used == 0) {
                break;
            }
            received_.erase(received_.begin(),
                            received_.begin() + static_cast<std::ptrdiff_t>(used));
        }
        return open_;
    }

private:
    static void Check(const Bytes& reply) {
        if (reply.empty()) {
            return;
        }
        const ReplyReading reading = ReadReplyEnvelope(reply);
        if (reading.state != EnvelopeState::Complete) {
            Fail("The server wrote a reply that the game cannot read");
        }
        if (reading.reply.status == G::BC_RESPONSE_ERROR) {
            Fail("A command handler failed on something other than bad data");
        }
    }

    static void Fail(const char* finding) {
        std::fprintf(stderr, "%s\n", finding);
        std::abort();
    }

    server::Core& core_;
    server::Peer peer_;
    Bytes received_;
    bool open_ = true;
};

}  // namespace

void ServerRequest(ByteView input) {
    test::DirectServer server(/*developer=*/true);
    const Bytes temporary = server.NewPlayer();
    const Bytes registered = server.NewRegisteredPlayer();
    // Issued when first needed, so that an input without scrambling draws the same game ids as a
    // server that has issued none.
    std::optional<ScramblingTables> issued;
    std::uint64_t connections = 100;
    std::optional<Connection> connection;
    connection.emplace(server.Core(), connections);

    Steps steps(input);
    while (const std::optional<Steps::Step> step = steps.Next()) {
        if ((step->kind & 0x80) != 0) {
            connection.emplace(server.Core(), ++connections);
        }
        if ((step->kind & 0x40) != 0 && !issued) {
            issued = server.Context().Use<server::KeyStore>().Issue();
        }
        const ScramblingTables* tables = (step->kind & 0x40) != 0 ? &*issued : nullptr;
        Bytes bytes;
        switch (step->kind & 7) {
        case 0:
            bytes = ToBytes(step->bytes);
            break;
        case 1:
            bytes = CommandEnvelope(temporary, step->bytes, tables);
            break;
        case 2:
            bytes = CommandEnvelope(registered, step->bytes, tables);
            break;
        case 3:
            if (!step->bytes.empty()) {
                bytes = WriteRequestEnvelope(step->bytes[0], step->bytes.subspan(1), tables);
            }
            break;
        case 4:
            if (!step->bytes.empty()) {
                server.Advance(std::chrono::minutes(step->bytes[0]));
            }
            break;
        default:
            break;
        }
        if (!connection->Receive(bytes)) {
            connection.emplace(server.Core(), ++connections);
        }
    }
}

}  // namespace quorvex::fuzz
