#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "protocol/command_ids.h"
#include "protocol/element_writer.h"
#include "support/game_client.h"
#include "support/loopback_server.h"
#include "support/server_client.h"
#include "support/server_process.h"

namespace quorvex::server {
namespace {

using testing::MatchesRegex;

class ServerProgram : public testing::Test, protected test::ServerProcess {};

TEST_F(ServerProgram, LosesNothingWhenKilledAndEndsCleanlyOnASignal) {
    const std::uint16_t port = StartListening(0);
    test::ServerClient client(port);
    client.Introduce();
    process.kill();
    process.waitForFinished();

    for (const int signal : {SIGINT, SIGTERM}) {
        ASSERT_EQ(StartListening(port), port);
        client.Reconnect();
        EXPECT_TRUE(client.Call(CID::UT_INTERNET_TEST).Okay());
        kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    }
}

TEST_F(ServerProgram, AStopAnswersWhatItHasReadBeforeItClosesAndKeepsItOnce) {
    const std::uint16_t port = StartListening(0);
    test::ServerClient client(port);
    client.Introduce();
    const auto keptScores = [&client] {
        const Bytes request = ElementWriter().U32(1000).MB(false).MB(false).Close();
        ElementReader data = client.Call(CID::TRAINING_SCORES_END, request).data;
        data.U32();
        return data.U16();
    };
    int answered = 0;
    for (int round = 0; round < 12; ++round) {
        // The upload, and the signal in the instant after it arrives.
        test::GameClient signalling([&](int commandId, const Bytes& data) {
            client.Send(client.CommandEnvelope(commandId, data));
            std::this_thread::sleep_for(std::chrono::microseconds(200 + 25 * round));
            kill(static_cast<pid_t>(process.processId()), SIGINT);
            try {
                test::CommandReply reply = client.ReceiveReplyTo(commandId);
                ++answered;
                return reply;
            } catch (const std::runtime_error&) {
                return test::CommandReply(commandId, G::BC_RESPONSE_ERROR, {});
            }
        });
        const test::ServedGame game = test::GameClient(client).Start(
            test::kTrainingGames, test::GameClient::TrainingRequest(1000));
        const int before = answered;
        const int returnCode = signalling.Upload(game).returnCode;
        EXPECT_TRUE(answered == before || returnCode == RC::OKAY) << round;
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardError().toStdString(), "");

        ASSERT_EQ(StartListening(port), port);
        client.Reconnect();
        EXPECT_EQ(keptScores(), answered) << "kept once if, and only if, answered; round " << round;
    }
    EXPECT_GT(answered, 0);
}

TEST_F(ServerProgram, AFlushThatFailsWhileAStopWaitsForItEndsTheProgramInFailure) {
    slowDisk = true;
    const std::uint16_t port = StartListening(0);
    test::ServerClient client(port);
    client.Introduce();
    const test::ServedGame game = test::GameClient(client).Start(
        test::kTrainingGames, test::GameClient::TrainingRequest(1000));

    SlowSyncs(std::chrono::milliseconds(300), true);
    int status = 0;
    test::GameClient signalling([&](int commandId, const Bytes& data) {
        client.Send(client.CommandEnvelope(commandId, data));
        // Well inside the wait for the disk.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(static_cast<pid_t>(process.processId()), SIGINT);
        const Bytes reply = client.ReceiveBytes();
        status = reply.empty() ? 0 : ReadReplyEnvelope(reply).reply.status;
        return test::CommandReply(commandId, G::BC_RESPONSE_ERROR, {});
    });
    signalling.Upload(game);
    EXPECT_EQ(status, G::BC_RESPONSE_ERROR) << "an error, not silence";
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(process.readAllStandardError().toStdString(),
                MatchesRegex("quorvex-server: cannot flush the database's log[^\n]*; stopped, so "
                             "that the next start recovers the database\n"));
    EXPECT_THAT(
        test::ReadFile(folder.Path() / "server.log"),
        MatchesRegex("[-0-9T:]+Z error server: cannot flush the database's log[^\n]*; the server "
                     "stops\n"));

    ASSERT_EQ(StartListening(port), port);
    client.Reconnect();
    EXPECT_TRUE(client.Call(CID::UT_INTERNET_TEST).Okay());
}

TEST_F(ServerProgram, SaysInOneLineWhyItCannotStart) {
    const test::LoopbackServer other;
    const QString scratch = QString::fromStdString(other.folder.Path());
    const std::pair<QStringList, std::string> cases[] = {
        {{"--colour"}, "Unknown option 'colour'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--listen", "127.0.0.1:65536"}, "--listen needs ADDRESS:PORT"},
        {{"--listen", "school:0"}, "cannot listen on school:0: not an IP address"},
        {{"--listen", "127.0.0.1:" + QString::number(other.Port())}, "cannot listen on"},
        {{"--data-dir", scratch + "/server.db/below"}, "cannot use the folder"},
    };
    for (const auto& [arguments, reason] : cases) {
        Start(arguments);
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_THAT(process.readAllStandardError().toStdString(),
                    MatchesRegex("quorvex-server: " + reason + "[^\n]*\n"));
    }
}

TEST_F(ServerProgram, RefusesADamagedDatabaseAndLeavesItAsItWas) {
    const auto database = folder.Path() / "server.db";
    {
        test::ServerClient client(StartListening(0));
        client.Introduce();
        kill(static_cast<pid_t>(process.processId()), SIGTERM);
        ASSERT_TRUE(process.waitForFinished());
    }
    const std::string sound = test::ReadFile(database);
    ASSERT_GT(sound.size(), 8192U);

    std::string flipped = sound;
    for (std::size_t offset = 4096; offset < flipped.size(); offset += 97) {
        flipped[offset] = static_cast<char>(flipped[offset] ^ 0x5A);
    }
    const std::string damages[] = {std::string(5000, 'x'), sound.substr(0, sound.size() / 2),
                                   flipped};
    for (const std::string& damaged : damages) {
        test::WriteFile(database, damaged);
        Start({"--listen", "127.0.0.1:0"});
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_THAT(process.readAllStandardError().toStdString(),
                    MatchesRegex("quorvex-server: cannot use the database [^\n]*\n"));
        EXPECT_EQ(test::ReadFile(database), damaged);
    }
}

TEST_F(ServerProgram, OneAddressThatOpensManyConnectionsClosesOnlyItsOwn) {
    const std::uint16_t port = StartListening(0);
    test::ServerClient player(port, "127.0.0.1", "127.0.0.2");
    player.Introduce();
    const Bytes verify =
        WriteRequestEnvelope(G::BC_REQUEST_VERIFY, ElementWriter().MyString("QxHail1").Close());
    std::vector<std::unique_ptr<test::ServerClient>> flood;
    for (int connection = 0; connection < 950; ++connection) {
        flood.push_back(std::make_unique<test::ServerClient>(port));
    }
    ASSERT_TRUE(flood.back()->Send(verify));
    EXPECT_EQ(flood.back()->Receive().status, G::BC_RESPONSE_OKAY);
    EXPECT_TRUE(player.Call(CID::UT_INTERNET_TEST).Okay()) << "the idle player was left alone";
}

TEST_F(ServerProgram, IdleConnectionsHeldFromOneAddressMakeRoomForAClassBehindAnother) {
    const std::uint16_t port = StartListening(0);
    std::vector<std::unique_ptr<test::ServerClient>> flood;
    for (int connection = 0; connection < 897; ++connection) {
        flood.push_back(std::make_unique<test::ServerClient>(port, "127.0.0.1", "127.0.0.7"));
    }
    ASSERT_TRUE(flood.back()->Send(
        WriteRequestEnvelope(G::BC_REQUEST_VERIFY, ElementWriter().MyString("QxHail1").Close())));
    ASSERT_EQ(flood.back()->Receive().status, G::BC_RESPONSE_OKAY);

    std::vector<std::unique_ptr<test::ServerClient>> players;
    for (int player = 0; player < 20; ++player) {
        players.push_back(std::make_unique<test::ServerClient>(port));
        players.back()->Introduce();
    }
    int playing = 0;
    for (const auto& player : players) {
        try {
            playing += player->Call(CID::UT_INTERNET_TEST).Okay() ? 1 : 0;
        } catch (const std::runtime_error&) {
            // Its connection was closed to make room.
        }
    }
    EXPECT_EQ(playing, 20);
}

TEST_F(ServerProgram, ListeningOnEveryAddressNamesEachThatThePlayersCanType) {
    Start({"--listen", "0.0.0.0:0"});
    ASSERT_TRUE(process.waitForReadyRead());
    const std::string first = process.readLine().toStdString();
    ASSERT_THAT(first, MatchesRegex("listening on 0\\.0\\.0\\.0:[0-9]+\n"));
    const std::string port =
        first.substr(first.rfind(':') + 1, first.size() - first.rfind(':') - 2);
    while (!process.canReadLine()) {
        ASSERT_TRUE(process.waitForReadyRead());
    }
    int named = 0;
    while (process.canReadLine()) {
        const std::string line = process.readLine().toStdString();
        if (line.starts_with("no network address")) {
            EXPECT_EQ(line,
                      "no network address: only this machine connects, with quorvex --server "
                      "127.0.0.1:" +
                          port + "\n");
            continue;
        }
        ASSERT_THAT(line,
                    MatchesRegex("players connect with: quorvex --server [0-9.]+:" + port + "\n"))
            << line;
        const std::string address =
            line.substr(line.rfind(' ') + 1, line.rfind(':') - line.rfind(' ') - 1);
        EXPECT_THAT(address, testing::Not(testing::StartsWith("127."))) << "not from elsewhere";
        test::ServerClient client(std::stoi(port), address);
        EXPECT_TRUE(client.Send(WriteRequestEnvelope(G::BC_REQUEST_VERIFY,
                                                     ElementWriter().MyString("QxHail1").Close())));
        EXPECT_EQ(client.Receive().status, G::BC_RESPONSE_OKAY) << address;
        ++named;
    }
    EXPECT_GT(named, 0) << "on this machine, which has a network";
}

}  // namespace
}  // namespace quorvex::server
