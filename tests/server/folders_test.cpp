// What a start does with the folders that it is given, and with the links that others may have put
// in them: the server changes no folder that it did not make, follows no link that another user
// planted, and says truly why it cannot use a folder.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>

#include "protocol/command_ids.h"
#include "server/host/server_thread.h"
#include "server/serve/core.h"
#include "support/account_requests.h"
#include "support/other_user.h"
#include "support/qt_application.h"
#include "support/scratch_folder.h"
#include "support/server_client.h"
#include "support/server_process.h"

namespace quorvex::server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::ThrowsMessage;
namespace fs = std::filesystem;

#define SKIP_UNLESS_ROOT()                                                         \
    if (!test::CanBecomeOtherUser()) {                                             \
        GTEST_SKIP() << "needs root, to act as another user and to own its files"; \
    }

/// As `ls` shows it: "1777".
std::string ModeOf(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        return "missing";
    }
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return text;
}

void SetMode(const fs::path& path, mode_t mode) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

uid_t OwnerOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_uid;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

/// As a file or folder is after an hour untouched, well past the age of a write cut short.
void Age(const fs::path& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - 1h);
}

/// The text of one line that refuses the folder.
auto RefusalOf(const fs::path& folder, const std::string& why) {
    return MatchesRegex("cannot use the folder " + folder.string() + ": " + why + "[^\n]*");
}

void Start(const fs::path& folder) {
    const Core core({.dataFolder = folder});
}

/// A folder such as a home: its owner's, to which its owner gave these files.
struct Home {
    explicit Home(const fs::path& path) : path(path) {
        fs::create_directory(path);
        SetMode(path, 0755);
        test::WriteFile(path / ".bashrc", "alias ls='ls -F'\n");
        test::WriteFile(path / ".profile", "PATH=$HOME/bin:$PATH\n");
        fs::create_directory(path / ".config");
        for (const auto* name : {".bashrc", ".profile", ".config"}) {
            Age(path / name);
        }
    }

    /// Nothing in it has changed.
    void ExpectUntouched() const {
        EXPECT_EQ(ModeOf(path), "0755") << path;
        EXPECT_EQ(test::ReadFile(path / ".bashrc"), "alias ls='ls -F'\n");
        EXPECT_EQ(test::ReadFile(path / ".profile"), "PATH=$HOME/bin:$PATH\n");
        EXPECT_TRUE(fs::is_directory(path / ".config"));
        EXPECT_THAT(Names(path), testing::ElementsAre(".bashrc", ".config", ".profile"));
    }

    fs::path path;
};

TEST(ServerFolders, ServesInAFolderOfItsOwnThatOthersMayReadAndLeavesItsMode) {
    const test::ScratchFolder scratch;
    const fs::path home = scratch.Path() / "home";
    fs::create_directory(home);
    SetMode(home, 0755);
    Start(home);
    EXPECT_EQ(ModeOf(home), "0755");
    for (const auto& file : fs::directory_iterator(home)) {
        EXPECT_EQ(ModeOf(file.path()), "0600") << file;
    }

    // Named through a link of its own user's: what the link leads to is used, and keeps its mode.
    const fs::path other = scratch.Path() / "other";
    fs::create_directory(other);
    SetMode(other, 0755);
    fs::create_directory_symlink(other, scratch.Path() / "link");
    Start(scratch.Path() / "link");
    EXPECT_EQ(ModeOf(other), "0755");
    EXPECT_TRUE(fs::exists(other / "server.db"));
    EXPECT_TRUE(fs::is_symlink(scratch.Path() / "link"));
}

TEST(ServerFolders, RefusesAFolderThatOthersCanWriteInAndMakesNothingThere) {
    const test::QtApplication application;
    const test::ScratchFolder scratch;
    const fs::path folder = scratch.Path() / "shared";
    fs::create_directory(folder);
    // A shared folder like /tmp, one open to all, and one that a group shares.
    for (const mode_t mode : {01777, 0777, 0775, 0770}) {
        SetMode(folder, mode);
        char text[8];
        std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
        const std::string why = "others can write in it \\(mode " + std::string(text) +
                                "\\), and could put links in it for the server to follow: close it "
                                "to them \\(chmod go-w " +
                                folder.string() + "\\), or give another --data-dir";
        EXPECT_THAT([&] { Start(folder); },
                    ThrowsMessage<std::runtime_error>(
                        MatchesRegex("cannot use the folder " + folder.string() + ": " + why)))
            << text;
        // The game's own server says the same.
        EXPECT_THAT([&] { const ServerThread own({.dataFolder = folder}); },
                    ThrowsMessage<std::runtime_error>(
                        MatchesRegex("cannot use the folder " + folder.string() + ": " + why)));
        EXPECT_EQ(ModeOf(folder), text);
        EXPECT_THAT(Names(folder), IsEmpty());
    }
}

TEST(ServerFolders, RefusesAnotherUsersFolderAndLeavesItsMode) {
    SKIP_UNLESS_ROOT();
    const test::ScratchFolder scratch;
    const fs::path folder = scratch.Path() / "theirs";
    fs::create_directory(folder);
    test::GiveToOtherUser(folder);
    for (const mode_t mode : {02775, 0755, 0700}) {
        SetMode(folder, mode);
        EXPECT_THAT([&] { Start(folder); },
                    ThrowsMessage<std::runtime_error>(RefusalOf(
                        folder,
                        "it belongs to nobody, not to root, and the server keeps its data "
                        "only in a folder of its user's own that nobody else can write "
                        "in: give it to root \\(chown\\), or give another --data-dir")));
        struct stat status {};
        stat(folder.c_str(), &status);
        EXPECT_EQ(status.st_mode & 07777, mode) << "the setgid bit too";
        EXPECT_THAT(Names(folder), IsEmpty());
    }
}

TEST(ServerFolders, RefusesAFolderThatAnotherUserCouldPutAnotherInThePlaceOf) {
    SKIP_UNLESS_ROOT();
    const test::ScratchFolder scratch;
    // Which the other user may pass through.
    SetMode(scratch.Path(), 0755);
    const fs::path open = scratch.Path() / "open";
    fs::create_directory(open);
    SetMode(open, 0777);
    fs::create_directory(open / "data");
    EXPECT_THAT([&] { Start(open / "data"); },
                ThrowsMessage<std::runtime_error>(
                    RefusalOf(open / "data", "others can write in the folder above it, " +
                                                 open.string() + " \\(mode 0777\\)")));
    EXPECT_THAT(Names(open / "data"), IsEmpty());
    // Nor is one made there.
    EXPECT_THAT([&] { Start(open / "new" / "data"); },
                ThrowsMessage<std::runtime_error>(
                    RefusalOf(open / "new" / "data", "others can write in the folder above it, " +
                                                         open.string() + " \\(mode 0777\\)")));
    EXPECT_THAT(Names(open), testing::ElementsAre("data"));

    // Sticky, as /tmp is: nobody else may rename what it holds.
    SetMode(open, 01777);
    Start(open / "data");

    const fs::path theirs = scratch.Path() / "theirs";
    fs::create_directory(theirs);
    fs::create_directory(theirs / "data");
    test::GiveToOtherUser(theirs);
    EXPECT_THAT([&] { Start(theirs / "data"); },
                ThrowsMessage<std::runtime_error>(RefusalOf(
                    theirs / "data", "the folder above it, " + theirs.string() +
                                         ", belongs to nobody, who could put another folder in "
                                         "its place")));
    EXPECT_THAT(Names(theirs / "data"), IsEmpty());

    // A link that the other user put in a shared folder, in place of a folder not yet made.
    const fs::path shared = scratch.Path() / "shared";
    fs::create_directory(shared);
    SetMode(shared, 01777);
    const Home home(scratch.Path() / "home");
    test::AsOtherUser([&] { fs::create_directory_symlink(home.path, shared / "class"); });
    EXPECT_THAT([&] { Start(shared / "class"); },
                ThrowsMessage<std::runtime_error>(
                    RefusalOf(shared / "class",
                              "it is a link that nobody made, which the server does not "
                              "follow")));
    home.ExpectUntouched();
}

TEST(ServerFolders, AFolderSwappedForALinkDuringItsStartsNeverHasItsTargetChanged) {
    const test::ScratchFolder scratch;
    const Home home(scratch.Path() / "home");
    const fs::path data = scratch.Path() / "data";
    const fs::path other = scratch.Path() / "other";
    fs::create_directory(data);
    fs::create_directory_symlink(home.path, other);
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        while (!done) {
            // Whole, at once: the name is always a folder or a link.
            renameat2(AT_FDCWD, data.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
            std::this_thread::sleep_for(20us);
        }
    });
    int started = 0;
    for (int start = 0; start < 40; ++start) {
        try {
            Start(data);
            ++started;
        } catch (const std::exception&) {
            // It met the link where it had opened a folder, or the other way round.
        }
    }
    done = true;
    swapper.join();
    EXPECT_GT(started, 0);
    // Never closed, though the server may have served in it when the start met the link alone,
    // as a start that is given a link of its user's own does.
    EXPECT_EQ(ModeOf(home.path), "0755");
    EXPECT_EQ(test::ReadFile(home.path / ".bashrc"), "alias ls='ls -F'\n");
}

TEST(ServerFolders, FollowsNoLinkThatAnotherUserPlantedAndNamesEachThatItRefuses) {
    SKIP_UNLESS_ROOT();
    const test::ScratchFolder scratch;
    // Which the other user may pass through.
    SetMode(scratch.Path(), 0755);
    const Home home(scratch.Path() / "home");
    const fs::path notes = scratch.Path() / "notes";
    // The other user's own files, which that user may read.
    const fs::path theirs = scratch.Path() / "theirs";
    fs::create_directory(theirs);
    SetMode(theirs, 0755);
    for (const auto* name : {"db", "db-wal"}) {
        test::WriteFile(theirs / name, "");
        SetMode(theirs / name, 0666);
        test::GiveToOtherUser(theirs / name);
    }
    test::GiveToOtherUser(theirs);

    // Left open to all, then given to them, and the links planted.
    const fs::path data = scratch.Path() / "data";
    fs::create_directory(data);
    SetMode(data, 0777);
    test::GiveToOtherUser(data);
    test::WriteFile(notes, "mine\n");
    test::AsOtherUser([&] {
        fs::create_directory_symlink(home.path, data / "outbox");
        fs::create_symlink(theirs / "db", data / "server.db");
        fs::create_symlink(theirs / "db-wal", data / "server.db-wal");
        fs::create_symlink(notes, data / "server.log");
        fs::create_symlink(theirs / "key", data / "mail.key");
    });
    std::set<std::string> planted = Names(data);
    const auto expectUntouched = [&] {
        EXPECT_EQ(ModeOf(home.path), "0755");
        EXPECT_EQ(test::ReadFile(home.path / ".bashrc"), "alias ls='ls -F'\n");
        EXPECT_EQ(test::ReadFile(home.path / ".profile"), "PATH=$HOME/bin:$PATH\n");
        EXPECT_TRUE(fs::is_directory(home.path / ".config"));
        EXPECT_EQ(test::ReadFile(notes), "mine\n");
        for (const auto* name : {"db", "db-wal"}) {
            EXPECT_EQ(test::ReadFile(theirs / name), "") << name;
            EXPECT_EQ(ModeOf(theirs / name), "0666") << name;
        }
        EXPECT_FALSE(fs::exists(theirs / "key"));
    };

    EXPECT_THAT([&] { Start(data); },
                ThrowsMessage<std::runtime_error>(RefusalOf(data, "it belongs to nobody")));
    // As the line says: the folder made its owner's, then closed to others, step by step.
    ASSERT_EQ(chown(data.c_str(), 0, 0), 0);
    EXPECT_THAT([&] { Start(data); }, ThrowsMessage<std::runtime_error>(RefusalOf(
                                          data, "others can write in it \\(mode 0777\\)")));
    SetMode(data, 0700);
    EXPECT_EQ(Names(data), planted) << "nothing made in a refused folder";
    expectUntouched();

    // Each link, removed once the start has named it.
    for (const auto* link : {"server.db", "server.db-wal", "server.log", "mail.key"}) {
        EXPECT_THAT([&] { Start(data); },
                    ThrowsMessage<std::runtime_error>(RefusalOf(
                        data, (data / link).string() +
                                  " is a link, and the server opens none of its own files through "
                                  "a link: remove the link, or put the file itself in its place")));
        EXPECT_EQ(Names(data), planted);
        fs::remove(data / link);
        planted.erase(link);
        expectUntouched();
    }
    EXPECT_THAT([&] { Start(data); },
                ThrowsMessage<std::runtime_error>(RefusalOf(
                    data, (data / "outbox").string() +
                              " is a link that nobody made, which the server does not follow: "
                              "remove it")));
    fs::remove(data / "outbox");
    Start(data);
    expectUntouched();
    home.ExpectUntouched();
}

TEST(ServerFolders, RefusesAFileOfItsOwnNamesThatIsAnotherUsersOrNoFile) {
    SKIP_UNLESS_ROOT();
    const test::ScratchFolder data;
    test::WriteFile(data.Path() / "server.log", "theirs\n");
    test::GiveToOtherUser(data.Path() / "server.log");
    EXPECT_THAT(
        [&] { Start(data.Path()); },
        ThrowsMessage<std::runtime_error>(RefusalOf(
            data.Path(), (data.Path() / "server.log").string() +
                             " belongs to nobody, not to root: give it to root \\(chown\\), "
                             "or move it away")));
    fs::remove(data.Path() / "server.log");
    fs::create_directory(data.Path() / "server.db");
    EXPECT_THAT([&] { Start(data.Path()); }, ThrowsMessage<std::runtime_error>(RefusalOf(
                                                 data.Path(), (data.Path() / "server.db").string() +
                                                                  " is not a file: move it away")));
}

class ServerProgramFolders : public testing::Test, protected test::ServerProcess {
protected:
    /// Ends the program as a teacher does, and gives what it said on its standard error.
    std::string StopAndReadErrors() {
        kill(static_cast<pid_t>(process.processId()), SIGTERM);
        EXPECT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0);
        return process.readAllStandardError().toStdString();
    }

    /// What a registration's reply status is.
    int Register(test::ServerClient& client, int pupil) {
        client.Introduce();
        const test::Registration registration{.email = std::to_string(pupil) + "@school.example"};
        return client.Call(CID::UR_ADD, registration.Data()).status;
    }

    /// The one line of a program that refused to start.
    std::string Refusal() {
        EXPECT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 1);
        return process.readAllStandardError().toStdString();
    }
};

TEST_F(ServerProgramFolders, SaysAtTheStartAndAtTheFirstMailWhyItsOutboxCannotBeUsed) {
    options = {"--developer"};
    const fs::path outbox = folder.Path() / "outbox";
    const fs::path missing = folder.Path() / "spool";
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { test::WriteFile(outbox, "x"); }, outbox.string() + " is a file, not a folder: move "
                                                                  "it away"},
        {[&] { fs::create_directory_symlink(missing, outbox); },
         outbox.string() + " is a link to " + missing.string() + ", which is not there: make " +
             missing.string() + ", or remove the link"},
    };
    for (const auto& [make, why] : cases) {
        fs::remove(outbox);
        make();
        test::ServerClient client(StartListening(0));
        EXPECT_EQ(Register(client, 1), G::BC_RESPONSE_ERROR);
        client.Reconnect();
        EXPECT_EQ(Register(client, 2), G::BC_RESPONSE_ERROR);
        const std::string line = "quorvex-server: no mail can be written: " + why + "\n";
        // Once at the start, and once at the first mail of the spell.
        EXPECT_EQ(StopAndReadErrors(), line + line);
        EXPECT_THAT(test::ReadFile(folder.Path() / "server.log"), HasSubstr(why));
        EXPECT_FALSE(fs::exists(missing));
    }

    // Mended, it serves, and the mails that failed were never promised.
    fs::remove(outbox);
    test::ServerClient client(StartListening(0));
    EXPECT_EQ(Register(client, 3), G::BC_RESPONSE_OKAY);
    EXPECT_EQ(StopAndReadErrors(), "");
    EXPECT_THAT(test::MailFiles(folder.Path()), testing::SizeIs(1));
}

TEST_F(ServerProgramFolders, ADanglingMailKeyRefusesTheStartWithALineThatNamesIt) {
    fs::create_symlink(folder.Path() / "gone.key", folder.Path() / "mail.key");
    Start({"--listen", "127.0.0.1:0"});
    EXPECT_EQ(Refusal(), "quorvex-server: cannot use the folder " + folder.Path().string() + ": " +
                             (folder.Path() / "mail.key").string() +
                             " is a link, and the server opens none of its own files through a "
                             "link: remove the link, or put the file itself in its place\n");
    EXPECT_THAT(Names(folder.Path()), testing::ElementsAre("mail.key"));
}

TEST_F(ServerProgramFolders, AnOutboxLinkedToASpoolKeepsTheSpoolsModeAndTheFilesOfOthers) {
    options = {"--developer"};
    SetMode(folder.Path(), 0755);
    const test::ScratchFolder scratch;
    const Home spool(scratch.Path() / "spool");
    // Left by an older server that a crash stopped in the middle of a write, long ago.
    const std::string unfinished = ".20200101-000000-welcome-1.eml.7";
    test::WriteFile(spool.path / unfinished, "Subj");
    Age(spool.path / unfinished);
    fs::create_directory_symlink(spool.path, folder.Path() / "outbox");

    test::ServerClient client(StartListening(0));
    EXPECT_EQ(Register(client, 1), G::BC_RESPONSE_OKAY);
    EXPECT_EQ(StopAndReadErrors(), "");
    EXPECT_EQ(ModeOf(folder.Path()), "0755");
    EXPECT_EQ(ModeOf(spool.path), "0755");
    EXPECT_FALSE(fs::exists(spool.path / unfinished)) << "its own name";
    const auto mails = test::MailFiles(folder.Path());
    ASSERT_THAT(mails, testing::SizeIs(1));
    EXPECT_EQ(ModeOf(mails[0]), "0600");
    fs::remove(mails[0]);
    spool.ExpectUntouched();
}

TEST_F(ServerProgramFolders, RunAsAnotherUserItServesInAFolderOfItsOwnAndSaysWhyNotInOthers) {
    SKIP_UNLESS_ROOT();
    asOtherUser = true;
    options = {"--developer"};
    const test::ScratchFolder scratch;
    SetMode(scratch.Path(), 0755);
    const auto use = [this](const fs::path& data) {
        options = {"--developer", "--data-dir=" + QString::fromStdString(data)};
    };

    // A new folder, and one on its way, made its own and private, in a folder of its own.
    const fs::path base = scratch.Path() / "base";
    fs::create_directory(base);
    test::GiveToOtherUser(base);
    const fs::path own = base / "new" / "data";
    use(own);
    {
        test::ServerClient client(StartListening(0));
        EXPECT_EQ(Register(client, 1), G::BC_RESPONSE_OKAY);
        EXPECT_EQ(StopAndReadErrors(), "");
    }
    for (const fs::path& made : {own.parent_path(), own, own / "outbox"}) {
        EXPECT_EQ(ModeOf(made), "0700") << made;
        EXPECT_EQ(OwnerOf(made), test::kOtherUser) << made;
    }
    EXPECT_THAT(test::MailFiles(own), testing::SizeIs(1));

    // Root's folder, which it cannot write in.
    const fs::path roots = scratch.Path() / "roots";
    fs::create_directory(roots);
    SetMode(roots, 0755);
    use(roots);
    Start({"--listen", "127.0.0.1:0"});
    EXPECT_THAT(Refusal(), MatchesRegex("quorvex-server: cannot use the folder " + roots.string() +
                                        ": it belongs to root, not to nobody, [^\n]*: give it to "
                                        "nobody \\(chown\\), or give another --data-dir\n"));
    EXPECT_THAT(Names(roots), IsEmpty());
    EXPECT_EQ(ModeOf(roots), "0755");

    // A folder of its own whose outbox is root's: it serves, and says why no mail comes.
    const fs::path mine = scratch.Path() / "mine";
    fs::create_directory(mine);
    fs::create_directory(mine / "outbox");
    SetMode(mine / "outbox", 0755);
    test::GiveToOtherUser(mine);
    use(mine);
    {
        test::ServerClient client(StartListening(0));
        EXPECT_EQ(Register(client, 2), G::BC_RESPONSE_ERROR);
        const std::string line =
            "quorvex-server: no mail can be written: " + (mine / "outbox").string() +
            " belongs to root, and this user (nobody) may not write in it: give it to nobody "
            "(chown), or move it away\n";
        EXPECT_EQ(StopAndReadErrors(), line + line);
    }
    EXPECT_EQ(ModeOf(mine / "outbox"), "0755");
    EXPECT_EQ(OwnerOf(mine / "outbox"), 0U);
}

}  // namespace
}  // namespace quorvex::server
