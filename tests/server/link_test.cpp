/*
 * Runs servers on threads of their own and talks to them over loopback sockets, so that framing,
 * scrambling, limits and restarts are met as a client meets them. ServerClient holds the user id
 * and scrambling tables that Introduce brings, and Reconnect goes on with them over a new
 * connection. An empty ReceiveBytes is how the tests see that the server has closed the
 * connection. Verifies also serves as a barrier: once its reply has come, the server has worked
 * through what the same connection sent before.
 */
#include <algorithm>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>

#include "protocol/command_ids.h"
#include "protocol/echo_record.h"
#include "protocol/element_writer.h"
#include "server/command/context.h"
#include "support/fragile_disk.h"
#include "support/loopback_server.h"
#include "support/server_client.h"

namespace quorvex::server {
namespace {

using test::LoopbackServer;
using test::ServerClient;
using testing::IsEmpty;

// Literal bytes rather than the output of WriteRequestEnvelope, so that an error shared by the
// writing and the reading of envelopes still shows.
const Bytes kVerifyRequest = {67, 25,  39,  56,  9,   20,  32,  3,   13, 0,
                              8,  'Q', 'x', 'H', 'a', 'i', 'l', '1', 0,  119};
const Bytes kVerifyReply = {8,   0,   19,  0,   0,   80,  3,   13, 0, 8,
                            'Q', 'x', 'H', 'e', 'r', 'e', '1', 0,  97};

Bytes LogRequest(int kind, const std::string& text) {
    return WriteRequestEnvelope(G::BC_REQUEST_LOG, ElementWriter().U8(kind).MyString(text).Close());
}

// Also false when the connection has gone, or when another reply stands in front of this one,
// since the bytes must match exactly.
bool Verifies(ServerClient& client) {
    return client.Send(kVerifyRequest) && client.ReceiveBytes() == kVerifyReply;
}

TEST(ServerLink, AnswersVerificationByteForByteAndEndsOnTheCloseNotice) {
    const LoopbackServer server;
    ServerClient client(server.Port());
    client.Send(kVerifyRequest);
    EXPECT_EQ(client.ReceiveBytes(), kVerifyReply);
    client.Send(Bytes{67, 25, 39, 56, 6, 7, 60});
    EXPECT_THAT(client.ReceiveBytes(), IsEmpty());
}

TEST(ServerLink, TheLookupNamesTheAddressThatWasReached) {
    // The server listens on every address, so its own setting names none that a client could dial.
    // The answer has to come from the connection itself.
    const LoopbackServer server(false, {.address = "0.0.0.0"});
    ServerClient client(server.Port(), "127.0.0.2");
    client.Send(WriteRequestEnvelope(1, ElementWriter().MyString("QxFind1").Close()));
    EXPECT_EQ(client.Receive().body,
              ElementWriter().MyString("QxList1").MyString("127.0.0.2").Close());
}

TEST(ServerLink, TablesAndIdentitiesOutliveARestart) {
    LoopbackServer server;
    ServerClient client(server.Port());
    client.Introduce();
    ServerClient other(server.Port());
    other.Introduce();
    EXPECT_NE(client.userId, other.userId);
    EXPECT_NE(client.tables.privateTable, other.tables.privateTable);

    server.thread.Stop();
    EXPECT_THAT(client.ReceiveBytes(), IsEmpty());
    server.thread.Start();
    // There is no new introduction here: the calls succeed only if the server still knows the old
    // user id and tables after its restart.
    client.Reconnect();
    EXPECT_TRUE(client.Call(CID::UT_INTERNET_TEST, {3, 3, 0}).Okay());
    EXPECT_TRUE(client.Call(CID::UT_INTERNET_TEST, {3, 4, 0, 66}).Okay());
}

TEST(ServerLink, TwoServersShareOneFolder) {
    const LoopbackServer first;
    const ServerThread second({.dataFolder = first.folder.Path()});
    const auto introduceMany = [](std::uint16_t port, std::uint16_t otherPort) {
        ServerClient here(port);
        ServerClient there(otherPort);
        for (int player = 0; player < 10; ++player) {
            here.Introduce();
            // The other server has to accept at once an identity that it did not give out itself.
            there.tables = here.tables;
            there.userId = here.userId;
            EXPECT_TRUE(there.Call(CID::UT_INTERNET_TEST).Okay());
        }
    };
    // Both directions run at the same time, so the two servers write to the one database against
    // each other. The jthread joins at the end of the test, before the servers it uses are
    // destroyed.
    const std::jthread other(introduceMany, first.Port(), second.Port());
    introduceMany(second.Port(), first.Port());
}

TEST(ServerLink, AServerStartedInTheBackgroundGivesItsPortOrItsFailureWhenAsked) {
    const test::QtApplication application;
    const test::ScratchFolder damaged;
    test::WriteFile(DatabaseFile(damaged.Path()), std::string(500, 'x'));
    // The constructor does not throw for the damaged database; the failure is kept until Port is
    // called.
    const ServerThread refused({.dataFolder = damaged.Path()}, {}, ServerThread::InBackground{});
    EXPECT_THAT([&refused] { refused.Port(); }, testing::ThrowsMessage<std::runtime_error>(
                                                    testing::HasSubstr("cannot use the database")));

    const test::ScratchFolder fresh;
    ServerThread server({.dataFolder = fresh.Path()}, {}, ServerThread::InBackground{});
    ServerClient client(server.Port());
    client.Introduce();
    server.Stop();
    // The client goes on using the port that it was given, so the second start has to listen on
    // the same one.
    server.Start();
    client.Reconnect();
    EXPECT_TRUE(client.Call(CID::UT_INTERNET_TEST).Okay());
}

TEST(ServerLink, AServerWhoseFlushFailsAnswersAnErrorAndStopsListening) {
    test::FragileDisk disk;
    LoopbackServer server;
    ServerClient client(server.Port());
    client.Introduce();
    EXPECT_EQ(server.thread.Failure(), std::nullopt);

    // Armed only after the introduction, whose own write would otherwise use up the one failure.
    disk.FailNextSync();
    EXPECT_EQ(client.Call(CID::UT_ADD, ElementWriter().U8(10).U8(0).U8(0).Close()).status,
              G::BC_RESPONSE_ERROR);
    // The client may have its error reply before the failure can be read here, so this looks again
    // every 10 ms for up to 5 seconds.
    for (int wait = 0; wait < 500 && !server.thread.Failure(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(server.thread.Failure(),
                testing::Optional(testing::HasSubstr("cannot flush the database's log")));
    EXPECT_THROW(client.Reconnect(), std::runtime_error) << "nobody listens any more";
}

TEST(ServerLink, AStopWhoseOwnFlushFailsSaysSoAndTheNextStartRecovers) {
    test::FragileDisk disk;
    LoopbackServer server;
    ServerClient client(server.Port());
    client.Introduce();
    // The stop notes the time that the server ran until it, which it has to write only once a
    // millisecond has passed since the last note.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    disk.FailNextSync();
    server.thread.Stop();
    EXPECT_THAT(server.thread.Failure(),
                testing::Optional(testing::HasSubstr("cannot flush the database's log")));
    // SQLite deletes the -wal file when its last connection closes in good order, so finding it
    // shows that the stop did not end that way.
    EXPECT_TRUE(std::filesystem::exists(server.folder.Path() / "server.db-wal"))
        << "the database's log is kept for the next start";

    server.thread.Start();
    EXPECT_EQ(server.thread.Failure(), std::nullopt);
    client.Reconnect();
    EXPECT_TRUE(client.Call(CID::UT_INTERNET_TEST).Okay());
}

TEST(ServerLink, EchoesRecordsOfAnyLengthSentBackToBack) {
    const LoopbackServer server;
    ServerClient client(server.Port());
    client.Introduce();
    const Bytes echo = {1, 2, 3, 4, 5, 6, 7};
    const std::size_t lengths[] = {0, 20, 227, 237, 300, 65535};
    // Once scrambled and once plain. The cast gives both entries one type, without which the type
    // of the braced list could not be deduced.
    for (const ScramblingTables* tables :
         {&client.tables, static_cast<ScramblingTables*>(nullptr)}) {
        Bytes requests;
        for (const std::size_t length : lengths) {
            AppendBytes(requests, WriteRequestEnvelope(
                                      0, cBR_DOR::WriteRequest(echo, Bytes(length, 9)), tables));
        }
        // All six requests go out as one block, so the server must find the borders between them
        // itself and keep the replies in order. 65535 is the largest length that 16 bits hold.
        client.Send(requests);
        for (const std::size_t length : lengths) {
            const ReplyEnvelope reply = client.Receive();
            EXPECT_EQ(reply.scrambled, tables != nullptr);
            EXPECT_EQ(reply.body, cBR_DOR::WriteReply(echo, Bytes(length, 9)));
        }
    }
}

TEST(ServerLink, WritesALogLineWhoseSenderHasGone) {
    const LoopbackServer server;
    const std::string text = "QX,ABCDEFGHIJ: " + std::string(1250, 'x');
    // The client is a temporary that goes at the end of this statement, so the server may find the
    // connection closed before it has read the line.
    ServerClient(server.Port()).Send(LogRequest(4, text));

    ServerClient client(server.Port());
    while (test::ReadFile(server.folder.Path() / "server.log").empty()) {
        // Each round trip gives the server time to write the line, and the assertion ends the wait
        // if it stops answering.
        ASSERT_TRUE(Verifies(client));
    }
    client.Send(LogRequest(2, "second"));
    EXPECT_TRUE(Verifies(client)) << "a log line has no reply";
    EXPECT_THAT(
        test::ReadFile(server.folder.Path() / "server.log"),
        testing::MatchesRegex("[-0-9T:]+Z error " + text + "\n[-0-9T:]+Z comms-ip second\n"));
}

TEST(ServerLink, WritesEveryLogLineSentJustBeforeTheSenderLeft) {
    const LoopbackServer server;
    // Far more than a connection reads at a time.
    constexpr int kLines = 300;
    Bytes lines;
    for (int line = 0; line < kLines; ++line) {
        AppendBytes(lines, LogRequest(2, std::to_string(line) + ' ' + std::string(500, 'x')));
    }
    // About 150 KB in one block, after which the temporary closes its connection.
    ServerClient(server.Port()).Send(lines);

    const auto written = [&server] {
        const std::string log = test::ReadFile(server.folder.Path() / "server.log");
        return std::ranges::count(log, '\n');
    };
    ServerClient client(server.Port());
    for (int wait = 0; wait < 300 && written() < kLines; ++wait) {
        ASSERT_TRUE(Verifies(client));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(written(), kLines);
}

TEST(ServerLink, RefusesBadRequestsWithTheMatchingStatus) {
    const LoopbackServer server;
    ServerClient client(server.Port());
    client.Introduce();
    const auto command = [&client](CommandBody body) {
        return WriteRequestEnvelope(5, WriteCommandBody(body), &client.tables);
    };
    const Bytes& id = client.userId;
    const Bytes none = {3, 3, 0};
    Bytes damagedEcho = cBR_DOR::WriteRequest(Bytes(7), Bytes(5));
    // One bit of the record changes. The envelope is built around it afterwards, so it is the
    // record that gets refused.
    damagedEcho.back() ^= 1;

    struct Case {
        const char* name;
        Bytes request;
        int status;
    };
    const Case cases[] = {
        {"version", command({.version = 9, .commandId = 701, .userId = id, .data = none}), 5},
        {"product", command({.product = 1, .commandId = 701, .userId = id, .data = none}), 2},
        {"command", command({.commandId = 999, .userId = id, .data = none}), 2},
        {"identity", command({.commandId = 701, .userId = Bytes(21, 1), .data = none}), 3},
        {"missing data", command({.commandId = 700, .data = none}), 2},
        {"extra data", client.CommandEnvelope(701, ElementWriter().U8(1).Close()), 2},
        {"check byte", client.CommandEnvelope(700, {3, 10, 0, 10, 10, 10, 0, 10, 0, 0}), 2},
        {"word", WriteRequestEnvelope(9, ElementWriter().MyString("QxFind1").Close()), 2},
        {"echo", WriteRequestEnvelope(0, damagedEcho), 2},
        {"log kind", LogRequest(6, "text"), 2},
    };
    // The cases share one connection: a refusal leaves it open, and the call after the loop still
    // succeeds on it.
    for (const Case& bad : cases) {
        client.Send(bad.request);
        EXPECT_EQ(client.Receive().status, bad.status) << bad.name;
    }
    EXPECT_TRUE(client.Call(CID::UT_INTERNET_TEST).Okay());
}

TEST(ServerLink, GarbageEndsThatConnectionOnly) {
    const LoopbackServer server;
    ServerClient bystander(server.Port());
    bystander.Introduce();
    ScramblingTables foreign = bystander.tables;
    // The copy stays like the bystander's tables in all but the top bit of each private byte,
    // which is enough for the server to refuse what it scrambles.
    for (std::uint8_t& byte : foreign.privateTable) {
        byte ^= 0x80;
    }
    const Bytes refusal = {8, 2, 6, 0, 0, 71};
    // What is sent, and the whole reply before the connection ends. The first two get no answer,
    // and a command scrambled with the wrong tables gets a different refusal from a malformed one.
    const std::pair<Bytes, Bytes> cases[] = {
        {{'G', 'E', 'T'}, {}},
        {{67, 25, 39, 56, 9, 20, 33}, {}},
        {WriteRequestEnvelope(3, {}), refusal},
        {WriteRequestEnvelope(9, Bytes{3, 200, 0, 1}), refusal},
        {WriteRequestEnvelope(5, Bytes(29)), refusal},
        {WriteRequestEnvelope(5, WriteCommandBody({.data = {3, 3, 0}}), &foreign),
         {8, 3, 6, 0, 0, 70}},
    };
    for (const auto& [garbage, reply] : cases) {
        ServerClient client(server.Port());
        client.Send(garbage);
        EXPECT_EQ(client.ReceiveBytes(), reply) << testing::PrintToString(garbage);
        EXPECT_THAT(client.ReceiveBytes(), IsEmpty());
        EXPECT_TRUE(bystander.Call(CID::UT_INTERNET_TEST).Okay());
    }
}

TEST(ServerLink, APeerThatNeverReadsIsCutOff) {
    const LoopbackServer server;
    ServerClient client(server.Port());
    const Bytes request = WriteRequestEnvelope(0, cBR_DOR::WriteRequest(Bytes(7), Bytes(60000)));
    int sent = 0;
    // Each echo asks for 60000 bytes that nobody reads, so 2000 of them would leave about 120 MB
    // of replies waiting. Send fails once the connection has been cut.
    while (sent < 2000 && client.Send(request)) {
        ++sent;
    }
    EXPECT_LT(sent, 2000);
}

TEST(ServerLink, ClosesAConnectionThatCompletesNoRequest) {
    const LoopbackServer server(false, {.idleLimit = std::chrono::milliseconds(40)});
    ServerClient client(server.Port());
    // Nine of the twenty bytes: a request that is begun but not completed does not keep the
    // connection open.
    client.Send(ByteView(kVerifyRequest).first(9));
    EXPECT_THAT(client.ReceiveBytes(), IsEmpty());
}

TEST(ServerLink, OneConnectionTooManyClosesTheLongestIdle) {
    const LoopbackServer server(false, {.connectionLimit = 2});
    ServerClient active(server.Port());
    ServerClient idle(server.Port());
    // The order matters: && verifies idle first, which makes it the one quiet for longest although
    // active connected before it.
    ASSERT_TRUE(Verifies(idle) && Verifies(active));
    ServerClient newcomer(server.Port());
    EXPECT_TRUE(Verifies(newcomer));
    EXPECT_THAT(idle.ReceiveBytes(), IsEmpty());
    EXPECT_TRUE(Verifies(active));
}

}  // namespace
}  // namespace quorvex::server
