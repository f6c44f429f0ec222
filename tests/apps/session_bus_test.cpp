#include "apps/session_bus.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include <QDeadlineTimer>
#include <gmock/gmock.h>

#include "support/left_behind.h"
#include "support/qt_application.h"
#include "support/scratch_folder.h"
#include "support/virtual_display.h"

namespace quorvex::test {
namespace {

using testing::IsEmpty;

/// A socket bound at the path, as a bus listens, for as long as it lives.
class BoundSocket {
public:
    explicit BoundSocket(const std::filesystem::path& path)
        : socket_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy() writes no terminating zero: the zeroed address and the byte held back supply it.
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~BoundSocket() { close(socket_); }
    // A copy would close the same descriptor a second time.
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int socket_;
};

TEST(SessionBus, IsLeftToTheEnvironmentOrFoundWithoutLaunchingOne) {
    const ScratchFolder folder;
    const std::filesystem::path& home = folder.Path();
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::create_directories(home / "file-runtime");
    // A plain file where the socket would be: the name alone must not count as a bus.
    WriteFile(home / "file-runtime" / "bus", "");
    const BoundSocket bus(home / "runtime" / "bus");
    WriteFile(home / "machine-id", "0123abcd\n");
    std::filesystem::create_directories(home / ".dbus" / "session-bus");
    // The record's name joins the machine id, without its line break, and the display number, so
    // both ":5" and "localhost:5.0" lead to "0123abcd-5". The process id is the test's own, which
    // is sure to be running.
    WriteFile(home / ".dbus" / "session-bus" / "0123abcd-5",
              "# written by the launcher\nDBUS_SESSION_BUS_ADDRESS=unix:abstract=/tmp/dbus-live\n"
              "DBUS_SESSION_BUS_PID=" +
                  std::to_string(getpid()) + "\nDBUS_SESSION_BUS_WINDOWID=4194305\n");
    // Linux gives out no process id this high, so the record for display 6 names a process that
    // cannot exist.
    WriteFile(home / ".dbus" / "session-bus" / "0123abcd-6",
              "DBUS_SESSION_BUS_ADDRESS=unix:abstract=/tmp/dbus-gone\n"
              "DBUS_SESSION_BUS_PID=999999999\n");

    const std::string none = "disabled:";
    const std::string record = "unix:abstract=/tmp/dbus-live";
    struct Case {
        std::map<std::string, std::string> environment;
        std::optional<std::string> given;
    };
    // No value means that the environment is left as it is. An empty bus address counts as none,
    // so the record is still used. Display 7 has no record, and "5" lacks the colon before the
    // number.
    const Case cases[] = {
        // A desktop's bus, and the user's own bus, are found by the bus library itself.
        {{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}, {"DISPLAY", ":5"}},
         std::nullopt},
        {{{"XDG_RUNTIME_DIR", home / "runtime"}, {"DISPLAY", ":5"}}, std::nullopt},
        // One launched for this display earlier, which still runs.
        {{{"HOME", home}, {"DISPLAY", ":5"}}, record},
        {{{"HOME", home}, {"DISPLAY", "localhost:5.0"}}, record},
        {{{"DBUS_SESSION_BUS_ADDRESS", ""}, {"HOME", home}, {"DISPLAY", ":5"}}, record},
        // None runs: not for this display, its process has gone, or nothing says where.
        {{{"HOME", home}, {"DISPLAY", ":6"}}, none},
        {{{"HOME", home}, {"DISPLAY", ":7"}}, none},
        {{{"HOME", home}, {"DISPLAY", "5"}}, none},
        {{{"XDG_RUNTIME_DIR", home / "file-runtime"}, {"HOME", home / "runtime"}}, none},
        {{}, none},
    };
    for (const Case& test : cases) {
        // The first file does not exist, so the id has to come from the second.
        const SessionBusPlaces places{
            .environment = test.environment,
            .machineIdFiles = {home / "no-machine-id", home / "machine-id"}};
        EXPECT_EQ(SessionBusToGive(places), test.given) << testing::PrintToString(test.environment);
    }
}

bool ShowsAnything(const QImage& screen) {
    for (int y = 0; y < screen.height(); y += 8) {
        for (int x = 0; x < screen.width(); x += 8) {
            // The mask drops alpha, without which opaque black would count as something shown.
            // Looking at every eighth pixel each way reads 16,000 points of a 1280 by 800 screen.
            if ((screen.pixel(x, y) & RGB_MASK) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(SessionBus, NoneIsLaunchedByTheGameWhereNoneRunsAndNoProcessIsLeftBehind) {
    const QtApplication application;
    const VirtualDisplay display;
    const ScratchFolder folder;
    // Where the bus library looks for its launcher, once the installed one is not there.
    const std::filesystem::path launched = folder.Path() / "launched";
    std::filesystem::create_directories(folder.Path() / "bin");
    // Even a call without arguments appends a line break, so any launch leaves the file with
    // something in it.
    WriteFile(folder.Path() / "bin" / "dbus-launch",
              "#!/bin/sh\necho \"$@\" >> '" + launched.string() + "'\nexit 1\n");
    std::filesystem::permissions(folder.Path() / "bin" / "dbus-launch",
                                 std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder.Path() / "runtime");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited address would settle the matter before any search for a bus.
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.Path() / "runtime"));
    environment.insert("HOME", QString::fromStdString(folder.Path()));
    environment.insert(
        "PATH", QString::fromStdString(folder.Path() / "bin") + ":" + environment.value("PATH"));

    const LeftBehind leftBehind;
    {
        Process game(QUORVEX_GAME_PROGRAM, {"--data-dir", (folder.Path() / "data").c_str()},
                     display.Name(), environment);
        // The window asks for the bus as it is shown, before anything is painted in it.
        bool shown = false;
        // Waiting for the game's end doubles as the 20 ms pause between looks, so an early exit
        // ends the loop at once.
        for (const QDeadlineTimer deadline(std::chrono::seconds(60));
             !shown && !deadline.hasExpired() && game.state() != QProcess::NotRunning;
             game.waitForFinished(20)) {
            shown = ShowsAnything(display.Screen());
        }
        EXPECT_TRUE(shown) << game.readAllStandardError().toStdString();
    }
    // Only the script would create this file, so the check counts on ReadFile giving an empty
    // string where there is none.
    EXPECT_EQ(ReadFile(launched), "");
    EXPECT_THAT(leftBehind.Processes(), IsEmpty());
}

}  // namespace
}  // namespace quorvex::test
