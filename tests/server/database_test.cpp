#include "server/database.h"

#include <gmock/gmock.h>

#include "support/scratch_folder.h"

namespace quorvex::test {
namespace {

using server::Database;

/// One file, seen by the server's connection and by a second process's.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() { data.Run("CREATE TABLE notes (text TEXT NOT NULL)"); }

    std::int64_t NotesSeenByOther() { return other.Number("SELECT COUNT(*) FROM notes"); }

    ScratchFolder folder;
    Database data{folder.Path() / "server.db"};
    Database other{folder.Path() / "server.db"};
};

TEST_F(DatabaseTest, AGroupCommitsItsWorkTogetherAndEachWorkWholeOrNotAtAll) {
    data.Flush();
    data.BeginGroup();
    EXPECT_TRUE(data.Transact([&] { data.Run("INSERT INTO notes VALUES ('kept')"); }));
    EXPECT_THROW(data.Transact([&] {
        data.Run("INSERT INTO notes VALUES ('undone')");
        throw std::runtime_error("the work fails half way");
    }),
                 std::runtime_error);
    EXPECT_TRUE(data.Transact([&] { data.Run("INSERT INTO notes VALUES ('also kept')"); }));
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
    EXPECT_THAT(undone, ::testing::ElementsAre("alone, failed", "grouped, failed"));
}

TEST_F(DatabaseTest, AFlushCoversWhatWasCommittedWhenItWasPrepared) {
    data.Flush();
    EXPECT_FALSE(data.HasUnflushed());
    EXPECT_LT(data.PrepareFlush().log, 0);

    data.Transact([&] { data.Run("INSERT INTO notes VALUES ('first')"); });
    const Database::PendingFlush flush = data.PrepareFlush();
    EXPECT_GE(flush.log, 0);
    data.Transact([&] { data.Run("INSERT INTO notes VALUES ('second')"); });
    flush.Wait();
    data.Flushed(flush);
    // The second came after the flush was prepared.
    EXPECT_TRUE(data.HasUnflushed());
    data.Flush();
    EXPECT_FALSE(data.HasUnflushed());

    data.Run("PRAGMA synchronous = OFF");
    data.Transact([&] { data.Run("INSERT INTO notes VALUES ('third')"); });
    EXPECT_LT(data.PrepareFlush().log, 0);
}

}  // namespace
}  // namespace quorvex::test
