/*
 * Checks the Qt clock, sockets and files against a real event loop, a local TCP server and real
 * directories. The clock and socket tests wait with QTest::qWaitFor, which runs the event loop
 * until a condition holds, since the callbacks arrive from there. The file tests need no
 * application object.
 */
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_files.h"
#include "platform/qt/qt_network.h"
#include "support/small_disk.h"

namespace quorvex::platform {
namespace {

// Milliseconds. A wait ends as soon as its condition holds, so the length matters only for a test
// that fails.
constexpr int kPatience = 60'000;

class QtServices : public testing::Test {
    // QCoreApplication keeps a reference to the count, so the count is declared first and outlives
    // it.
    int argumentCount_ = 0;
    QCoreApplication application_{argumentCount_, nullptr};
};

TEST_F(QtServices, TimersSurviveStoppingThemselvesAndThrowing) {
    QtClock clock;
    int ticks = 0;
    int shots = 0;
    bool done = false;
    Clock::TimerId ticker = 0;
    // The exception must not leave the event loop or keep the timers below from running.
    clock.Post([] { throw std::runtime_error("posted"); });
    clock.StartTimer(0, false, [&] { ++shots; });
    // Stopped before the event loop runs, so it must not fire: shots ends at 1, not 2.
    clock.StopTimer(clock.StartTimer(0, false, [&] { ++shots; }));
    // The callback captures ticker by reference, because the id is known only once StartTimer
    // returns.
    ticker = clock.StartTimer(1, true, [&] {
        if (++ticks < 3) {
            throw std::runtime_error("tick");
        }
        clock.StopTimer(ticker);
        // Ten milliseconds leave room for a fourth tick, which would show that the 1 ms ticker had
        // not stopped.
        clock.StartTimer(10, false, [&] { done = true; });
    });

    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kPatience));
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(shots, 1);
}

TEST_F(QtServices, SocketDeliversTheLastBytesBeforeTheCloseAndMayBeDestroyedThere) {
    QtNetwork network;
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    Bytes received;
    std::unique_ptr<Socket> socket;
    // The callbacks use the socket variable, so connected must not run before Connect has returned
    // and the variable is set.
    socket = network.Connect("127.0.0.1", server.serverPort(),
                             {.connected =
                                  [&] {
                                      socket->Write(Bytes{1, 2});
                                  },
                              .received = [&](const Bytes& bytes) { received = bytes; },
                              .closed = [&] { socket.reset(); }});

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kPatience));
    QTcpSocket* peer = server.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() == 2; }, kPatience));
    peer->write(peer->readAll());
    // Closing right after the echo makes the last bytes and the close arrive close together.
    peer->disconnectFromHost();

    // Becomes null when closed destroys the socket from inside the socket's own callback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket == nullptr; }, kPatience));
    EXPECT_EQ(received, (Bytes{1, 2}));
}

TEST_F(QtServices, SocketFailsOnlyFromTheEventLoopAndNotOnceDestroyed) {
    QtNetwork network;
    int failures = 0;
    const SocketEvents events{.failed = [&](const std::string&) { ++failures; }};
    // Destroyed before the event loop runs, so its failure must not be counted.
    network.Connect("127.0.0.1", 0, events).reset();
    const auto socket = network.Connect("127.0.0.1", 0, events);
    EXPECT_EQ(failures, 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, kPatience));
    // Gives a second, unwanted failure the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, 1);
}

TEST(QtFilesTest, FilesArePrivateAndStayInsideTheirRoot) {
    const QTemporaryDir data;
    // Neither directory exists yet, so the first write also depends on their being created.
    const QString storage = data.filePath("players/local");
    QtFiles files({.storage = storage});
    const QFile::Permissions others = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther;

    ASSERT_TRUE(files.Write(FileRoot::Storage, "id", Bytes{1, 2, 3}));
    // A second write replaces the whole content: one byte remains, not three.
    ASSERT_TRUE(files.Write(FileRoot::Storage, "id", Bytes{4}));
    EXPECT_EQ(files.Read(FileRoot::Storage, "id"), Bytes{4});
    EXPECT_FALSE(QFile::permissions(storage) & others);
    EXPECT_FALSE(QFile::permissions(storage + "/id") & others);

    EXPECT_FALSE(files.Write(FileRoot::Storage, "../id", Bytes{4}));
    // No documents directory was given above, so writing there fails.
    EXPECT_FALSE(files.Write(FileRoot::Documents, "id", Bytes{4}));

    EXPECT_TRUE(files.Remove(FileRoot::Storage, "id"));
    EXPECT_EQ(files.Read(FileRoot::Storage, "id"), std::nullopt);
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(files.Remove(FileRoot::Storage, "id"));
}

TEST(QtFilesTest, AFileThatDoesNotFitOnTheDiskIsNotWrittenAndTheOldOneStays) {
    test::SmallDisk disk(64);
    const QString storage = QString::fromStdString(disk.Path() / "storage");
    QtFiles files({.storage = storage});
    ASSERT_TRUE(files.Write(FileRoot::Storage, "id", Bytes{1, 2, 3}));

    disk.Fill();
    // Tries a single byte as well as a larger file, both over an existing file and under a new
    // name.
    for (const std::size_t size : {1, 5000}) {
        EXPECT_FALSE(files.Write(FileRoot::Storage, "id", Bytes(size, 7))) << size;
        EXPECT_FALSE(files.Write(FileRoot::Storage, "new", Bytes(size, 7))) << size;
    }
    EXPECT_EQ(files.Read(FileRoot::Storage, "id"), (Bytes{1, 2, 3}));
    // Hidden files are listed too, so a leftover temporary file would show.
    EXPECT_EQ(QDir(storage).entryList(QDir::Files | QDir::Hidden), QStringList{"id"});

    disk.MakeRoom();
    // The same write succeeds once there is room, so the earlier failures leave nothing blocked.
    EXPECT_TRUE(files.Write(FileRoot::Storage, "id", Bytes(5000, 7)));
    EXPECT_EQ(files.Read(FileRoot::Storage, "id"), Bytes(5000, 7));
}

}  // namespace
}  // namespace quorvex::platform
