/*
 * Checks how the store groups, undoes and flushes work and how it bounds its write-ahead log. Work
 * runs in Transact, alone or between BeginGroup and EndGroup; what it commits stays unflushed
 * until a flush has synced the log. Some tests look through a second connection to the same file,
 * others count or fail the syncs of a fragile disk or fill it up, and the last floods a whole
 * server program while a thread watches its log.
 */
#include "server/store/database.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "protocol/command_ids.h"
#include "protocol/element_writer.h"
#include "server/accounts/terminal_commands.h"
#include "support/fragile_disk.h"
#include "support/scratch_folder.h"
#include "support/server_client.h"
#include "support/server_process.h"

namespace quorvex::test {
namespace {

using server::Database;
using server::Row;
using testing::ElementsAre;

/// One file, seen by the server's connection and by a second process's.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() { data.Run("CREATE TABLE notes (text TEXT NOT NULL)"); }

    std::int64_t NotesSeenByOther() { return other.Number("SELECT COUNT(*) FROM notes"); }

    // Declared first, so that the folder outlives both connections to the file in it.
    ScratchFolder folder;
    Database data{folder.Path() / "server.db"};
    Database other{folder.Path() / "server.db"};
};

TEST_F(DatabaseTest, AGroupCommitsItsWorkTogetherAndEachWorkWholeOrNotAtAll) {
    // Flushes the fixture's table, so that HasUnflushed below speaks of the group alone.
    data.Flush();
    data.BeginGroup();
    EXPECT_TRUE(data.Transact([&] { data.Run("INSERT INTO notes VALUES ('kept')"); }));
    EXPECT_THROW(data.Transact([&] {
        data.Run("INSERT INTO notes VALUES ('undone')");
        throw std::runtime_error("the work fails half way");
    }),
                 std::runtime_error);
    EXPECT_TRUE(data.Transact([&] { data.Run("INSERT INTO notes VALUES ('also kept')"); }));
    // Two works have succeeded, but the other connection sees nothing until EndGroup commits them
    // together.
    EXPECT_EQ(NotesSeenByOther(), 0);
    EXPECT_TRUE(data.HasUnflushed());

    data.EndGroup();
    EXPECT_EQ(NotesSeenByOther(), 2);
    EXPECT_EQ(data.Number("SELECT COUNT(*) FROM notes WHERE text = 'undone'"), 0);
    // Outside a group each work commits at once again.
    data.Transact([&] { data.Run("INSERT INTO notes VALUES ('alone')"); });
    EXPECT_EQ(NotesSeenByOther(), 3);
}

TEST_F(DatabaseTest, OnlyTheWorkThatIsUndoneHearsOfIt) {
    std::vector<std::string> undone;
    const auto work = [&](std::string name, bool fails) {
        return [this, &undone, name, fails] {
            data.OnUndo([&undone, name] { undone.push_back(name); });
            data.Run("INSERT INTO notes VALUES (?)", {name});
            if (fails) {
                throw std::runtime_error("the work fails half way");
            }
        };
    };
    data.Transact(work("alone", false));
    EXPECT_THROW(data.Transact(work("alone, failed", true)), std::runtime_error);
    data.BeginGroup();
    data.Transact(work("grouped", false));
    EXPECT_THROW(data.Transact(work("grouped, failed", true)), std::runtime_error);
    data.EndGroup();
    // A work that fails inside a group is reported, while its neighbour in the same group commits
    // unheard.
    EXPECT_THAT(undone, ::testing::ElementsAre("alone, failed", "grouped, failed"));
}

TEST_F(DatabaseTest, AFlushCoversWhatWasCommittedWhenItWasPrepared) {
    data.Flush();
    EXPECT_FALSE(data.HasUnflushed());
    // A negative log means that there is nothing to wait for.
    EXPECT_LT(data.PrepareFlush().log, 0);

    data.Transact([&] { data.Run("INSERT INTO notes VALUES ('first')"); });
    const Database::PendingFlush flush = data.PrepareFlush();
    EXPECT_GE(flush.log, 0);
    data.Transact([&] { data.Run("INSERT INTO notes VALUES ('second')"); });
    // Wait has to come first, as Flushed tells the database that the prepared work is on the disk.
    flush.Wait();
    data.Flushed(flush);
    // The second came after the flush was prepared.
    EXPECT_TRUE(data.HasUnflushed());
    data.Flush();
    EXPECT_FALSE(data.HasUnflushed());

    // With synchronous off, SQLite does not sync, so even a fresh commit leaves no flush to wait
    // for.
    data.Run("PRAGMA synchronous = OFF");
    data.Transact([&] { data.Run("INSERT INTO notes VALUES ('third')"); });
    EXPECT_LT(data.PrepareFlush().log, 0);
}

TEST(DatabaseOnAFragileDisk, ALongLogIsCopiedIntoTheFileByAFlushAndNeverByACommit) {
    test::FragileDisk disk;
    const ScratchFolder folder;
    Database data(folder.Path() / "server.db");
    data.Run("CREATE TABLE notes (text TEXT NOT NULL, bulk BLOB)");
    data.Flush();
    const int syncsBefore = disk.Syncs();
    // Far more than a log's worth of pages, in commits that nobody waits for.
    for (int note = 0; note < 200; ++note) {
        // 200 notes of 40'000 bytes make 8 MB, more than the 7 MiB (7'340'032 bytes) that the
        // checks below ask for.
        data.Transact([&] { data.Run("INSERT INTO notes VALUES ('bulk', randomblob(40000))"); });
    }
    EXPECT_EQ(disk.Syncs(), syncsBefore) << "a commit waited for the disk";
    const auto logSize = [&folder] {
        return std::filesystem::file_size(folder.Path() / "server.db-wal");
    };
    EXPECT_GT(logSize(), 7U << 20);

    // The log, and then, on a thread of its own, the file that it is copied into.
    const auto fileSize = [&folder] {
        return std::filesystem::file_size(folder.Path() / "server.db");
    };
    // The file is still small, so the commits have left their pages in the log.
    EXPECT_LT(fileSize(), 1U << 20);
    data.Flush();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The copying may go on after Flush returns, so the test polls for both signs, two more syncs
    // and a grown file, for 10 s at most.
    while ((disk.Syncs() < syncsBefore + 2 || fileSize() < 7U << 20) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(disk.Syncs(), syncsBefore + 2);
    EXPECT_GE(fileSize(), 7U << 20);
    // One more commit shows that the database can still be written after the copy: 200 + 1 notes.
    data.Transact([&] { data.Run("INSERT INTO notes VALUES ('after', randomblob(40000))"); });
    EXPECT_EQ(data.Number("SELECT COUNT(*) FROM notes"), 201);
}

TEST(DatabaseOnAFragileDisk, ALogThatHoldsTooMuchIsEmptiedBeforeTheNextTransaction) {
    // And once emptying it has met a failed sync, the next wait fails without syncing again.
    for (const bool syncFails : {false, true}) {
        test::FragileDisk disk;
        const ScratchFolder folder;
        Database data(folder.Path() / "server.db");
        data.Run("CREATE TABLE notes (text TEXT NOT NULL, bulk BLOB)");
        const auto logSize = [&folder] {
            return std::filesystem::file_size(folder.Path() / "server.db-wal");
        };
        const int syncsBefore = disk.Syncs();
        if (syncFails) {
            // Armed after the table is made, so that the failure meets the emptying of the log.
            disk.FailNextSync();
        }
        // 40 MB, with no flush to copy any of it.
        std::uintmax_t largest = 0;
        // That is about 38 MiB, more than the 33 MiB allowed below, so the log must be emptied on
        // the way.
        for (int note = 0; note < 1000; ++note) {
            data.Transact(
                [&] { data.Run("INSERT INTO notes VALUES ('bulk', randomblob(40000))"); });
            largest = std::max(largest, logSize());
        }
        if (syncFails) {
            // The failure is remembered: the wait throws although the count of syncs has not
            // moved.
            EXPECT_THROW(data.PrepareFlush().Wait(), std::runtime_error);
            EXPECT_EQ(disk.Syncs(), syncsBefore) << "a sync after the failed one";
        } else {
            EXPECT_LE(largest, 33U << 20) << "half the bound, and a note more";
            EXPECT_GE(disk.Syncs(), syncsBefore + 2) << "the log and the file it was copied into";
            data.Flush();
            Database reopened(folder.Path() / "server.db");
            EXPECT_EQ(reopened.Number("SELECT COUNT(*) FROM notes"), 1000);
        }
    }
}

TEST(DatabaseOnAFullDisk, AGroupThatFailsUndoesAllOfItsWorkAndTellsIt) {
    // The disk fills up while a work spills its cache, which makes SQLite abandon the group's
    // transaction, or as the group commits.
    for (const bool atSpill : {true, false}) {
        test::FragileDisk disk;
        const ScratchFolder folder;
        Database data(folder.Path() / "server.db");
        data.Run("CREATE TABLE notes (text TEXT NOT NULL, bulk BLOB)");
        // With room for 20 pages, a work of 1 MiB cannot stay in memory and spills into the log
        // before it commits.
        data.Run("PRAGMA cache_size = 20");
        std::vector<std::string> undone;
        std::vector<std::string> durable;
        const auto note = [&](std::string name, int bulk) {
            return [&data, &undone, &durable, name, bulk] {
                data.OnUndo([&undone, name] { undone.push_back(name); });
                data.OnDurable([&durable, name] { durable.push_back(name); });
                data.Run("INSERT INTO notes VALUES (?, randomblob(?))", {name, bulk});
            };
        };
        data.Transact(note("before", 1));
        data.BeginGroup();
        data.Transact(note("grouped", 1));
        disk.Fill();
        if (atSpill) {
            EXPECT_THROW(data.Transact(note("spilled", 1 << 20)), std::exception);
            disk.MakeRoom();
            EXPECT_THROW(data.Transact(note("refused", 1)), std::runtime_error)
                << "it would commit on its own";
        }
        // Fails in both cases: the transaction is already gone after the spill, or the commit
        // itself finds the disk full.
        EXPECT_THROW(data.EndGroup(), std::exception);
        disk.MakeRoom();
        data.Transact(note("after", 1));
        data.Flush();

        std::vector<std::string> kept;
        for (const Row& row : data.All("SELECT text FROM notes")) {
            kept.push_back(row.Text(0));
        }
        EXPECT_THAT(kept, ElementsAre("before", "after")) << atSpill;
        EXPECT_THAT(durable, ElementsAre("before", "after")) << atSpill;
        // The spilled work is undone as it fails and the grouped one when the group ends, hence
        // the order. The refused work is in no list, as it was turned away before it could
        // register its callbacks.
        const std::vector<std::string> undoneWork =
            atSpill ? std::vector<std::string>{"spilled", "grouped"}
                    : std::vector<std::string>{"grouped"};
        EXPECT_EQ(undone, undoneWork);
    }
}

/// Reads the size of a file every millisecond, from outside the program that writes it.
class SizeWatch {
public:
    explicit SizeWatch(std::filesystem::path file)
        : file_(std::move(file)), reader_([this](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  // Load and store need not be one step, since this thread is the only writer.
                  largest_.store(std::max(largest_.load(), Size()));
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}

    std::uintmax_t Size() const {
        // Takes the error instead of an exception, so a log that does not exist counts as 0 bytes.
        std::error_code absent;
        const std::uintmax_t size = std::filesystem::file_size(file_, absent);
        return absent ? 0 : size;
    }
    std::uintmax_t Largest() const { return largest_.load(); }

private:
    std::filesystem::path file_;
    std::atomic<std::uintmax_t> largest_ = 0;
    // Last, so that the thread starts once the other members are ready, and is stopped and joined
    // before they are destroyed.
    std::jthread reader_;
};

TEST(DatabaseLogOfTheServerProgram, StaysWithinItsBoundUnderAFloodAndShrinksOnceTheFloodStops) {
    constexpr std::uintmax_t kBound = 64U << 20;
    constexpr std::uintmax_t kFewMegabytes = 4U << 20;
    constexpr int kAddresses = 10;
    constexpr int kAtOnce = 50;
    ServerProcess server;
    const std::uint16_t port = server.StartListening(0);
    const SizeWatch log(server.folder.Path() / "server.db-wal");

    // Every temporary identity that each address may have, as fast as the server gives them.
    std::atomic<int> refused = 0;
    {
        // The threads are joined at the end of this block, so the clock for the shrinking starts
        // after the last reply.
        std::vector<std::jthread> addresses;
        for (int address = 0; address < kAddresses; ++address) {
            addresses.emplace_back([&, address] {
                ServerClient client(port, "127.0.0.1", "127.0.0." + std::to_string(30 + address));
                client.Introduce();
                const Bytes request =
                    client.CommandEnvelope(CID::UT_ADD, ElementWriter().U8(10).U8(0).U8(0).Close());
                // Starting at 1, a client asks for one identity less than the hourly allowance.
                for (int added = 1; added < server::kTemporaryIdentitiesAnHour;) {
                    // At most 50 requests are under way on a connection: an allowance of 120 would
                    // leave 119, sent as 50, 50 and 19.
                    const int batch = std::min(kAtOnce, server::kTemporaryIdentitiesAnHour - added);
                    for (int sent = 0; sent < batch; ++sent) {
                        client.Send(request);
                    }
                    for (int received = 0; received < batch; ++received, ++added) {
                        // The ten threads share this counter, hence the atomic.
                        refused += client.ReceiveReplyTo(CID::UT_ADD).Okay() ? 0 : 1;
                    }
                }
            });
        }
    }
    const auto stopped = std::chrono::steady_clock::now();
    EXPECT_EQ(refused, 0);
    EXPECT_LE(log.Largest(), kBound);
    EXPECT_GT(log.Largest(), 16U << 20) << "too small a flood to reach the bound";

    // Ends as soon as the log is small, and otherwise gives up after five seconds and lets the
    // check below fail.
    while (log.Size() > kFewMegabytes &&
           std::chrono::steady_clock::now() < stopped + std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LE(log.Size(), kFewMegabytes) << "five seconds after the flood";
}

}  // namespace
}  // namespace quorvex::test
