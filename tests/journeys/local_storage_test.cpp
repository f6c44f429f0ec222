/*
 * Each test plays on a scratch data folder whose record files, or whose means of being written,
 * are then spoiled, and checks what the game shows and what is left on disk. An earlier run first
 * leaves real records behind where a test needs them, and a later run on the same folder has to
 * cope with the spoiled state. The play count of one training game tells whether the player's
 * identity survived: "1 plays" for the same player, "0 plays" for a new one. File contents are
 * compared as whole snapshots, so an unexpected change to any record shows up.
 */
#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "journeys/registering.h"
#include "journeys/single_player.h"
#include "platform/files.h"
#include "platform/services.h"
#include "support/scratch_folder.h"

// The game's own records on a disk that fails it: damaged, full or read-only.
namespace quorvex::test {
namespace {

namespace fs = std::filesystem;

using testing::HasSubstr;
using testing::IsSupersetOf;

/// The records that a first start leaves, by file name.
std::map<std::string, std::string> Records(const fs::path& storage) {
    // Directory order is unspecified; keying by name lets two snapshots be compared with a plain
    // ==.
    std::map<std::string, std::string> records;
    for (const fs::directory_entry& entry : fs::directory_iterator(storage)) {
        records.emplace(entry.path().filename(), ReadFile(entry.path()));
    }
    return records;
}

/// A disk on which nothing can be written or removed any more, from the moment it is installed.
class UnwritableDisk : public platform::Files {
public:
    // The reference must be bound to the installed service before the pointer is overwritten. The
    // initialiser list runs first, so real_ keeps meaning the real disk and the destructor can put
    // it back.
    UnwritableDisk() : real_(*platform::Installed().files) { platform::Installed().files = this; }
    ~UnwritableDisk() override { platform::Installed().files = &real_; }

    std::string Path(platform::FileRoot root, std::string_view name) const override {
        return real_.Path(root, name);
    }
    bool Exists(platform::FileRoot root, std::string_view name) const override {
        return real_.Exists(root, name);
    }
    std::optional<Bytes> Read(platform::FileRoot root, std::string_view name) const override {
        return real_.Read(root, name);
    }
    // Failing without touching the real disk keeps the earlier records intact and readable through
    // the calls above.
    bool Write(platform::FileRoot, std::string_view, ByteView) override { return false; }
    bool Remove(platform::FileRoot, std::string_view) override { return false; }

private:
    platform::Files& real_;
};

const std::string kEmail = "zoe@school.example";
const std::string kPassword = "pink-otter";

void PlayATraining(Journey& game) {
    OpenMode(game, Mode::Training);
    game.Tap("Times Tables");
    game.Tap("Start");
    PlayGame(game, {.milliseconds = 2000});
}

std::string TrainingPlays(Journey& game) {
    OpenMode(game, Mode::Training);
    return TextsAfter(game, "Times Tables", 1).at(0);
}

TEST(LocalStorage, ADamagedRecordIsAClearErrorAndOnlyItIsReplaced) {
    struct Case {
        std::string record;
        /// Whether the player is still the one who played.
        bool keepsIdentity;
    };
    const Case cases[] = {{"LS_User.live", false}, {"LS_SSL.live", true}, {"LS_LOG.live", true}};
    for (const Case& test : cases) {
        const std::string& record = test.record;
        SCOPED_TRACE(record);
        const ScratchFolder folder;
        PlayEarlierRun({.dataFolder = folder.Path()}, PlayATraining);
        const fs::path storage = folder.Path() / "storage";
        auto records = Records(storage);
        // The three cases cover the whole set of records, so a fourth record fails here until it
        // gets a row of its own.
        ASSERT_THAT(records, testing::SizeIs(3));
        std::string& damaged = records.at(record);
        // Flips a single bit in the middle and keeps the length: 'A' (0x41) would become 'Q'
        // (0x51). As damaged refers into the map, records now holds the spoiled bytes too.
        damaged.at(damaged.size() / 2) ^= 0x10;
        WriteFile(storage / record, damaged);

        PlayEarlierRun({.dataFolder = folder.Path()}, [&](Journey& game) {
            RecoverFrom(game, "CRC mismatch");
            EXPECT_TRUE(game.Shows("Welcome!")) << game;
            EXPECT_EQ(TrainingPlays(game), test.keepsIdentity ? "1 plays" : "0 plays");
        });
        auto after = Records(storage);
        // Must come before the erasures, since damaged refers to the entry that records.erase
        // destroys. With that entry gone from both maps, the other two must match byte for byte.
        EXPECT_NE(after.at(record), damaged);
        after.erase(record);
        records.erase(record);
        EXPECT_EQ(after, records);
    }
}

TEST(LocalStorage, ARecordFilledWithOtherBytesReadsAsAbsentAndTheIdentityIsMadeAnew) {
    const ScratchFolder folder;
    PlayEarlierRun({.dataFolder = folder.Path()}, PlayATraining);
    const fs::path user = folder.Path() / "storage" / "LS_User.live";
    const std::string played = ReadFile(user);
    WriteFile(user, std::string(played.size(), 'x'));

    // Any fault would fail the journey: the game starts as it would without the record.
    Journey game({.dataFolder = folder.Path()});
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
    EXPECT_EQ(TrainingPlays(game), "0 plays");
    EXPECT_NE(ReadFile(user), played);
}

TEST(LocalStorage, AFirstStartWithoutRoomForItsRecordsEndsOnTheAlertEveryTime) {
    const ScratchFolder folder;
    // A plain file takes the name of the storage folder, so no record can be created beneath it.
    WriteFile(folder.Path() / "storage", "");
    Journey game({.dataFolder = folder.Path()});
    for (int tries = 0; tries < 2; ++tries) {
        RecoverFrom(game, "Cannot write");
    }
    EXPECT_TRUE(game.Shows("Try Again")) << game;
    // The last Try Again failed as well, and its faults would count against the journey if left
    // untaken.
    game.TakeFaults();
}

TEST(LocalStorage, ARegistrationThatCannotBeStoredLosesNeitherTheAccountNorItsPlays) {
    const ScratchFolder folder;
    PlayEarlierRun({.dataFolder = folder.Path()}, PlayATraining);
    const auto records = Records(folder.Path() / "storage");

    Journey game({.dataFolder = folder.Path()});
    {
        // Installed only after the game has started, so just the registration meets the failing
        // disk. The closing brace brings the real one back before Try Again.
        const UnwritableDisk disk;
        game.Tap("Register");
        FillIn(game, {kEmail, kPassword, "Zoe"});
        game.Tap("Continue");
        FillIn(game, {SecurityCodeOnView()});
        game.Press(Key::Enter);
        EXPECT_THAT(game.TakeFaults(), testing::Contains(HasSubstr("Cannot write")));
        EXPECT_TRUE(game.Shows("Application Error!")) << game;
        EXPECT_EQ(Records(folder.Path() / "storage"), records);
    }
    game.Tap("Try Again");
    game.Advance(5000);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Welcome!", "Login", "Register"}));

    // The account is on the server, with the plays of the identity that registered.
    game.Tap("Login");
    FillIn(game, {kEmail, kPassword});
    game.Press(Key::Enter);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Welcome!", "Zoe", "Logout"}));
    // The training was played before registering, so a count of 1 shows that the account took over
    // the earlier identity's plays.
    EXPECT_EQ(TrainingPlays(game), "1 plays");
}

}  // namespace
}  // namespace quorvex::test
