#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>

#include "apps/port_advice.h"
#include "protocol/envelope.h"
#include "server/host/server_thread.h"
#include "support/journey.h"
#include "support/small_disk.h"
#include "support/virtual_display.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

constexpr std::chrono::seconds kPatience(60);

/// Leaves room for the mouse pointer.
bool Alike(const QImage& seen, const QImage& expected) {
    int different = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            different += std::abs(qGray(seen.pixel(x, y)) - qGray(expected.pixel(x, y))) > 24;
        }
    }
    return different < 400;
}

/// Waits until the screen shows it, while the program is running.
bool ComesToShow(const VirtualDisplay& display, const std::function<bool(const QImage&)>& shows,
                 QProcess& program, std::chrono::milliseconds patience = kPatience) {
    for (const QDeadlineTimer deadline(patience); !deadline.hasExpired();) {
        if (shows(display.Screen())) {
            return true;
        }
        if (program.state() == QProcess::NotRunning || program.waitForFinished(20)) {
            break;
        }
    }
    return false;
}

/// Waits until the screen looks like the picture, while the program is running.
bool ComesToShow(const VirtualDisplay& display, const QImage& expected, QProcess& program) {
    return ComesToShow(
        display, [&](const QImage& seen) { return Alike(seen, expected); }, program);
}

/// Waits until the screen looks like the picture in the rows of the two components: the slogan
/// between them changes every few seconds, and a slow start may not come in time for the first.
bool ComesToShow(const VirtualDisplay& display, const QImage& expected, QProcess& program,
                 const std::array<const ui::Component*, 2>& rows) {
    const auto band = [&](const QImage& image) {
        QImage kept = image.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&kept);
        const ui::Rect top = rows[0]->StageArea();
        const ui::Rect bottom = rows[1]->StageArea();
        painter.fillRect(QRectF(0, top.Bottom(), kept.width(), bottom.y - top.Bottom()), Qt::black);
        return kept;
    };
    const QImage expectedBands = band(expected);
    return ComesToShow(
        display, [&](const QImage& seen) { return Alike(band(seen), expectedBands); }, program);
}

/// Some white text on the screen.
bool ShowsText(const QImage& seen) {
    int white = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            white += qGray(seen.pixel(x, y)) > 200;
        }
    }
    return white > 500;
}

TEST(GameProgram, ReachesHomeInARealWindowAndTakesAClick) {
    // What the two screens look like is taken from the same game, run offscreen.
    Journey model;
    ASSERT_TRUE(model.Shows("Welcome!")) << model;
    const QImage home = model.Pixels();
    const std::array<const ui::Component*, 2> homeRows{model.FindAll("Welcome!").at(0),
                                                       model.FindAll("Start").at(0)};
    const ui::Point startButton = homeRows[1]->StageArea().Centre();
    model.Tap("Start");
    const QImage start = model.Pixels();

    const VirtualDisplay display;
    const ScratchFolder folder;
    const std::pair<QStringList, std::string> runs[] = {
        {{}, "storage-local"},
        {{"--fullscreen", "--server", "127.0.0.1:" + QString::number(model.ServerPort())},
         "storage-127.0.0.1-" + std::to_string(model.ServerPort())},
    };
    for (const auto& [options, storage] : runs) {
        Process game(QUORVEX_GAME_PROGRAM,
                     options + QStringList{"--data-dir", folder.Path().c_str()}, display.Name());
        ASSERT_TRUE(ComesToShow(display, home, game, homeRows))
            << game.readAllStandardError().toStdString();
        display.Click(startButton);
        EXPECT_TRUE(ComesToShow(display, start, game));
        EXPECT_FALSE(std::filesystem::is_empty(folder.Path() / storage));
    }
}

TEST(GameProgram, ShowsTheStartupPanelWhileItsServerIsSilent) {
    // It takes the connection and never answers.
    const QtApplication application;
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const VirtualDisplay display;
    const ScratchFolder folder;
    Process game(QUORVEX_GAME_PROGRAM,
                 {"--server", "127.0.0.1:" + QString::number(silent.serverPort()), "--data-dir",
                  folder.Path().c_str()},
                 display.Name());
    EXPECT_TRUE(ComesToShow(display, ShowsText, game)) << game.readAllStandardError().toStdString();
}

/// The first line of the program's standard error that holds `part`, once one comes.
std::string LineOnStandardError(Process& program, const std::string& part) {
    std::string written;
    for (const QDeadlineTimer deadline(kPatience); !deadline.hasExpired();) {
        program.waitForReadyRead(100);
        written += program.readAllStandardError().toStdString();
        const std::size_t found = written.find(part);
        const std::size_t end = written.find('\n', found);
        if (found != std::string::npos && end != std::string::npos) {
            const std::size_t lineEnd = written.rfind('\n', found);
            const std::size_t begin = lineEnd == std::string::npos ? 0 : lineEnd + 1;
            return written.substr(begin, end + 1 - begin);
        }
        if (program.state() == QProcess::NotRunning) {
            break;
        }
    }
    return written;
}

TEST(GameProgram, NamesTheServerThatItCannotReachAndWhyOnItsStandardError) {
    const QtApplication application;
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refusing = "127.0.0.1:" + QString::number(closed.serverPort());
    closed.close();
    const VirtualDisplay display;
    const ScratchFolder folder;
    const std::pair<QString, std::string> cases[] = {
        {refusing, "connection refused"},
        {"no-such-host.invalid:4430", "no such host"},
    };
    std::vector<std::unique_ptr<Process>> games;
    for (const auto& [server, reason] : cases) {
        games.push_back(std::make_unique<Process>(
            QUORVEX_GAME_PROGRAM,
            QStringList{"--server", server, "--data-dir", folder.Path().c_str()}, display.Name()));
    }
    for (std::size_t game = 0; game < games.size(); ++game) {
        const auto& [server, reason] = cases[game];
        EXPECT_EQ(
            LineOnStandardError(*games[game], "cannot reach"),
            "quorvex: cannot reach the server at " + server.toStdString() + ": " + reason + "\n");
    }
}

TEST(GameProgram, AnswersHelpAndVersionWithoutADisplay) {
    const QtApplication application;
    Process help(QUORVEX_GAME_PROGRAM, {"--help"});
    Process version(QUORVEX_GAME_PROGRAM, {"--version"});

    EXPECT_EQ(help.ExitCode(), 0);
    EXPECT_THAT(help.readAll().toStdString(), testing::StartsWith("Usage: quorvex [options]"));
    EXPECT_EQ(version.ExitCode(), 0);
    EXPECT_THAT(version.readAll().toStdString(), MatchesRegex("quorvex [0-9.]+\n"));
}

/// The text with every run of blanks and line breaks as one blank.
std::string Words(const std::string& text) {
    std::string words;
    for (const char character : text) {
        if (!std::isspace(static_cast<unsigned char>(character))) {
            words += character;
        } else if (!words.empty() && words.back() != ' ') {
            words += ' ';
        }
    }
    return words;
}

TEST(GameProgram, BothHelpTextsAndTheReadmeSayWhichPortToGive) {
    const QtApplication application;
    Process game(QUORVEX_GAME_PROGRAM, {"--help"});
    Process server(QUORVEX_SERVER_PROGRAM, {"--help"});
    ASSERT_EQ(game.ExitCode(), 0);
    ASSERT_EQ(server.ExitCode(), 0);
    const std::string advice = kPortAdvice;
    EXPECT_THAT(advice, HasSubstr("4430"));
    EXPECT_THAT(Words(game.readAll().toStdString()), HasSubstr(advice));
    EXPECT_THAT(Words(server.readAll().toStdString()), HasSubstr(advice));
    EXPECT_THAT(Words(ReadFile(QUORVEX_README)), HasSubstr(advice));
}

TEST(GameProgram, RefusesWhatItCannotUseInOneLine) {
    const QtApplication application;
    const ScratchFolder folder;
    const std::pair<QStringList, const char*> cases[] = {
        {{"--loud"}, "loud"},
        {{"extra"}, "extra"},
        {{"--size", "0x0"}, "--size"},
        {{"--size", "wide"}, "--size"},
        {{"--server", "host:70000"}, "--server"},
        {{"--server", "../host"}, "--server"},
        {{}, "no display"},
    };
    for (const auto& [options, reason] : cases) {
        Process game(QUORVEX_GAME_PROGRAM,
                     QStringList{"--data-dir", folder.Path().c_str()} + options);
        EXPECT_EQ(game.ExitCode(), 1) << reason;
        EXPECT_THAT(game.readAllStandardError().toStdString(),
                    testing::AllOf(MatchesRegex("quorvex: [^\n]+\n"), HasSubstr(reason)));
    }
}

/// What the same game shows offscreen: the alert while its server answers every request with that
/// status, and Home after Try Again, once it answers.
class AlertThenHome {
public:
    explicit AlertThenHome(int status)
        : model_({.script = [this, status](int) -> std::optional<Bytes> {
              if (answers_) {
                  return std::nullopt;
              }
              return WriteReplyEnvelope({.status = status});
          }}),
          alert_(model_.Pixels()),
          tryAgain_(model_.FindAll("Try Again").at(0)->StageArea().Centre()) {
        texts_ = model_.Texts();
        answers_ = true;
        model_.Tap("Try Again");
        model_.Advance(1000);
        home_ = model_.Pixels();
        homeRows_ = {model_.FindAll("Welcome!").at(0), model_.FindAll("Start").at(0)};
    }

    const std::vector<std::string>& AlertTexts() const { return texts_; }
    std::uint16_t ServerPort() const { return model_.ServerPort(); }

    bool ShowsAlert(const VirtualDisplay& display, QProcess& game) const {
        return ComesToShow(display, alert_, game);
    }
    bool ShowsHome(const VirtualDisplay& display, QProcess& game) const {
        return ComesToShow(display, home_, game, homeRows_);
    }
    void TapTryAgain(const VirtualDisplay& display) const { display.Click(tryAgain_); }
    /// Taps Try Again, and again while the alert stays. No tap is taken while a request is out,
    /// and the alert over a folder that the game cannot use can show before its start-up request
    /// has been answered: under load the first tap then came too soon, as it could for a child.
    bool TapTryAgainUntilHome(const VirtualDisplay& display, QProcess& game) const {
        for (const QDeadlineTimer deadline(kPatience); !deadline.hasExpired();) {
            TapTryAgain(display);
            if (!ComesToShow(
                    display, [&](const QImage& seen) { return !Alike(seen, alert_); }, game,
                    std::chrono::seconds(2))) {
                continue;
            }
            return ShowsHome(display, game);
        }
        return false;
    }

private:
    bool answers_ = false;
    Journey model_;
    QImage alert_;
    ui::Point tryAgain_;
    std::vector<std::string> texts_;
    QImage home_;
    std::array<const ui::Component*, 2> homeRows_{};
};

/// The files in the folder and below it, each with what it holds.
std::map<std::filesystem::path, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, std::string> contents;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            contents[entry.path()] = ReadFile(entry.path());
        }
    }
    return contents;
}

std::string UnusableDatabaseLine(const std::filesystem::path& folder, const std::string& reason) {
    return "quorvex: cannot use the database " + (folder / "server.db").string() + ": " + reason +
           "\n";
}

TEST(GameProgram, OpensOnTheAlertOverADamagedDatabaseAndLeavesItAsItWas) {
    const AlertThenHome model(G::BC_RESPONSE_BAD_SNS);
    ASSERT_THAT(model.AlertTexts(),
                ElementsAre("Server not Started!", "Cannot connect to Server!", "Try Again"));

    const ScratchFolder made;
    { const server::ServerThread server({.dataFolder = made.Path()}); }
    const std::string database = ReadFile(made.Path() / "server.db");
    ASSERT_GT(database.size(), 8192U);
    std::mt19937 random(27);
    std::string noise(5000, 0);
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
    const std::pair<std::string, std::string> cases[] = {
        {database.substr(0, database.size() / 2), "database disk image is malformed"},
        {noise, "file is not a database"},
    };

    const VirtualDisplay display;
    for (const auto& [damaged, reason] : cases) {
        const ScratchFolder folder;
        WriteFile(folder.Path() / "server.db", damaged);
        const auto before = Contents(folder.Path());
        Process game(QUORVEX_GAME_PROGRAM, {"--data-dir", folder.Path().c_str()}, display.Name());
        EXPECT_EQ(LineOnStandardError(game, "cannot use"),
                  UnusableDatabaseLine(folder.Path(), reason));
        EXPECT_TRUE(model.ShowsAlert(display, game)) << reason;

        // Try Again starts the server again, which meets the same damage and leaves it be.
        model.TapTryAgain(display);
        EXPECT_EQ(LineOnStandardError(game, "cannot use"),
                  UnusableDatabaseLine(folder.Path(), reason));
        EXPECT_TRUE(model.ShowsAlert(display, game)) << reason;
        EXPECT_EQ(Contents(folder.Path()), before) << reason;
    }
}

TEST(GameProgram, OpensOnTheAlertOnAFullDiskAndReachesHomeByTryAgainOnceThereIsRoom) {
    // Before Qt's application object, which the journey makes.
    SmallDisk disk(2048);
    disk.Fill();
    const AlertThenHome model(G::BC_RESPONSE_BAD_SNS);

    const VirtualDisplay display;
    Process game(QUORVEX_GAME_PROGRAM, {"--data-dir", disk.Path().c_str()}, display.Name());
    EXPECT_EQ(LineOnStandardError(game, "cannot use"),
              UnusableDatabaseLine(disk.Path(), "database or disk is full"));
    ASSERT_TRUE(model.ShowsAlert(display, game));
    model.TapTryAgain(display);
    EXPECT_EQ(LineOnStandardError(game, "cannot use"),
              UnusableDatabaseLine(disk.Path(), "database or disk is full"));
    ASSERT_TRUE(model.ShowsAlert(display, game));

    disk.MakeRoom();
    model.TapTryAgain(display);
    EXPECT_TRUE(model.ShowsHome(display, game)) << game.readAllStandardError().toStdString();
}

/// Where the test runs as root, to whom every folder is open, the game runs as a user of its own,
/// to whom a folder of another user is closed as on anybody's computer.
constexpr uid_t kPlayer = 65533;
constexpr uid_t kAnotherUser = 65534;

bool AsRoot() {
    return geteuid() == 0;
}

/// Gives the folder to the player, where the test runs as root.
void GiveToPlayer(const std::filesystem::path& folder) {
    if (AsRoot()) {
        ASSERT_EQ(chown(folder.c_str(), kPlayer, kPlayer), 0) << folder;
    }
}

/// The game, run as the player, with a home and a runtime folder of its own in the scratch folder,
/// so that it leaves nothing behind.
std::unique_ptr<Process> PlayersGame(const ScratchFolder& scratch, const QStringList& options,
                                     const VirtualDisplay& display) {
    if (!AsRoot()) {
        return std::make_unique<Process>(QUORVEX_GAME_PROGRAM, options, display.Name());
    }
    using std::filesystem::perms;
    std::filesystem::permissions(scratch.Path(), perms::group_exec | perms::others_exec,
                                 std::filesystem::perm_options::add);
    const std::filesystem::path home = scratch.Path() / "home";
    const std::filesystem::path runtime = home / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, perms::owner_all);
    GiveToPlayer(home);
    GiveToPlayer(runtime);
    const QString player = QString::number(kPlayer);
    return std::make_unique<Process>(
        "setpriv",
        QStringList{"--reuid=" + player, "--regid=" + player, "--clear-groups", "env",
                    QString::fromStdString("HOME=" + home.string()),
                    QString::fromStdString("XDG_RUNTIME_DIR=" + runtime.string()),
                    QUORVEX_GAME_PROGRAM} +
            options,
        display.Name());
}

/// A data folder that the game cannot use, how it comes to be, and how it is put right.
struct UnusableFolder {
    std::string what;
    /// Makes it at that path.
    std::function<void(const std::filesystem::path&)> make;
    /// Part of what the own server says of it, and the system's reason when the game itself meets
    /// it.
    std::string serverSays{};
    std::string gameReason{};
    /// Nothing for a name that no folder can have.
    std::function<void(const std::filesystem::path&)> mend{};
    /// Only a test that runs as root can give a folder to another user.
    bool needsRoot = false;
};

/// A folder of the player's own.
void MakePlayersFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directory(folder);
    GiveToPlayer(folder);
}

std::vector<UnusableFolder> UnusableFolders() {
    using std::filesystem::perms;
    return {
        {.what = "another user's folder",
         .make =
             [](const std::filesystem::path& folder) {
                 std::filesystem::create_directory(folder);
                 ASSERT_EQ(chown(folder.c_str(), kAnotherUser, kAnotherUser), 0);
                 std::filesystem::permissions(folder, perms::owner_all | perms::group_read |
                                                          perms::group_exec | perms::others_read |
                                                          perms::others_exec);
             },
         .serverSays = "belongs to",
         .gameReason = "Permission denied",
         .mend = GiveToPlayer,
         .needsRoot = true},
        {.what = "a read-only folder",
         .make =
             [](const std::filesystem::path& folder) {
                 MakePlayersFolder(folder);
                 std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
             },
         .serverSays = "Permission denied",
         .gameReason = "Permission denied",
         .mend =
             [](const std::filesystem::path& folder) {
                 std::filesystem::permissions(folder, perms::owner_all);
             }},
        {.what = "a file",
         .make = [](const std::filesystem::path& file) { WriteFile(file, "not a folder"); },
         .serverSays = "is a file",
         .gameReason = "Not a directory",
         .mend =
             [](const std::filesystem::path& file) {
                 std::filesystem::remove(file);
                 MakePlayersFolder(file);
             }},
        {.what = "a name too long",
         .make = [](const std::filesystem::path&) {},
         .serverSays = "File name too long",
         .gameReason = "File name too long"},
    };
}

/// Where it is made: a name too long for the system is so long.
std::filesystem::path PlaceOf(const UnusableFolder& folder, const ScratchFolder& scratch) {
    if (folder.mend) {
        return scratch.Path() / "data";
    }
    return scratch.Path() / std::string(300, 'd');
}

TEST(GameProgram, OpensOnTheAlertOverADataFolderThatItsServerCannotUseAndGoesOnOnceItIsMended) {
    const AlertThenHome model(G::BC_RESPONSE_BAD_SNS);

    const VirtualDisplay display;
    for (const UnusableFolder& unusable : UnusableFolders()) {
        if (unusable.needsRoot && !AsRoot()) {
            continue;
        }
        const ScratchFolder scratch;
        const std::filesystem::path data = PlaceOf(unusable, scratch);
        unusable.make(data);
        const auto game = PlayersGame(scratch, {"--data-dir", data.c_str()}, display);
        // The server's own line, and no other of the game's.
        EXPECT_THAT(
            LineOnStandardError(*game, "quorvex: "),
            testing::AllOf(testing::StartsWith("quorvex: cannot "), HasSubstr(data.string()),
                           HasSubstr(unusable.serverSays), testing::EndsWith("\n")))
            << unusable.what;
        EXPECT_THAT(game->readAllStandardError().toStdString(), Not(HasSubstr("quorvex: ")))
            << unusable.what;
        EXPECT_TRUE(model.ShowsAlert(display, *game)) << unusable.what;
        if (unusable.mend) {
            unusable.mend(data);
            EXPECT_TRUE(model.TapTryAgainUntilHome(display, *game))
                << unusable.what << game->readAllStandardError().toStdString();
        }
    }
}

TEST(GameProgram, OpensOnTheAlertOverAStorageFolderThatItCannotMakeAndGoesOnOnceItIsMended) {
    const AlertThenHome model(G::BC_RESPONSE_ERROR);
    ASSERT_EQ(model.AlertTexts().at(0), "Application Error!");
    const std::string server = "127.0.0.1:" + std::to_string(model.ServerPort());

    const VirtualDisplay display;
    for (const UnusableFolder& unusable : UnusableFolders()) {
        if (unusable.needsRoot && !AsRoot()) {
            continue;
        }
        const ScratchFolder scratch;
        const std::filesystem::path data = PlaceOf(unusable, scratch);
        unusable.make(data);
        const auto game =
            PlayersGame(scratch, {"--server", server.c_str(), "--data-dir", data.c_str()}, display);
        EXPECT_EQ(LineOnStandardError(*game, "cannot use"),
                  "quorvex: cannot use the folder '" + data.string() + "/storage-127.0.0.1-" +
                      std::to_string(model.ServerPort()) + "': " + unusable.gameReason + "\n")
            << unusable.what;
        EXPECT_TRUE(model.ShowsAlert(display, *game)) << unusable.what;
        if (unusable.mend) {
            unusable.mend(data);
            EXPECT_TRUE(model.TapTryAgainUntilHome(display, *game))
                << unusable.what << game->readAllStandardError().toStdString();
        }
    }
}

/// Whether the program has the file open.
bool HasOpen(const QProcess& program, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path descriptors =
        "/proc/" + std::to_string(program.processId()) + "/fd";
    for (const auto& descriptor : std::filesystem::directory_iterator(descriptors, error)) {
        if (std::filesystem::read_symlink(descriptor.path(), error) == file) {
            return true;
        }
    }
    return false;
}

/// Sets the size of the game's window, as a person would by its frame.
void Resize(const VirtualDisplay& display, QSize size) {
    Process xdotool("xdotool",
                    {"search", "--name", "^Quorvex$", "windowsize", "%@",
                     QString::number(size.width()), QString::number(size.height())},
                    display.Name());
    EXPECT_EQ(xdotool.ExitCode(), 0);
}

TEST(GameProgram, AnswersWhileTryAgainWaitsForADatabaseThatAnotherProgramHolds) {
    const AlertThenHome model(G::BC_RESPONSE_BAD_SNS);
    const ScratchFolder folder;
    { const server::ServerThread server({.dataFolder = folder.Path()}); }
    const std::filesystem::path database = folder.Path() / "server.db";
    std::optional<SQLite::Database> holder(std::in_place, database.string(),
                                           SQLite::OPEN_READWRITE);
    holder->exec("BEGIN EXCLUSIVE");

    const VirtualDisplay display;
    Process game(QUORVEX_GAME_PROGRAM, {"--data-dir", folder.Path().c_str()}, display.Name());
    const std::string locked = UnusableDatabaseLine(folder.Path(), "database is locked");
    EXPECT_EQ(LineOnStandardError(game, "cannot use"), locked);
    ASSERT_TRUE(model.ShowsAlert(display, game));

    // Try Again's start waits for the lock; meanwhile the window is laid out again at a new size.
    model.TapTryAgain(display);
    for (const QDeadlineTimer deadline(kPatience); !HasOpen(game, database);) {
        ASSERT_FALSE(deadline.hasExpired()) << "the start never opened the database";
        QThread::msleep(5);
    }
    const QImage waiting = display.Screen().copy();
    const QRect smaller(0, 0, 1024, 640);
    Resize(display, smaller.size());
    EXPECT_TRUE(ComesToShow(
        display,
        [&](const QImage& seen) { return !Alike(seen.copy(smaller), waiting.copy(smaller)); },
        game));
    EXPECT_THAT(game.readAllStandardError().toStdString(), Not(HasSubstr("cannot use")))
        << "the window answered only once the start had failed";

    Resize(display, {1280, 800});
    EXPECT_EQ(LineOnStandardError(game, "cannot use"), locked);
    EXPECT_TRUE(model.ShowsAlert(display, game));
    holder.reset();
    model.TapTryAgain(display);
    EXPECT_TRUE(model.ShowsHome(display, game)) << game.readAllStandardError().toStdString();
}

/// The game on a disk whose every change of a file's mode waits as long as the file `modeChanges`
/// says, in milliseconds.
std::unique_ptr<Process> GameOnASlowDisk(const std::filesystem::path& dataFolder,
                                         const std::filesystem::path& modeChanges,
                                         const VirtualDisplay& display) {
    // The address sanitizer's library wants to come first, and the slow disk leaks nothing.
    return std::make_unique<Process>(
        "env",
        QStringList{
            "LD_PRELOAD=" QUORVEX_SLOW_DISK,
            QString::fromStdString("QUORVEX_SLOW_MODE_CHANGES=" + modeChanges.string()),
            "ASAN_OPTIONS=" + qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0",
            QUORVEX_GAME_PROGRAM, "--data-dir", dataFolder.c_str()},
        display.Name());
}

TEST(GameProgram, TryAgainComesBackToTheAlertWhileAStartIsHeldUpAndGoesHomeOnceItHasEnded) {
    const AlertThenHome model(G::BC_RESPONSE_BAD_SNS);
    const ScratchFolder folder;
    { const server::ServerThread server({.dataFolder = folder.Path()}); }
    const std::filesystem::path database = folder.Path() / "server.db";
    const std::filesystem::path outbox = folder.Path() / "outbox";
    std::filesystem::create_directory(outbox);
    std::filesystem::permissions(outbox, std::filesystem::perms::owner_all);
    std::optional<SQLite::Database> holder(std::in_place, database.string(),
                                           SQLite::OPEN_READWRITE);
    holder->exec("BEGIN EXCLUSIVE");

    // Each change of a file's mode waits as long as the control file says.
    const ScratchFolder controls;
    const std::filesystem::path modeChanges = controls.Path() / "mode-changes";
    const VirtualDisplay display;
    const std::unique_ptr<Process> game = GameOnASlowDisk(folder.Path(), modeChanges, display);
    EXPECT_EQ(LineOnStandardError(*game, "cannot use"),
              UnusableDatabaseLine(folder.Path(), "database is locked"));
    ASSERT_TRUE(model.ShowsAlert(display, *game));

    // The lock is gone, but the start that Try Again makes is held up where the server closes its
    // outbox to others again, for far longer than anybody waits.
    holder.reset();
    constexpr int kHeldUp = 12'000;
    WriteFile(modeChanges, std::to_string(kHeldUp));
    std::filesystem::permissions(outbox, std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    const QDeadlineTimer startEnds(kHeldUp + 1000);
    model.TapTryAgain(display);
    QThread::msleep(1500);
    EXPECT_TRUE(model.ShowsAlert(display, *game));
    EXPECT_FALSE(startEnds.hasExpired()) << "the alert came only with the start's end";
    EXPECT_EQ(LineOnStandardError(*game, "has not started"),
              "quorvex: the server has not started within 5 seconds, and goes on starting\n");

    std::filesystem::remove(modeChanges);
    QThread::msleep(startEnds.remainingTime());
    model.TapTryAgain(display);
    EXPECT_TRUE(model.ShowsHome(display, *game)) << game->readAllStandardError().toStdString();
}

TEST(GameProgram, OpensOnTheAlertWhileItsFirstStartIsHeldUpAndGoesHomeOnceItHasEnded) {
    const AlertThenHome model(G::BC_RESPONSE_BAD_SNS);
    const ScratchFolder folder;
    { const server::ServerThread server({.dataFolder = folder.Path()}); }
    // An outbox left open to others, which the start closes again: there it is held up.
    const std::filesystem::path outbox = folder.Path() / "outbox";
    std::filesystem::create_directory(outbox);
    std::filesystem::permissions(
        outbox, std::filesystem::perms::owner_all | std::filesystem::perms::group_read);
    const ScratchFolder controls;
    const std::filesystem::path modeChanges = controls.Path() / "mode-changes";
    constexpr int kHeldUp = 12'000;
    WriteFile(modeChanges, std::to_string(kHeldUp));

    const VirtualDisplay display;
    const QDeadlineTimer startEnds(kHeldUp);
    const std::unique_ptr<Process> game = GameOnASlowDisk(folder.Path(), modeChanges, display);
    EXPECT_TRUE(model.ShowsAlert(display, *game));
    EXPECT_FALSE(startEnds.hasExpired()) << "the window showed nothing until the start had ended";
    EXPECT_EQ(LineOnStandardError(*game, "has not started"),
              "quorvex: the server has not started within 5 seconds, and goes on starting\n");

    std::filesystem::remove(modeChanges);
    QThread::msleep(startEnds.remainingTime() + 1000);
    model.TapTryAgain(display);
    EXPECT_TRUE(model.ShowsHome(display, *game)) << game->readAllStandardError().toStdString();
}

}  // namespace
}  // namespace quorvex::test
