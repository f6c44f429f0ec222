/*
 * Runs the link over real sockets, first straight against the server program and then through a
 * relaying peer that spoils replies. StartAndPlay forgets the identity and tables held in memory
 * before it starts the link, so on a later start the stored files have to supply them. Real time
 * passes while it waits, and it moves the manual clock along with it.
 */
#include <QTest>
#include <gmock/gmock.h>

#include "link/account_commands.h"
#include "link/echo.h"
#include "link/envelopes.h"
#include "link/request_queue.h"
#include "link/server_address.h"
#include "link/startup_exchanges.h"
#include "platform/qt/qt_files.h"
#include "protocol/type_ids.h"
#include "support/link_fixture.h"
#include "support/loopback_server.h"
#include "support/server_process.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The link and the server program, with nothing between them.
class RealServer : public testing::Test {
protected:
    static constexpr int kGameMillisecondsPerLook = 100;

    RealServer() {
        // Port 0 lets the system pick a free port, and StartListening returns the one the lookup
        // has to use.
        cServer::Set(SID::QX, SVR::QX);
        cServer::SetLookup("127.0.0.1", server.StartListening(0));
    }
    ~RealServer() override { Kill(); }

    void Kill() {
        server.process.kill();
        // kill() can return before the process has ended; waiting frees the port for a server that
        // is to start on it again.
        server.process.waitForFinished();
    }

    /// Starts as a new process would, and says whether a command and an echo then go through.
    bool StartAndPlay() {
        cSSL::Set({});
        cUPID::Reset();
        bool passed = false;
        StartServerLink(
            [&] { cSC_UT_InternetTest::Go([&] { cSC_DOR::Get([&] { passed = true; }, true); }); });
        // The game's time goes by slowly, so that a server that is gone is given up on.
        return QTest::qWaitFor(
                   [this] {
                       clock.Advance(kGameMillisecondsPerLook);
                       // Busy also ends when the link gives up, which is why passed is checked as
                       // well.
                       return !cTCP_Request::Busy();
                   },
                   60'000) &&
               passed;
    }

    ServerProcess server;
    // Declared before files, which takes its path while being constructed.
    ScratchFolder storage;
    ManualClock clock;
    platform::QtFiles files{{.storage = QString::fromStdString(storage.Path())}};
    platform::QtNetwork network;
    LinkApplication application;
};

TEST_F(RealServer, IdentityAndTablesServeOnASecondStartAndAfterTheServerWasKilled) {
    ASSERT_TRUE(StartAndPlay());
    const auto issued = std::pair(cUPID::Get(), cSSL::Tables());
    EXPECT_NE(issued.first, Bytes(G::LENGTH_UPID));

    ASSERT_TRUE(StartAndPlay());
    EXPECT_EQ(std::pair(cUPID::Get(), cSSL::Tables()), issued);

    Kill();
    EXPECT_FALSE(StartAndPlay());
    EXPECT_THAT(application.TakeFaults(), IsEmpty());

    // The same port is used again, so the address the link knows still holds.
    server.StartListening(cServer_Port::Get());
    ASSERT_TRUE(StartAndPlay());
    EXPECT_EQ(std::pair(cUPID::Get(), cSSL::Tables()), issued);
    EXPECT_THAT(application.alerts, ElementsAre(TID::TMA_ERROR_INTERNET));
}

class RelayedServer : public LinkFixture {
protected:
    RelayedServer() : LinkFixture(ScriptedPeer::Mode::Relay) {
        cServer::SetLookup("127.0.0.1", server.Port());
    }

    LoopbackServer server;
};

TEST_F(RelayedServer, StartUpSurvivesLosingOrSplittingAnyOneReply) {
    for (std::size_t step = 0; step < 4; ++step) {
        for (const Mischief& mischief :
             {mischief::Drop(), mischief::Drop(9), mischief::Stall(5), mischief::ByteByByte()}) {
            // With no stored tables or identity, the start makes all four exchanges.
            files.contents.clear();
            // Requests pile up over the rounds, so the step is counted from those already made.
            peer.Spoil(peer.requests.size() + step, mischief);
            StartUp();
            Wait(4500);
            EXPECT_TRUE(ready) << step;
        }
    }
    EXPECT_THAT(application.alerts, IsEmpty());
}

}  // namespace
}  // namespace quorvex::test
