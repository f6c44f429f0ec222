/*
 * Starts the server program as a child process, ends it by a kill, a signal or a failing flush or
 * fills its disk, and compares what the clients were told with what the next start still has.
 * ServerProcess holds the process, its data folder and its options, which are set before the
 * start. StartListening(0) lets the system choose a port, and later starts ask for the same one so
 * that clients can reconnect. A GameClient can take a function in place of a connection, which
 * lets a test act between a request and its reply.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iomanip>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "protocol/command_ids.h"
#include "protocol/element_writer.h"
#include "server/accounts/passwords.h"
#include "server/command/context.h"
#include "server/store/database.h"
#include "support/account_requests.h"
#include "support/game_client.h"
#include "support/loopback_server.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/small_disk.h"
#include "support/training_crowd.h"

namespace quorvex::server {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::MatchesRegex;

// Protected inheritance gives the test bodies the process, its folder and its options directly,
// and lets them pass *this on as a ServerProcess.
class ServerProgram : public testing::Test, protected test::ServerProcess {};

TEST_F(ServerProgram, LosesNothingWhenKilledAndEndsCleanlyOnASignal) {
    const std::uint16_t port = StartListening(0);
    test::ServerClient client(port);
    client.Introduce();
    // The program gets no chance to write anything more, so the client's identity has to be stored
    // already.
    process.kill();
    process.waitForFinished();

    // The first round also shows that the program recovers from the kill. The client reconnects
    // with its old identity and is not introduced again.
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
    // Counts the scores that the server has kept for the games played below. The first value of
    // the reply is read only to get past it.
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
            // The delay grows from 200 to 475 microseconds over the twelve rounds, so that the
            // signal meets the upload at different points of its handling.
            std::this_thread::sleep_for(std::chrono::microseconds(200 + 25 * round));
            kill(static_cast<pid_t>(process.processId()), SIGINT);
            try {
                test::CommandReply reply = client.ReceiveReplyTo(commandId);
                ++answered;
                return reply;
            } catch (const std::runtime_error&) {
                // The connection closed without a reply. Upload still needs one in order to
                // return, so it gets a made-up error, and the count of answers stays as it was.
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
        // Both counts run across the rounds: if seven of nine uploads were answered, the server
        // must hold exactly seven. One more would be an upload kept without an answer or kept
        // twice, and one fewer an answered upload lost.
        EXPECT_EQ(keptScores(), answered) << "kept once if, and only if, answered; round " << round;
    }
    // With no answer at all, the comparisons above would also hold for a server that keeps
    // nothing.
    EXPECT_GT(answered, 0);
}

/// Says that the program has ended as a failed flush ends it: once on its standard error, once in
/// its log, and with the log kept for the next start, which recovers from it.
void ExpectTheFailedFlushReported(test::ServerProcess& server, std::uint16_t port,
                                  test::ServerClient& client) {
    // A failed ASSERT leaves only this function, so the callers have it as their last step. The
    // patterns must match the whole text, which is how they check for one line and no more.
    ASSERT_TRUE(server.process.waitForFinished());
    EXPECT_EQ(server.process.exitCode(), 1);
    EXPECT_THAT(server.process.readAllStandardError().toStdString(),
                MatchesRegex("quorvex-server: cannot flush the database's log[^\n]*; stopped, so "
                             "that the next start recovers the database\n"));
    EXPECT_THAT(
        test::ReadFile(server.folder.Path() / "server.log"),
        MatchesRegex("[-0-9T:]+Z error server: cannot flush the database's log[^\n]*; the server "
                     "stops\n"));
    EXPECT_TRUE(std::filesystem::exists(server.folder.Path() / "server.db-wal"))
        << "the database's log is kept for the next start";

    ASSERT_EQ(server.StartListening(port), port);
    client.Reconnect();
    EXPECT_TRUE(client.Call(CID::UT_INTERNET_TEST).Okay());
}

TEST_F(ServerProgram, AStopAnswersARequestReadBehindTheOneUnderWay) {
    slowDisk = true;
    const std::uint16_t port = StartListening(0);
    test::ServerClient client(port);
    client.Introduce();
    // Two uploads, as a game that resends pipelines them, written together.
    Bytes uploads;
    // Collects the requests instead of sending them. The made-up reply lets Upload return, and its
    // result is not looked at.
    test::GameClient writing([&](int commandId, const Bytes& data) {
        AppendBytes(uploads, client.CommandEnvelope(commandId, data));
        return test::CommandReply(commandId, G::BC_RESPONSE_ERROR, {});
    });
    for (int game = 0; game < 2; ++game) {
        // Each upload belongs to a game of its own, started over the real connection while the
        // disk is still quick, so two separate scores have to be kept.
        writing.Upload(test::GameClient(client).Start(test::kTrainingGames,
                                                      test::GameClient::TrainingRequest(1000)));
    }

    SlowSyncs(std::chrono::milliseconds(300));
    ASSERT_TRUE(client.Send(uploads));
    // Both have been read, and the first waits for the disk.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The signal comes about 50 ms into the 300 ms that the first upload's flush takes. The second
    // upload is still waiting behind it, and the stop has to answer that one too before it closes
    // the connection.
    kill(static_cast<pid_t>(process.processId()), SIGINT);
    int answered = 0;
    try {
        for (; answered < 2; ++answered) {
            EXPECT_TRUE(client.ReceiveReplyTo(CID::TRAINING_GQ_UPLOAD).Okay());
        }
    } catch (const std::runtime_error&) {
        // The connection closed.
    }
    EXPECT_EQ(answered, 2);
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 0);

    SlowSyncs(std::chrono::milliseconds(0));
    ASSERT_EQ(StartListening(port), port);
    client.Reconnect();
    const Bytes request = ElementWriter().U32(1000).MB(false).MB(false).Close();
    ElementReader kept = client.Call(CID::TRAINING_SCORES_END, request).data;
    kept.U32();
    EXPECT_EQ(kept.U16(), answered) << "kept once if, and only if, answered";
}

TEST_F(ServerProgram, AFlushThatFailsWhileAStopWaitsForItEndsTheProgramInFailure) {
    slowDisk = true;
    const std::uint16_t port = StartListening(0);
    test::ServerClient client(port);
    client.Introduce();
    const test::ServedGame game = test::GameClient(client).Start(
        test::kTrainingGames, test::GameClient::TrainingRequest(1000));

    // Set only now, so that the introduction and the start of the game go through as usual. The
    // second argument makes the slow flush fail as well.
    SlowSyncs(std::chrono::milliseconds(300), true);
    int status = 0;
    test::GameClient signalling([&](int commandId, const Bytes& data) {
        client.Send(client.CommandEnvelope(commandId, data));
        // Well inside the wait for the disk.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(static_cast<pid_t>(process.processId()), SIGINT);
        const Bytes reply = client.ReceiveBytes();
        // An empty reply means that the connection closed in silence. It leaves the status at 0,
        // which the check below tells apart from an error reply.
        status = reply.empty() ? 0 : ReadReplyEnvelope(reply).reply.status;
        return test::CommandReply(commandId, G::BC_RESPONSE_ERROR, {});
    });
    signalling.Upload(game);
    EXPECT_EQ(status, G::BC_RESPONSE_ERROR) << "an error, not silence";
    ExpectTheFailedFlushReported(*this, port, client);
}

TEST_F(ServerProgram, AStopWhoseOwnLastFlushFailsEndsTheProgramInFailureToo) {
    slowDisk = true;
    const std::uint16_t port = StartListening(0);
    test::ServerClient client(port);
    client.Introduce();
    // No reply waits for the disk: what the stop writes itself is all that it flushes.
    SlowSyncs(std::chrono::milliseconds(0), true);
    // A stop within the millisecond of the last note has no note of its own to write, and so no
    // flush that could fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Unlike in the test before, no request is under way, so the failing flush is the stop's own.
    kill(static_cast<pid_t>(process.processId()), SIGINT);
    ExpectTheFailedFlushReported(*this, port, client);
}

/// The value of one header of a mail file.
std::string Header(const std::string& mail, const std::string& name) {
    // The line break in front of the name ties the match to the start of a line, so the header
    // must be present and not on the first line of the mail. The 3 stands for the line break, the
    // colon and the space: for the name To, the value starts 5 characters after the match.
    const std::size_t start = mail.find('\n' + name + ": ") + name.size() + 3;
    return mail.substr(start, mail.find('\n', start) - start);
}

TEST_F(ServerProgram, EveryKeptAccountAndTemporaryPasswordHasOneMailThoughTheServerIsKilled) {
    options = {"--developer"};
    const std::uint16_t port = StartListening(0);
    constexpr int kPupils = 8;
    constexpr int kKills = 40;
    std::vector<std::unique_ptr<test::ServerClient>> pupils;
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        // Each of them a school, so that no limit of one address gets in the way.
        pupils.push_back(std::make_unique<test::ServerClient>(
            port, "127.0.0.1", "127.0.3." + std::to_string(pupil + 1)));
        pupils.back()->Introduce();
    }
    const auto email = [](int round, int pupil) {
        return "p" + std::to_string(round) + "-" + std::to_string(pupil) + "@school.example";
    };
    // The seed is fixed and std::mt19937 gives the same numbers everywhere, so only the measured
    // times differ from run to run.
    std::mt19937 chance(22);
    for (int round = 0; round < kKills; ++round) {
        // Every pupil writes two requests without waiting for a reply, sixteen in a round, so the
        // kill finds work at different stages. In round 0 the second request names an account that
        // does not exist.
        for (int pupil = 0; pupil < kPupils; ++pupil) {
            // A developer's server registers without a security code.
            const test::Registration registration{
                .email = email(round, pupil),
                .retryId = {static_cast<std::uint8_t>(round), static_cast<std::uint8_t>(pupil), 0,
                            0}};
            test::ServerClient& client = *pupils[pupil];
            ASSERT_TRUE(client.Send(client.CommandEnvelope(CID::UR_ADD, registration.Data())));
            // For the account of the round before, if that was kept.
            ASSERT_TRUE(client.Send(client.CommandEnvelope(
                CID::UR_TEMP_PASSWORD, ElementWriter().MyString(email(round - 1, pupil)).Close())));
        }
        // Once the first has been answered, the others are being hashed, committed and flushed,
        // for about as long again: a slower build, a slower kill.
        const auto sent = std::chrono::steady_clock::now();
        pupils.front()->Receive();
        const auto firstAnswer = std::chrono::steady_clock::now() - sent;
        // The factor lies between 0 and 1.999. If the first answer took 20 ms and the draw is
        // 1500, the kill comes 30 ms after that answer.
        std::this_thread::sleep_for(firstAnswer * static_cast<int>(chance() % 2000) / 1000);
        KillAndRestart(port);
        for (const auto& pupil : pupils) {
            pupil->Reconnect();
        }
    }
    // An orderly end, so that nothing changes the mails or the database while they are compared.
    kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished());

    // Of each kind, the mails to each address, by their passwords.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> mails;
    for (const auto& file : test::MailFiles(folder.Path())) {
        const std::string mail = test::ReadFile(file);
        const bool welcome = file.filename().string().find("-welcome-") != std::string::npos;
        // The label is 20 characters long and the password after it 10. A welcome mail gets an
        // empty string instead, so that the length of the vector still counts it.
        const std::string password =
            welcome ? "" : mail.substr(mail.find("Temporary password: ") + 20, 10);
        mails[{welcome ? "welcome" : "password", Header(mail, "To")}].push_back(password);
    }
    const auto mailsTo = [&mails](const std::string& kind, const std::string& address) {
        // The index operator creates an empty entry for a pair without mails, which adds 0 to the
        // total counted below.
        return mails[{kind, address}];
    };
    server::Database database(server::DatabaseFile(folder.Path()));
    const std::vector<server::Row> accounts =
        database.All("SELECT email, temporary_hash FROM accounts");
    std::vector<std::string> withoutTheirMail;
    std::size_t temporaryPasswords = 0;
    for (const server::Row& account : accounts) {
        const std::string address = account.Text(0);
        if (mailsTo("welcome", address).size() != 1) {
            withoutTheirMail.push_back("welcome " + address);
        }
        const std::vector<std::string> mailed = mailsTo("password", address);
        temporaryPasswords += account.IsNull(1) ? 0 : 1;
        // Each address asks for a temporary password at most once, in the round after its
        // registration. A kept hash therefore needs exactly one mail, whose password must match
        // it, and an account without a hash must have none.
        const bool mailedRight =
            account.IsNull(1)
                ? mailed.empty()
                : mailed.size() == 1 && server::MatchPassword(mailed.front(), {account.Text(1)});
        if (!mailedRight) {
            withoutTheirMail.push_back("password " + address);
        }
    }
    EXPECT_THAT(withoutTheirMail, testing::IsEmpty())
        << "of " << accounts.size() << " accounts and " << temporaryPasswords
        << " temporary passwords";
    std::size_t mailCount = 0;
    for (const auto& [kindAndAddress, passwords] : mails) {
        mailCount += passwords.size();
    }
    // The loop has looked for kept changes without their mail. The equal total covers the other
    // direction: a mail too many would belong to an account or a password that a kill undid.
    EXPECT_EQ(mailCount, accounts.size() + temporaryPasswords)
        << "no mail for a change that was not kept";
    // Of the 320 registrations sent, more than 40 must have been kept, which is more than one a
    // round on average, and more than 10 temporary passwords.
    EXPECT_GT(accounts.size(), kKills) << "enough were kept to tell";
    EXPECT_GT(temporaryPasswords, kKills / 4);
}

TEST_F(ServerProgram, SaysInOneLineWhyItCannotStart) {
    // Provides a port that is already taken, and a database file that cannot serve as a folder in
    // the last case.
    const test::LoopbackServer other;
    const QString scratch = QString::fromStdString(other.folder.Path());
    // Each reason is the beginning of the message, and the pattern allows one line only. 65536 is
    // one more than the highest port, and a host name is refused because it is not an IP address.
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

TEST_F(ServerProgram, ANewDataFolderAndOutboxAreNeverSeenOpenToOthers) {
    // What a folder made without a mode of its own would be.
    const mode_t ownMask = umask(022);
    options = {"--developer"};
    slowDisk = true;
    // What made the moment between making a folder and closing it long enough to see.
    SlowModeChanges(500ms);
    const auto outbox = folder.Path() / "outbox";
    for (int start = 0; start < 3; ++start) {
        std::filesystem::remove_all(folder.Path());
        // In octal, as `ls` shows them.
        std::map<std::filesystem::path, std::set<std::string>> seen;
        {
            // Looks at both folders about every 200 microseconds and keeps each distinct mode.
            // There is no lock around the map: it is read only after the block, whose end stops
            // and joins the jthread. The client is declared after the thread and so is destroyed
            // before it.
            const std::jthread watch([&seen, &outbox, this](const std::stop_token& stop) {
                while (!stop.stop_requested()) {
                    for (const auto& watched : {folder.Path(), outbox}) {
                        std::error_code missing;
                        const std::filesystem::file_status status =
                            std::filesystem::status(watched, missing);
                        if (!missing) {
                            std::ostringstream mode;
                            mode << std::oct << std::setw(4) << std::setfill('0')
                                 << static_cast<int>(status.permissions());
                            seen[watched].insert(mode.str());
                        }
                    }
                    std::this_thread::sleep_for(200us);
                }
            });
            test::ServerClient client(StartListening(0));
            client.Introduce();
            // Its welcome mail makes the outbox.
            ASSERT_TRUE(client.Call(CID::UR_ADD, test::Registration{}.Data()).Okay());
            ASSERT_THAT(test::MailFiles(folder.Path()), testing::SizeIs(1));
            process.kill();
            process.waitForFinished();
        }
        // A single entry means that no other mode was seen, even in the stretched moment in which
        // a folder is made and its mode set.
        EXPECT_THAT(seen[folder.Path()], ElementsAre("0700")) << start;
        EXPECT_THAT(seen[outbox], ElementsAre("0700")) << start;
    }
    umask(ownMask);
}

TEST_F(ServerProgram, SaysOnceWhileTheOutboxIsFullThatItRefusesMailAndLogsEachRefusal) {
    options = {"--developer"};
    test::ServerClient client(StartListening(0));
    const auto outbox = folder.Path() / "outbox";
    std::filesystem::create_directory(outbox);
    // With 2000 files the outbox counts as full. With 1999 there is room for one more mail, as the
    // third registration shows.
    for (int file = 0; file < 2000; ++file) {
        test::WriteFile(outbox / ("left-" + std::to_string(file)), "x");
    }
    const auto registration = [&client](int pupil) {
        client.Introduce();
        const test::Registration registration{.email = std::to_string(pupil) + "@school.example"};
        return client.Call(CID::UR_ADD, registration.Data()).returnCode;
    };
    EXPECT_EQ(registration(1), 12);
    EXPECT_EQ(registration(2), 12);
    std::filesystem::remove(outbox / "left-0");
    // Its welcome mail fills the outbox again.
    EXPECT_EQ(registration(3), 0);
    EXPECT_EQ(registration(4), 12);
    kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished());

    const std::string refusal =
        "refused a registration: the outbox " + outbox.string() + " is full";
    // Registrations 1 and 2 fall into one spell and give one line here. The success of 3 ends that
    // spell, so 4 gives the second line. The log below has all three refusals.
    EXPECT_THAT(process.readAllStandardError().toStdString(),
                MatchesRegex("(quorvex-server: " + refusal + "[^\n]*\n){2}"));
    const std::string log = test::ReadFile(folder.Path() / "server.log");
    std::size_t logged = 0;
    for (std::size_t found = log.find(refusal); found != std::string::npos;
         found = log.find(refusal, found + 1)) {
        ++logged;
    }
    EXPECT_EQ(logged, 3U);
}

TEST(ServerOnAFullDisk, SaysOnceOnItsStandardErrorThatTheDiskIsFullWhileItsCommandsFail) {
    // Made before the program's disk, its application object and any thread.
    test::SmallDisk disk(2048);
    test::ServerProcess program;
    // The later of the two data folders counts.
    program.options = {"--data-dir=" + QString::fromStdString(disk.Path())};
    const std::uint16_t port = program.StartListening(0);
    test::ServerClient client(port);
    client.Introduce();
    // Tells whether a whole game went through. After a failure the connection is renewed, so that
    // the next game does not fail merely because the server had closed the old one.
    const auto play = [&client] {
        try {
            test::GameClient(client).PlayTraining(1300);
            return true;
        } catch (const std::exception&) {
            // The server closes a connection after an error.
            client.Reconnect();
            return false;
        }
    };

    // Two spells of a full disk, each of several failed games, with room between them.
    std::vector<bool> played;
    for (int spell = 0; spell < 2; ++spell) {
        disk.Fill();
        for (int game = 0; game < 3; ++game) {
            played.push_back(play());
        }
        disk.MakeRoom();
        played.push_back(play());
    }
    // The first game after MakeRoom succeeds without a restart. The six failures in two spells
    // give only two lines below, and the exit code is 0, unlike after a failed flush.
    EXPECT_THAT(played, ElementsAre(false, false, false, true, false, false, false, true));

    kill(static_cast<pid_t>(program.process.processId()), SIGTERM);
    ASSERT_TRUE(program.process.waitForFinished());
    EXPECT_EQ(program.process.exitCode(), 0);
    EXPECT_THAT(program.process.readAllStandardError().toStdString(),
                MatchesRegex("(quorvex-server: [^\n]*disk is full[^\n]*\n){2}"));
}

TEST(ServerOnAFullDisk, SaysOnceEachTimeTheDiskFillsUnderLoadAndLosesNothingThatItAcknowledged) {
    // Made before the program's disk, its application object and any thread. Large enough for
    // the database and its log, which under this load may hold 32 MB before it is emptied, so
    // that the disk fills only when the test fills it.
    test::SmallDisk disk(64 << 10);
    test::ServerProcess program;
    program.options = {"--data-dir=" + QString::fromStdString(disk.Path())};
    const std::uint16_t port = program.StartListening(0);
    // QProcess waits for output on its current read channel only, and here that has to be standard
    // error.
    program.process.setReadChannel(QProcess::StandardError);
    const auto newlySaid = [&program] {
        // Goes on until 200 ms pass without new output, so that lines still on their way are taken
        // along.
        while (program.process.waitForReadyRead(200)) {
        }
        return program.process.readAllStandardError().toStdString();
    };

    test::TrainingCrowd crowd(port, 16);
    std::vector<std::string> said;
    for (int spell = 0; spell < 3; ++spell) {
        std::this_thread::sleep_for(2s);
        const int failedBefore = crowd.Failed();
        disk.Fill();
        std::this_thread::sleep_for(6s);
        disk.MakeRoom();
        EXPECT_GT(crowd.Failed(), failedBefore) << "the crowd met the full disk in spell " << spell;
        // What the spell's last failures say.
        std::this_thread::sleep_for(1s);
        said.push_back(newlySaid());
    }
    // What is read after this pause belongs to a time with room on the disk, so it has to be
    // empty.
    std::this_thread::sleep_for(2s);
    crowd.Stop();
    said.push_back(newlySaid());
    // If nothing had been acknowledged, a loss of nothing would show nothing.
    ASSERT_GT(crowd.Acknowledged(), 0);

    const auto lineCount = [](const std::string& lines) {
        return static_cast<int>(std::ranges::count(lines, '\n'));
    };
    for (std::size_t spell = 0; spell < 3; ++spell) {
        const std::string& lines = said.at(spell);
        testing::Test::RecordProperty("Spell" + std::to_string(spell + 1) + "Lines",
                                      lineCount(lines));
        // The disk stays full for six seconds while the crowd plays on, yet one or two lines are
        // all that a spell may give.
        EXPECT_THAT(lineCount(lines), testing::AllOf(testing::Ge(1), testing::Le(2)))
            << "in spell " << spell;
        EXPECT_THAT(lines, MatchesRegex("(quorvex-server: [^\n]*disk is full[^\n]*\n)*"));
    }
    EXPECT_EQ(said.back(), "") << "once the disk had room again";
    // The restart needs the line that names the port, and the program writes that to standard
    // output.
    program.process.setReadChannel(QProcess::StandardOutput);
    program.KillAndRestart(port);
    const int lost = crowd.Lost();
    testing::Test::RecordProperty("Acknowledged", crowd.Acknowledged());
    testing::Test::RecordProperty("Failed", crowd.Failed());
    testing::Test::RecordProperty("Lost", lost);
    EXPECT_EQ(lost, 0) << "of " << crowd.Acknowledged() << " acknowledged";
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
    // The first 4096 bytes, with SQLite's header, stay as they were, so the file still begins like
    // a database. Beyond them every 97th byte is changed; XOR with a value other than 0 cannot
    // leave a byte as it was.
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
        // The file must be the same byte for byte, so a refused start may neither repair nor
        // replace it.
        EXPECT_EQ(test::ReadFile(database), damaged);
    }
}

TEST_F(ServerProgram, OneAddressThatOpensManyConnectionsClosesOnlyItsOwn) {
    const std::uint16_t port = StartListening(0);
    // This player comes from a second loopback address and connects first, so it has been idle
    // longest once the flood is in. A rule that looked at idle time alone would close it before
    // the others.
    test::ServerClient player(port, "127.0.0.1", "127.0.0.2");
    player.Introduce();
    const Bytes verify =
        WriteRequestEnvelope(G::BC_REQUEST_VERIFY, ElementWriter().MyString("QxHail1").Close());
    std::vector<std::unique_ptr<test::ServerClient>> flood;
    for (int connection = 0; connection < 950; ++connection) {
        flood.push_back(std::make_unique<test::ServerClient>(port));
    }
    // The answer on the last connection shows that the server has got through the flood. Only then
    // is the idle player tried.
    ASSERT_TRUE(flood.back()->Send(verify));
    EXPECT_EQ(flood.back()->Receive().status, G::BC_RESPONSE_OKAY);
    EXPECT_TRUE(player.Call(CID::UT_INTERNET_TEST).Okay()) << "the idle player was left alone";
}

TEST_F(ServerProgram, IdleConnectionsHeldFromOneAddressMakeRoomForAClassBehindAnother) {
    const std::uint16_t port = StartListening(0);
    std::vector<std::unique_ptr<test::ServerClient>> flood;
    // Here the flood comes from a separate address, while the twenty players share the default
    // one, as a class behind one router does.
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
    // All the players are introduced before the first is called, so one that was closed in favour
    // of a later one is noticed. A closed connection lowers the count and does not end the test.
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
    // Takes what follows the last colon, without the line break. With port 4567 the line has 26
    // characters and the colon is at index 20, so 26 - 20 - 2 = 4 are taken.
    const std::string port =
        first.substr(first.rfind(':') + 1, first.size() - first.rfind(':') - 2);
    // The lines after the first may arrive in a later read, so this waits until one is complete.
    while (!process.canReadLine()) {
        ASSERT_TRUE(process.waitForReadyRead());
    }
    int named = 0;
    while (process.canReadLine()) {
        const std::string line = process.readLine().toStdString();
        // This line is accepted but names no address, so on a machine without a network the count
        // at the end stays 0 and the test fails.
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
        // Each named address is also tried with a real connection, so a well-formed one that
        // cannot be reached fails too.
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
