#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "protocol/command_ids.h"
#include "protocol/envelope.h"
#include "server/accounts/outbox.h"
#include "server/accounts/player_store.h"
#include "server/command/context.h"
#include "server/serve/core.h"
#include "server/serve/key_store.h"
#include "support/account_requests.h"
#include "support/command_reply.h"
#include "support/fragile_disk.h"
#include "support/scratch_folder.h"

namespace quorvex::server {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// What a connection was sent.
struct Reply {
    int status = 0;
    /// The player's count, if the status is okay.
    int count = 0;
    bool closed = false;

    bool operator==(const Reply&) const = default;
};

const Reply kError{.status = G::BC_RESPONSE_ERROR, .closed = true};

Reply Okay(int count) {
    return {.status = G::BC_RESPONSE_OKAY, .count = count};
}

/// The server on a disk that fails when told to, with a feature of its own that counts. The waits
/// for the disk are held until the test lets them run.
class DurableCore : public testing::Test {
protected:
    enum Command { kCount = 9000, kCountLots, kCountMailed };

    DurableCore() { Start(); }

    /// With `inTurns`, the work that the server leaves for later waits in `later` until the test
    /// ends the event loop's turn.
    void Start(bool inTurns = false) {
        Core::Later leave;
        if (inTurns) {
            leave = [this](std::function<void()> work) {
                ++turnEndsAsked;
                later.push_back(std::move(work));
            };
        }
        core.emplace(
            Settings{.dataFolder = folder.Path()}, RunAtOnce,
            [this](auto work, auto then) {
                if (flushEndsLost) {
                    work();
                } else {
                    heldFlushes.emplace_back([work, then] { RunAtOnce(work, then); });
                }
            },
            std::move(leave));
        core->OnHalt([this](const std::string& failure) { halts.push_back(failure); });
        Context& context = core->Features();
        context.Data().Migrate("counts", {"CREATE TABLE counts (player INTEGER, bulk BLOB)"});
        // Small enough that a big change spills to the log before it commits.
        context.Data().Run("PRAGMA cache_size = 20");
        const auto count = [this](Request& request, int bulk) {
            Data().Run("INSERT INTO counts VALUES (?, randomblob(?))", {request.player, bulk});
            request.reply.U8(CountOf(request.player));
            return RC::OKAY;
        };
        context.Add(kCount, Access::Player,
                    [count](Request& request) { return count(request, 1); });
        context.Add(kCountLots, Access::Player,
                    [count](Request& request) { return count(request, 1 << 20); });
        context.Add(kCountMailed, Access::Player, [count, &context](Request& request) {
            context.Use<Outbox>().Post(
                {.kind = "count", .from = "a", .to = "b", .subject = "Counted", .body = "c"});
            return count(request, 1);
        });
        tables = context.Use<KeyStore>().Issue();
    }

    Database& Data() { return core->Features().Data(); }

    std::int64_t CountOf(PlayerId player) {
        return Data().Number("SELECT COUNT(*) FROM counts WHERE player = ?", {player});
    }

    Player NewPlayer() {
        Player player;
        Data().Transact([&] { player = core->Features().Use<PlayerStore>().Add(); });
        return player;
    }

    /// The reply lands in `replies[connection]`, and `answered` hears of it.
    void Send(const Player& player, int commandId, std::uint64_t connection,
              const Bytes& data = {3, 3, 0}) {
        const Bytes request = WriteRequestEnvelope(
            G::BC_REQUEST_SERVER,
            WriteCommandBody({.commandId = commandId, .userId = player.userId, .data = data}),
            &tables);
        core->Serve(request, {.connection = connection, .address = "192.0.2.1"},
                    [this, commandId, connection](const Response& response) {
                        const ReplyEnvelope envelope = ReadReplyEnvelope(response.reply).reply;
                        Reply reply{.status = envelope.status, .closed = response.close};
                        if (envelope.status == G::BC_RESPONSE_OKAY) {
                            const ReplyBody body =
                                ReadReplyBody(Scramble(envelope.body, tables.privateTable)).value();
                            test::CommandReply command(commandId, envelope.status, body);
                            reply.count =
                                commandId >= kCount ? command.data.U8() : command.returnCode;
                        }
                        replies[connection] = reply;
                        if (answered) {
                            answered(connection, reply);
                        }
                    });
    }

    /// Lets the oldest wait for the disk run and end.
    void FinishFlush() {
        ASSERT_THAT(heldFlushes, testing::Not(IsEmpty()));
        const std::function<void()> flush = heldFlushes.front();
        heldFlushes.erase(heldFlushes.begin());
        flush();
    }

    /// Runs what was left for the end of the turn.
    void EndTurn() {
        for (const auto& work : std::exchange(later, {})) {
            work();
        }
    }

    test::FragileDisk disk;
    test::ScratchFolder folder;
    std::vector<std::function<void()>> heldFlushes;
    std::vector<std::function<void()>> later;
    int turnEndsAsked = 0;
    std::vector<std::string> halts;
    /// Whether the waits for the disk run at once, and the event loop never comes round to hear
    /// how they ended, as when it has stopped.
    bool flushEndsLost = false;
    std::optional<Core> core;
    ScramblingTables tables;
    std::map<std::uint64_t, Reply> replies;
    std::function<void(std::uint64_t connection, const Reply&)> answered;
};

TEST_F(DurableCore, EveryAcknowledgedCommandSurvivesAPowerCutAtTheMomentOfItsReply) {
    const std::vector<Player> players{NewPlayer(), NewPlayer(), NewPlayer()};
    // At each reply the power goes, and what is left must hold what the reply reports.
    std::vector<std::unique_ptr<test::ScratchFolder>> afterCuts;
    std::vector<std::pair<std::size_t, int>> reported;
    answered = [&](std::uint64_t connection, const Reply& reply) {
        ASSERT_EQ(reply.status, G::BC_RESPONSE_OKAY);
        afterCuts.push_back(std::make_unique<test::ScratchFolder>());
        disk.CutPower(folder.Path(), afterCuts.back()->Path());
        reported.emplace_back(connection, reply.count);
    };
    for (int round = 0; round < 4; ++round) {
        // On one connection each, so that none is taken for a resend.
        for (std::uint64_t connection = 0; connection < players.size(); ++connection) {
            Send(players[connection], kCount, connection);
        }
        // The commands that came while the disk was busy go to it together.
        FinishFlush();
    }
    while (!heldFlushes.empty()) {
        FinishFlush();
    }
    ASSERT_THAT(reported, SizeIs(12));

    for (std::size_t cut = 0; cut < afterCuts.size(); ++cut) {
        Database rebooted(DatabaseFile(afterCuts[cut]->Path()));
        const auto& [player, count] = reported[cut];
        EXPECT_GE(
            rebooted.Number("SELECT COUNT(*) FROM counts WHERE player = ?", {players[player].id}),
            count)
            << "after the power cut at reply " << cut;
    }
}

TEST_F(DurableCore, TheCommandsOfOneTurnShareACommitAndEachReplyStillWaitsForTheDisk) {
    core.reset();
    Start(true);
    std::vector<Player> players;
    for (int number = 0; number < 20; ++number) {
        players.push_back(NewPlayer());
    }
    // Even with the disk idle, none of them is committed before the turn ends.
    Database other(DatabaseFile(folder.Path()));
    const auto committed = [&other] { return other.Number("SELECT COUNT(*) FROM counts"); };
    for (std::uint64_t connection = 0; connection < 3; ++connection) {
        Send(players[connection], kCount, connection);
    }
    EXPECT_THAT(heldFlushes, IsEmpty());
    EXPECT_EQ(committed(), 0);
    EndTurn();
    EXPECT_EQ(committed(), 3);
    ASSERT_THAT(heldFlushes, SizeIs(1));
    EXPECT_THAT(replies, IsEmpty());
    FinishFlush();
    EXPECT_THAT(replies, ElementsAre(std::pair(0U, Okay(1)), std::pair(1U, Okay(1)),
                                     std::pair(2U, Okay(1))));

    // A crowd's turn commits in groups, so that the first of them need not wait for all.
    for (std::uint64_t connection = 3; connection < players.size(); ++connection) {
        Send(players[connection], kCount, connection);
    }
    ASSERT_THAT(heldFlushes, SizeIs(1));
    FinishFlush();
    EXPECT_THAT(replies, SizeIs(3 + 16));
    EndTurn();
    while (!heldFlushes.empty()) {
        FinishFlush();
    }
    EXPECT_THAT(replies, SizeIs(20));
    EXPECT_THAT(later, IsEmpty());
}

TEST_F(DurableCore, AFailedFlushIsNeverTriedAgainNorFollowedByAnyOkay) {
    const Player first = NewPlayer();
    const Player second = NewPlayer();
    Send(first, kCount, 1);
    Send(second, kCount, 2);
    disk.FailNextSync();
    const int syncs = disk.Syncs();
    FinishFlush();
    EXPECT_EQ(replies[1], kError);
    EXPECT_EQ(replies[2], kError);
    ASSERT_THAT(halts, ElementsAre(HasSubstr("cannot flush the database's log")));
    EXPECT_THAT(test::ReadFile(folder.Path() / "server.log"),
                HasSubstr("error server: cannot flush the database's log"));

    // Not even what was already waiting, nor a resend of it.
    Send(second, kCount, 3);
    Send(NewPlayer(), kCount, 4);
    EXPECT_EQ(replies[3], kError);
    EXPECT_EQ(replies[4], kError);
    EXPECT_THAT(heldFlushes, IsEmpty());
    EXPECT_THAT(halts, SizeIs(1));
    core.reset();
    EXPECT_EQ(disk.Syncs(), syncs) << "a second flush could succeed without what the first lost";

    // The next start recovers from the log, which never held the second's group.
    Start();
    EXPECT_EQ(CountOf(second.id), 0);
    Send(second, kCount, 5);
    FinishFlush();
    EXPECT_EQ(replies[5], Okay(1));
}

TEST_F(DurableCore, ATurnAsksOnceForItsEndAndItsEndAsksForNoOther) {
    core.reset();
    Start(true);
    const std::vector<Player> players{NewPlayer(), NewPlayer()};
    const Bytes request = WriteRequestEnvelope(
        G::BC_REQUEST_SERVER,
        WriteCommandBody({.commandId = kCount, .userId = players[0].userId, .data = {3, 3, 0}}),
        &tables);
    EXPECT_EQ(core->Serve(ByteView(request).first(9), {}, [](const Response&) {}), 0U);
    EXPECT_EQ(turnEndsAsked, 0) << "half a request is nothing to end a turn for";

    Send(players[0], kCount, 1);
    Send(players[1], kCount, 2);
    EXPECT_EQ(turnEndsAsked, 1);
    EndTurn();
    EXPECT_EQ(turnEndsAsked, 1) << "the end of the turn asked for another";
    FinishFlush();
    EXPECT_THAT(replies, ElementsAre(std::pair(1U, Okay(1)), std::pair(2U, Okay(1))));
    EXPECT_EQ(turnEndsAsked, 1);
}

TEST_F(DurableCore, AStopFlushesWithoutWaitingForTheTurnAndEndsOnceTheDiskHasAnswered) {
    for (const bool failing : {false, true}) {
        // With a reply that waits for the disk, and with only changes that no reply waits for.
        for (const bool replyWaits : {true, false}) {
            SCOPED_TRACE(testing::Message() << "failing " << failing << ", reply " << replyWaits);
            core.reset();
            Start(true);
            replies.clear();
            halts.clear();
            int stops = 0;
            const Player player = NewPlayer();
            if (replyWaits) {
                Send(player, kCount, 1);
            }
            core->Stop([&stops] { ++stops; });
            ASSERT_THAT(heldFlushes, SizeIs(1)) << "the end of the turn may never come";
            EXPECT_EQ(stops, 0) << "what it has to keep still waits for the disk";
            if (failing) {
                disk.FailNextSync();
            }
            FinishFlush();
            if (replyWaits) {
                EXPECT_EQ(replies[1], failing ? kError : Okay(1));
            }
            EXPECT_THAT(halts, SizeIs(failing ? 1 : 0));
            EXPECT_EQ(stops, 1);
            if (failing) {
                const int syncs = disk.Syncs();
                core.reset();
                EXPECT_EQ(disk.Syncs(), syncs) << "a failed flush is never followed by a sync";
            }
        }
    }
}

TEST_F(DurableCore, AFailedFlushWhoseEndWasNeverHeardIsLoggedAndNeverFollowedByASync) {
    core.reset();
    flushEndsLost = true;
    Start();
    const Player player = NewPlayer();
    disk.FailNextSync();
    Send(player, kCount, 1);
    const int syncs = disk.Syncs();
    core.reset();
    EXPECT_EQ(disk.Syncs(), syncs) << "a second flush could succeed without what the first lost";
    EXPECT_THAT(test::ReadFile(folder.Path() / "server.log"),
                HasSubstr("error server: cannot flush the database's log"));
}

TEST_F(DurableCore, AFailedFlushStopsTheCopyingOfTheLogToo) {
    // A log long enough to be copied, and emptied once the commits pause.
    for (std::uint64_t connection = 1; connection <= 5; ++connection) {
        Send(NewPlayer(), kCountLots, connection);
    }
    const int syncsBefore = disk.Syncs();
    FinishFlush();
    FinishFlush();
    ASSERT_EQ(replies[5], Okay(1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (disk.Syncs() < syncsBefore + 4 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(disk.Syncs(), syncsBefore + 4) << "two flushes, and the copy's two syncs";

    Send(NewPlayer(), kCount, 6);
    disk.FailNextSync();
    FinishFlush();
    ASSERT_THAT(halts, SizeIs(1));
    const int syncs = disk.Syncs();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(disk.Syncs(), syncs) << "the log was copied after the failed flush";
}

/// Whether the disk fills up as the group commits, or while one of its commands spills its cache.
class DurableCoreOnAFullDisk : public DurableCore, public testing::WithParamInterface<bool> {};

TEST_P(DurableCoreOnAFullDisk, AGroupThatCannotCommitIsReportedAsUndoneAndItsResendsRunAgain) {
    const bool fullAtSpill = GetParam();
    const Player first = NewPlayer();
    const Player second = NewPlayer();
    const Player third = NewPlayer();
    Send(first, kCount, 1);
    // While the first waits for the disk, these form a group.
    Send(second, kCount, 2);
    disk.Fill();
    if (fullAtSpill) {
        Send(third, kCountLots, 3);
        disk.MakeRoom();
        Send(third, kCount, 4);
    }
    FinishFlush();
    disk.MakeRoom();
    EXPECT_EQ(replies[1], Okay(1));
    EXPECT_EQ(replies[2], kError);
    if (fullAtSpill) {
        EXPECT_EQ(replies[3], kError);
        EXPECT_EQ(replies[4], kError) << "it came after its group's transaction was abandoned";
    }
    EXPECT_EQ(CountOf(second.id), 0);
    EXPECT_EQ(CountOf(third.id), 0);

    // The resend is a new command, and so is the next one.
    Send(second, kCount, 5);
    while (!heldFlushes.empty()) {
        FinishFlush();
    }
    EXPECT_EQ(replies[5], Okay(1));
    EXPECT_EQ(CountOf(second.id), 1);
    // The first's answer stands, for its resend too.
    Send(first, kCount, 6);
    EXPECT_EQ(replies[6], Okay(1));
    EXPECT_EQ(CountOf(first.id), 1);
    EXPECT_THAT(halts, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AtCommitOrAtSpill, DurableCoreOnAFullDisk, testing::Bool());

TEST_F(DurableCore, MailIsWrittenOnceItsCommandIsOnTheDiskAndNeverIfItIsUndone) {
    const Player writer = NewPlayer();
    const Bytes message = ElementWriter().MyString("a").MyString("b").MyString_Large("c").Close();
    Send(NewPlayer(), kCount, 1);
    Send(writer, CID::SUPPORT_CREATE, 2, message);
    Send(NewPlayer(), kCount, 6);
    disk.Fill();
    FinishFlush();
    disk.MakeRoom();
    EXPECT_EQ(replies[2], kError);
    EXPECT_THAT(test::MailFiles(folder.Path()), IsEmpty()) << "its command was undone";

    // Its resend, in a group with a change that must reach the disk first.
    Send(NewPlayer(), kCount, 3);
    Send(writer, CID::SUPPORT_CREATE, 4, message);
    Send(NewPlayer(), kCount, 5);
    FinishFlush();
    EXPECT_THAT(test::MailFiles(folder.Path()), IsEmpty()) << "not yet on the disk";
    EXPECT_FALSE(replies.contains(4));
    FinishFlush();
    EXPECT_EQ(replies[4], Okay(RC::OKAY));
    const auto mail = test::MailFiles(folder.Path());
    ASSERT_THAT(mail, SizeIs(1));
    EXPECT_THAT(mail[0].filename().string(), testing::MatchesRegex("[0-9-]+-support-1\\.eml"));
    EXPECT_THAT(test::ReadFile(mail[0]), HasSubstr("\nSubject: Support: a\n"));

    // What a write that a crash cut short left is cleared at the next start, once it is old; what
    // the server did not name is left alone, however old.
    const auto outbox = folder.Path() / "outbox";
    const std::string crashed = ".20260102-030405-welcome-1.eml.12345";
    const std::string writing = ".20260102-030405-welcome-2.eml.67890";
    const std::string others[] = {".profile", ".crashed.eml", ".20260102-030405-welcome-1.eml"};
    for (const std::string& name : {crashed, writing, others[0], others[1], others[2]}) {
        test::WriteFile(outbox / name, "x");
        if (name != writing) {
            std::filesystem::last_write_time(
                outbox / name,
                std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }
    while (!heldFlushes.empty()) {
        FinishFlush();
    }
    core.reset();
    Start();
    EXPECT_FALSE(std::filesystem::exists(outbox / crashed));
    EXPECT_TRUE(std::filesystem::exists(outbox / writing));
    for (const std::string& name : others) {
        EXPECT_TRUE(std::filesystem::exists(outbox / name)) << name;
    }
    EXPECT_THAT(test::MailFiles(folder.Path()), SizeIs(1)) << "and nothing is sent twice";
}

TEST_F(DurableCore, AMailOutlivesAFailedFlushAndTheNextStartWritesItOnceItsChangeIsOnTheDisk) {
    const Player counter = NewPlayer();
    Send(counter, kCountMailed, 1);
    disk.FailNextSync();
    FinishFlush();
    EXPECT_EQ(replies[1], kError);
    ASSERT_THAT(halts, SizeIs(1));
    core.reset();
    EXPECT_THAT(test::MailFiles(folder.Path()), IsEmpty());

    // The start recovers the change, and then writes its mail.
    Start();
    const auto mail = test::MailFiles(folder.Path());
    ASSERT_THAT(mail, SizeIs(1));
    EXPECT_THAT(mail[0].filename().string(), testing::MatchesRegex("[0-9-]+-count-1\\.eml"));
    EXPECT_THAT(test::ReadFile(mail[0]), HasSubstr("\nSubject: Counted\n"));
    // So that a power cut now leaves no mail of a change that the disk does not hold.
    const test::ScratchFolder afterCut;
    disk.CutPower(folder.Path(), afterCut.Path());
    {
        Database rebooted(DatabaseFile(afterCut.Path()));
        EXPECT_EQ(rebooted.Number("SELECT COUNT(*) FROM counts WHERE player = ?", {counter.id}), 1);
        EXPECT_EQ(rebooted.Number("SELECT COUNT(*) FROM mails"), 1) << "not yet forgotten";
    }

    // After that power cut, the next start writes the mail again, into the same file.
    core.reset();
    for (const char* file : {"server.db", "server.db-wal", "server.db-shm"}) {
        std::filesystem::remove(folder.Path() / file);
        if (std::filesystem::exists(afterCut.Path() / file)) {
            std::filesystem::copy_file(afterCut.Path() / file, folder.Path() / file);
        }
    }
    Start();
    EXPECT_THAT(test::MailFiles(folder.Path()), SizeIs(1)) << "written twice, and there once";
    EXPECT_EQ(Data().Number("SELECT COUNT(*) FROM mails"), 0);
}

TEST_F(DurableCore, AMailThatCannotBeWrittenWaitsInTheOutboxsRoomAndGoesWithTheNext) {
    const Player counter = NewPlayer();
    const auto outbox = folder.Path() / "outbox";
    std::filesystem::create_directory(outbox);
    Send(counter, kCountMailed, 1);
    // Once the change is on the disk, the mail finds its folder gone.
    std::filesystem::remove(outbox);
    test::WriteFile(outbox, "in the way");
    FinishFlush();
    EXPECT_EQ(replies[1], Okay(1)) << "the change is kept, and its mail with it";
    EXPECT_THAT(test::ReadFile(folder.Path() / "server.log"),
                HasSubstr("error server: cannot send the mail "));
    std::filesystem::remove(outbox);

    // It takes the outbox's last place while it waits.
    std::filesystem::create_directory(outbox);
    for (int file = 1; file < kMostMails; ++file) {
        test::WriteFile(outbox / ("left-" + std::to_string(file)), "x");
    }
    const Bytes message = ElementWriter().MyString("a").MyString("b").MyString_Large("c").Close();
    Send(counter, CID::SUPPORT_CREATE, 2, message);
    EXPECT_EQ(replies[2], Okay(RC::REQUEST_LIMIT));
    std::filesystem::remove(outbox / "left-1");
    Send(counter, CID::SUPPORT_CREATE, 3, message);
    while (!heldFlushes.empty()) {
        FinishFlush();
    }
    EXPECT_EQ(replies[3], Okay(RC::OKAY));
    const auto kinds = [this] {
        std::vector<std::string> found;
        for (const auto& file : test::MailFiles(folder.Path())) {
            const std::string name = file.filename().string();
            if (name.ends_with(".eml")) {
                found.push_back(name.substr(16, name.rfind('-') - 16));
            }
        }
        return found;
    };
    EXPECT_THAT(kinds(), ElementsAre("count", "support"));

    core.reset();
    Start();
    EXPECT_THAT(kinds(), ElementsAre("count", "support")) << "written once";
}

}  // namespace
}  // namespace quorvex::server
