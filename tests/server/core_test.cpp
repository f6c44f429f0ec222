/*
 * Puts commands through the server's core and checks what they leave in the database, the log, the
 * files and the replies. The fixture adds commands that insert a row and reply with the number of
 * rows, so a test can tell from that number whether a command ran, ran twice or was undone. Slow
 * work is parked in a list until a test runs it, and time moves when a test advances it. The later
 * tests build a Core, Database, LogFile or RequestLimit of their own, to try full disks, damaged
 * files and limits.
 */
#include "server/serve/core.h"

#include <thread>

#include <gmock/gmock.h>

#include "protocol/command_ids.h"
#include "protocol/element_writer.h"
#include "protocol/envelope.h"
#include "server/accounts/player_store.h"
#include "server/games/downtime.h"
#include "server/serve/key_store.h"
#include "server/support/request_limit.h"
#include "support/direct_server.h"
#include "support/small_disk.h"

namespace quorvex::server {
namespace {

using namespace std::chrono_literals;
using std::filesystem::perms;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::ThrowsMessage;

/// A server with a feature of its own, which counts.
class ServerCore : public testing::Test {
protected:
    // Counting on from 9000, kCountAndFail is 9002, the number that a test below expects in the
    // log.
    enum Command { kCount = 9000, kRead, kCountAndFail, kCountSlowly, kFailSlowly };

    ServerCore() {
        Context& context = server.Context();
        // Deleting a player takes the player's rows along by the cascade, which SQLite honours
        // only while foreign keys are switched on.
        context.Data().Migrate(
            "counts", {"CREATE TABLE counts (player REFERENCES players ON DELETE CASCADE)"});
        const auto count = [this](Request& request) {
            server.Context().Data().Run("INSERT INTO counts VALUES (?)", {request.player});
            // The total includes the row just inserted, so a first count answers 1 and a second
            // run would answer 2.
            request.reply.U8(Total());
            return RC::OKAY;
        };
        context.Add(kCount, Access::Player, count);
        context.Add(kRead, Access::Registered, [this](Request& request) {
            request.reply.U8(Total());
            return RC::OKAY;
        });
        // The row goes in before the throw, so a total of 0 afterwards proves that the insert was
        // undone.
        context.Add(kCountAndFail, Access::Player, [count](Request& request) -> int {
            count(request);
            throw std::runtime_error("out of luck");
        });
        // The count waits for the second function, which runs once the slow work is done; the
        // first leaves the database alone.
        context.Add(kCountSlowly, Access::Player, [count](Request& request) {
            return request.Later([] { return 0; },
                                 [count](Request& later, int) { return count(later); });
        });
        context.Add(kFailSlowly, Access::Player, [](Request& request) {
            return request.Later([]() -> int { throw std::runtime_error("out of memory"); },
                                 [](Request&, int) { return RC::OKAY; });
        });
    }

    std::int64_t Total() { return server.Context().Data().Number("SELECT COUNT(*) FROM counts"); }

    /// Leaves its status in `statuses` when it ends.
    void Begin(const Bytes& userId, int commandId, std::uint64_t connection) {
        server.Core().Commands().Run({.commandId = commandId, .userId = userId, .data = {3, 3, 0}},
                                     {.connection = connection}, [this](const Outcome& outcome) {
                                         statuses.push_back(outcome.status);
                                     });
    }

    // Declared ahead of the server, whose callback fills this list: members are destroyed in
    // reverse order, so the list outlives the server.
    std::vector<std::function<void()>> slowWork;
    std::vector<int> statuses;
    test::DirectServer server{false, [this](auto work, auto then) {
                                  slowWork.emplace_back([work, then] { RunAtOnce(work, then); });
                              }};
    const Bytes player = server.NewPlayer();
};

TEST_F(ServerCore, WaitsForARequestSplitAnywhere) {
    const ScramblingTables tables = server.Context().Use<KeyStore>().Issue();
    const Bytes request = WriteRequestEnvelope(
        G::BC_REQUEST_SERVER,
        WriteCommandBody(
            {.commandId = CID::UT_INTERNET_TEST, .userId = player, .data = {3, 4, 0, 66}}),
        &tables);
    std::vector<Bytes> bodies;
    for (std::size_t count = 0; count <= request.size(); ++count) {
        const std::size_t used =
            server.Core().Serve(ByteView(request).first(count), {}, [&](const Response& response) {
                const Bytes body = ReadReplyEnvelope(response.reply).reply.body;
                bodies.push_back(Scramble(body, tables.privateTable));
            });
        // An incomplete request must be left unconsumed, or the bytes that follow could not
        // complete it; the whole one is used up in a single call.
        EXPECT_EQ(used, count == request.size() ? count : 0);
    }
    // One body in the list means that none of the shorter prefixes drew a reply.
    EXPECT_THAT(bodies, ElementsAre(Bytes{0, 3, 7, 0, 11, 189, 2, 245}));
}

TEST_F(ServerCore, ACommandThatFailsOrIsMalformedLeavesNothingBehind) {
    EXPECT_EQ(server.Call(player, kCountAndFail).status, G::BC_RESPONSE_ERROR);
    EXPECT_EQ(server.Call(player, kCount, ElementWriter().U8(1).Close()).status,
              G::BC_RESPONSE_BAD_CD);
    EXPECT_EQ(Total(), 0);
    EXPECT_THAT(test::ReadFile(server.Folder() / "server.log"),
                HasSubstr("error server: command 9002: out of luck"));
}

TEST_F(ServerCore, AResendHasTheEffectAndTheAnswerOfTheFirst) {
    EXPECT_EQ(server.Call(player, kCount).data.U8(), 1);
    server.Advance(4s);
    // Running the command again would give 2, so a 1 is the first answer given once more.
    EXPECT_EQ(server.Resend().data.U8(), 1);
    EXPECT_EQ(server.Resend().data.U8(), 1);
    EXPECT_EQ(server.Call(player, kCount).data.U8(), 2) << "the same connection: a new command";
    server.Advance(50s);
    EXPECT_EQ(server.Resend().data.U8(), 3) << "after an idle close: a new command";
}

TEST_F(ServerCore, QuestionsAndNewcomersAreNeverTakenForResends) {
    const Bytes reader = server.NewRegisteredPlayer();
    EXPECT_EQ(server.Call(reader, kRead).data.U8(), 0);
    Begin(player, kCount, 99);
    // The other player's count came between, so a repeated question must be answered afresh, with
    // 1 rather than the earlier 0.
    EXPECT_EQ(server.Resend().data.U8(), 1);

    const Bytes newcomer = server.NewPlayer();
    // Handing out the first answer again would give two newcomers one identity.
    EXPECT_NE(server.Resend().data.Binary(), newcomer);
}

TEST_F(ServerCore, SlowWorkHoldsNobodyUpAndIsNotDoneTwice) {
    Begin(player, kCountSlowly, 1);
    // The same command on a second connection joins the work under way, so one entry is parked and
    // yet both get a status.
    Begin(player, kCountSlowly, 2);
    EXPECT_EQ(server.Call(server.NewPlayer(), kCount).data.U8(), 1);
    EXPECT_THAT(statuses, ElementsAre());

    ASSERT_EQ(slowWork.size(), 1U);
    slowWork[0]();
    EXPECT_THAT(statuses, ElementsAre(G::BC_RESPONSE_OKAY, G::BC_RESPONSE_OKAY));
    // One row is the newcomer's and one the slow command's; a third would mean that the resend had
    // counted too.
    EXPECT_EQ(Total(), 2);
}

TEST_F(ServerCore, SlowWorkThatFailsOrOutlivesItsPlayerEndsInAnErrorStatus) {
    Begin(player, kFailSlowly, 1);
    slowWork.at(0)();
    Begin(player, kCountSlowly, 1);
    server.DeletePlayer(player);
    // The slow work itself succeeds, but its player is gone by the time the count is due, so the
    // command ends in BC_RESPONSE_BAD_IPM. Entries stay in the list after they run, hence the
    // index 1.
    slowWork.at(1)();
    EXPECT_THAT(statuses, ElementsAre(G::BC_RESPONSE_ERROR, G::BC_RESPONSE_BAD_IPM));
}

TEST_F(ServerCore, DeletionAsksTheFeaturesFirstAndThenTakesTheirRows) {
    std::int64_t seenByHook = 0;
    server.Context().OnPlayerDeleted([&](PlayerId) { seenByHook = Total(); });
    server.Call(player, kCount);
    server.DeletePlayer(player);
    EXPECT_EQ(seenByHook, 1);
    EXPECT_EQ(Total(), 0);
}

TEST_F(ServerCore, ATemporaryIdentityIsRefusedWhereAnAccountIsNeeded) {
    EXPECT_EQ(server.Call(player, kRead).returnCode, RC::BAD);
}

TEST_F(ServerCore, NotesThatItRunsOnlyWhileAGamesClockRunsAndMakesNoReplyWaitForIt) {
    Database& data = server.Context().Data();
    // The fixture's own table.
    data.Flush();
    const auto lastNote = [&data] { return data.Number("SELECT time FROM last_commit"); };
    const std::int64_t noted = lastNote();
    // SQLite's total_changes() counts the rows that this connection has changed since it was
    // opened, so it gives away even a note that writes the same time again.
    const auto written = [&data] { return data.Number("SELECT total_changes()"); };
    const std::int64_t writtenBefore = written();
    server.Advance(5s);
    server.Core().NoteRunning();
    EXPECT_EQ(written(), writtenBefore) << "idle, with no game in play";

    // The game ends 8 s after the time in noted. Seconds 1 and 2 move the note to noted + 6'000
    // and noted + 7'000; at second 3 the end is reached, so the note stays there.
    server.Context().Use<Downtime>().NoteUntil(server.Context().Now() + 3s);
    for (int second = 1; second <= 4; ++second) {
        server.Advance(1s);
        server.Core().NoteRunning();
        // Until the game's time is over.
        EXPECT_EQ(lastNote(), noted + 5'000 + 1'000 * std::min(second, 2)) << second;
        EXPECT_FALSE(data.HasUnflushed()) << "a reply would wait for the disk";
    }
}

TEST_F(ServerCore, NotesAgainHalfAnIntervalAfterItsLastNoteAndNoSooner) {
    Database& data = server.Context().Data();
    data.Flush();
    const auto lastNote = [&data] { return data.Number("SELECT time FROM last_commit"); };
    server.Context().Use<Downtime>().NoteUntil(server.Context().Now() + 1min);
    std::int64_t noted = lastNote();
    // Each note falls due 500 ms after the one before: 400 + 100 ms, then 499 + 1 ms.
    const std::pair<std::chrono::milliseconds, bool> steps[] = {
        {400ms, false}, {100ms, true}, {499ms, false}, {1ms, true}};
    for (const auto& [wait, notes] : steps) {
        server.Advance(wait);
        server.Core().NoteRunning();
        if (notes) {
            noted = server.Context().Now().time_since_epoch().count();
        }
        EXPECT_EQ(lastNote(), noted) << wait.count() << " ms later";
    }
}

TEST_F(ServerCore, SaysOnceInASpellOfFailedNotesThatItCannotNoteAndLogsEachFailure) {
    server.Context().Data().Flush();
    server.Context().Use<Downtime>().NoteUntil(server.Context().Now() + 1min);
    std::optional<Database> other;
    const auto note = [&](bool locked) {
        if (locked) {
            // Another process's transaction, which outlasts the wait for it.
            other.emplace(DatabaseFile(server.Folder()));
            // Takes the write lock at once, without a write of its own, so the server's note finds
            // the database locked.
            other->Run("BEGIN IMMEDIATE");
        }
        server.Advance(1s);
        server.Core().NoteRunning();
        other.reset();
    };
    testing::internal::CaptureStderr();
    // Two failures form the first spell, the success ends it and the last failure starts another:
    // two lines on stderr, but three in the log.
    for (const bool locked : {true, true, false, true}) {
        note(locked);
    }
    const std::string said = testing::internal::GetCapturedStderr();

    const std::string failure = "cannot note that the server runs: database is locked";
    EXPECT_THAT(said, MatchesRegex("([^\n]*: " + failure + "\n){2}"));
    const std::string log = test::ReadFile(server.Folder() / "server.log");
    std::size_t logged = 0;
    for (std::size_t found = log.find(failure); found != std::string::npos;
         found = log.find(failure, found + 1)) {
        ++logged;
    }
    EXPECT_EQ(logged, 3U);
}

TEST(ServerStore, KeepsItsFilesPrivate) {
    const test::ScratchFolder scratch;
    const auto folder = scratch.Path() / "new" / "folder";
    {
        Core core({.dataFolder = folder});
        core.Features().Log().Error("something");
    }
    // A folder made along the way too: others who could write to it could swap the data folder.
    for (const auto& made : {folder, folder.parent_path()}) {
        EXPECT_EQ(std::filesystem::status(made).permissions(), perms::owner_all) << made;
    }
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(file.status().permissions(), perms::owner_read | perms::owner_write) << file;
    }

    // The outbox as a kill between making it and closing it would have left it, in an older
    // version: it is the server's own, and is closed. The data folder, which others may only read
    // now, is its owner's to open, and keeps its mode.
    const auto outbox = folder / "outbox";
    std::filesystem::create_directory(outbox);
    const perms open = perms::owner_all | perms::group_read | perms::group_exec |
                       perms::others_read | perms::others_exec;
    for (const auto& left : {folder, outbox}) {
        std::filesystem::permissions(left, open);
    }
    Core again({.dataFolder = folder});
    EXPECT_EQ(std::filesystem::status(folder).permissions(), open);
    EXPECT_EQ(std::filesystem::status(outbox).permissions(), perms::owner_all);
}

TEST(ServerStore, SaysThatTheDiskIsFullWhenItCannotStartOnOne) {
    test::SmallDisk disk(512);
    const auto used = disk.Path() / "used";
    // Made and closed at once, so that one folder already holds a database when the disk fills and
    // the other does not exist yet.
    Core({.dataFolder = used});
    disk.Fill();
    for (const auto& folder : {used, disk.Path() / "new"}) {
        EXPECT_THAT([&folder] { Core({.dataFolder = folder}); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("disk is full")))
            << folder;
    }
}

/// A command that writes so many bytes, on a core of its own.
class BulkCore {
public:
    explicit BulkCore(Settings settings) : core_(std::move(settings)) {
        Context& context = core_.Features();
        Data().Migrate("bulk", {"CREATE TABLE bulk (data BLOB)"});
        context.Add(kWrite, Access::Player, [this](Request& request) {
            // SQLite makes the bytes itself, so the request stays small whatever it writes.
            Data().Run("INSERT INTO bulk VALUES (randomblob(?))", {request.data.U32()});
            return RC::OKAY;
        });
        Data().Transact([&] { player_ = context.Use<PlayerStore>().Add(); });
        tables_ = context.Use<KeyStore>().Issue();
    }

    /// The reply's status.
    int Write(int bytes) {
        const Bytes request =
            WriteRequestEnvelope(G::BC_REQUEST_SERVER,
                                 WriteCommandBody({.commandId = kWrite,
                                                   .userId = player_.userId,
                                                   .data = ElementWriter().U32(bytes).Close()}),
                                 &tables_);
        int status = -1;
        // One connection serves all writes: an equal request on the same connection is a new
        // command, not a resend, so it reaches the disk again.
        core_.Serve(request, {.connection = 1}, [&status](const Response& response) {
            status = ReadReplyEnvelope(response.reply).reply.status;
        });
        return status;
    }

    Database& Data() { return core_.Features().Data(); }

    /// Copies the whole log into the file, so that the log starts over from its beginning with the
    /// next change. The server's own copier may be copying it just now.
    void CopyLogIntoFile() {
        for (int tries = 0; tries < 500; ++tries) {
            // The row holds a busy flag, the number of frames in the log and the number copied so
            // far; equal numbers mean that the whole log is in the file. A passive checkpoint
            // waits for nobody, so it may fall short and is tried again for about 5 s, 500 times
            // 10 ms.
            const Row copy = Data().First("PRAGMA wal_checkpoint(PASSIVE)").value();
            if (copy.Long(0) == 0 && copy.Long(1) == copy.Long(2)) {
                return;
            }
            std::this_thread::sleep_for(10ms);
        }
        FAIL() << "the log was not copied whole";
    }

private:
    static constexpr int kWrite = 9000;

    Core core_;
    Player player_;
    ScramblingTables tables_;
};

TEST(ServerOnAFullDisk, SaysSoOnceUntilSomebodyMakesRoomThoughTheDatabaseFindsRoomOfItsOwn) {
    // Large enough that the room that the filler takes lasts, once it is given back.
    test::SmallDisk disk(16 << 10);
    struct Case {
        std::string what;
        /// What the log holds, copied into the file, when the disk fills.
        int logged;
    };
    const std::vector<Case> cases{
        {"a change within the room of its log's file, which a failed change wrote to", 300'000},
        {"the room that its log gives back, cut back as it starts over", 6'000'000},
    };
    for (const Case& given : cases) {
        BulkCore core({.dataFolder = disk.Path() / std::to_string(given.logged)});
        ASSERT_EQ(core.Write(given.logged), G::BC_RESPONSE_OKAY);
        core.CopyLogIntoFile();

        testing::internal::CaptureStderr();
        disk.Fill();
        // Twice what was written to the log before, 600'000 or 12'000'000 bytes, so it does not
        // fit there and needs room on the disk.
        const int tooMuch = 2 * given.logged;
        std::vector<int> statuses;
        // The 1000 bytes fit into room that the database already has, so the middle write succeeds
        // on a full disk. That must not end the spell: the next failure adds no line.
        for (const int bytes : {tooMuch, 1000, tooMuch}) {
            statuses.push_back(core.Write(bytes));
        }
        disk.MakeRoom();
        // Succeeds with room on the disk, which ends the spell, so the next failure is said again:
        // three errors, two lines.
        statuses.push_back(core.Write(1000));
        disk.Fill();
        statuses.push_back(core.Write(tooMuch));
        disk.MakeRoom();
        const std::string said = testing::internal::GetCapturedStderr();

        constexpr int kOkay = G::BC_RESPONSE_OKAY;
        constexpr int kError = G::BC_RESPONSE_ERROR;
        EXPECT_THAT(statuses, ElementsAre(kError, kOkay, kError, kOkay, kError)) << given.what;
        EXPECT_THAT(said, MatchesRegex("([^\n]*disk is full\n){2}")) << given.what;
    }
}

TEST(ServerOnAFullDisk, SaysSoAgainWhenItFillsAfterTheRoomThatTheDatabaseGaveBackHasLasted) {
    test::SmallDisk disk(16 << 10);
    Time now = SystemTime();
    BulkCore core({.dataFolder = disk.Path(), .clock = [&now] { return now; }, .pauses = nullptr});
    // Copied into the file, the log is cut back by about 2 MB as it starts over, with the first
    // change that the disk takes once it is full.
    ASSERT_EQ(core.Write(6'000'000), G::BC_RESPONSE_OKAY);
    core.CopyLogIntoFile();

    testing::internal::CaptureStderr();
    disk.Fill();
    std::vector<int> statuses{core.Write(12'000'000), core.Write(1000)};
    // Nothing takes that room meanwhile.
    now += 1min;
    // Succeeding a minute later, with the room still there, ends the spell as MakeRoom does in the
    // test above, so the failure that follows is said again.
    statuses.push_back(core.Write(1000));
    disk.Fill();
    statuses.push_back(core.Write(12'000'000));
    disk.MakeRoom();
    const std::string said = testing::internal::GetCapturedStderr();

    constexpr int kOkay = G::BC_RESPONSE_OKAY;
    constexpr int kError = G::BC_RESPONSE_ERROR;
    EXPECT_THAT(statuses, ElementsAre(kError, kOkay, kOkay, kError));
    EXPECT_THAT(said, MatchesRegex("([^\n]*disk is full\n){2}"));
}

TEST(ServerStore, RefusesADamagedFileAndLeavesItAlone) {
    const test::ScratchFolder folder;
    const auto file = DatabaseFile(folder.Path());
    // Opens and closes the folder's core in one go, so that no connection holds the file while the
    // test reads or overwrites it.
    const auto open = [&folder] { Core({.dataFolder = folder.Path()}); };
    open();
    const std::string sound = test::ReadFile(file);
    // Bytes 4096 to 8191 turn into x while the length and the first 4096 bytes stay, so neither
    // the file's size nor its header gives the damage away.
    const std::string overwrittenPage = std::string(sound).replace(4096, 4096, 4096, 'x');
    for (const std::string& damaged :
         {std::string(500, 'x'), sound.substr(0, sound.size() / 2), overwrittenPage}) {
        test::WriteFile(file, damaged);
        EXPECT_THAT(open, ThrowsMessage<std::runtime_error>(
                              HasSubstr("cannot use the database " + file.string() + ": ")));
        EXPECT_TRUE(test::ReadFile(file) == damaged);
    }
}

TEST(ServerStore, RunsOnlyNewSchemaStepsAndRefusesANewerFile) {
    const test::ScratchFolder folder;
    Database database(DatabaseFile(folder.Path()));
    database.Migrate("notes", {"CREATE TABLE notes (text)"});
    database.Run("INSERT INTO notes VALUES (?)", {"it's"});
    // The first step has run already and would fail on the existing table, so this call must run
    // the second alone.
    database.Migrate("notes", {"CREATE TABLE notes (text)", "ALTER TABLE notes ADD bytes"});
    database.Run("UPDATE notes SET bytes = ?", {Bytes()});
    const Row row = database.First("SELECT text, bytes FROM notes").value();
    EXPECT_EQ(row.Text(0), "it's");
    EXPECT_FALSE(row.IsNull(1));
    // One step where two have been applied marks the file as newer than the program.
    EXPECT_THAT([&] { database.Migrate("notes", {"CREATE TABLE notes (text)"}); },
                ThrowsMessage<std::runtime_error>(HasSubstr("newer version")));
}

TEST(ServerLog, EscapesControlCharactersAndStaysBounded) {
    const test::ScratchFolder folder;
    const auto file = folder.Path() / "server.log";
    LogFile log(Folder::Open(folder.Path()), "server.log", [] { return Time(86400s); });
    // The newline, the escape character and U+009B turn into hexadecimal codes and the backslash
    // is doubled, while é stays as it is. The clock stands one day after the epoch, hence the time
    // in the line.
    log.Write(5, "a\nb\\\x1B[2J\u009Bé");
    EXPECT_EQ(test::ReadFile(file), "1970-01-02T00:00:00Z gq a\\x0ab\\\\\\x1b[2J\\x9bé\n");

    for (int line = 0; line < 1000; ++line) {
        log.Write(0, std::string(60000, 'x'));
    }
    log.Write(0, "last");
    EXPECT_THAT(test::ReadFile(file), testing::EndsWith(" activity last\n"));
    EXPECT_LE(std::filesystem::file_size(file), LogFile::kSizeLimit);
    EXPECT_LE(std::filesystem::file_size(folder.Path() / "server.log.1"), LogFile::kSizeLimit);
}

TEST(ServerRequestLimit, CountsEachAddressOverASlidingStretch) {
    RequestLimit limit(2, 60s);
    EXPECT_TRUE(limit.Allow("a", Time(0s)));
    EXPECT_TRUE(limit.Allow("a", Time(30s)));
    EXPECT_FALSE(limit.Allow("a", Time(59s)));
    EXPECT_TRUE(limit.Allow("b", Time(59s)));
    // The call at 0 s has left the 60 s window, and the refused one at 59 s was not counted; at 61
    // s the calls at 30 s and 60 s fill the limit of 2 again.
    EXPECT_TRUE(limit.Allow("a", Time(60s)));
    EXPECT_FALSE(limit.Allow("a", Time(61s)));
}

}  // namespace
}  // namespace quorvex::server
