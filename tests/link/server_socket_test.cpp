/*
 * Drives one simple command through lost, stalled, refused and broken connections, and checks when
 * the link sends it again, when it gives up with an alert and what it leaves behind. Ping counts
 * answers, so a request answered twice or a dropped one coming back shows in the total. Time moves
 * through Wait, with kTimeOut as the point where a silent reply has been noticed. After giving up,
 * the link takes new work once ClearErrors has run.
 */
#include "link/server_socket.h"

#include <gmock/gmock.h>

#include "link/account_commands.h"
#include "link/request_queue.h"
#include "protocol/type_ids.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The first tick of the watchdog after a 3000 ms limit.
constexpr int kTimeOut = 4500;

class ServerSocket : public LinkFixture {
protected:
    void Ping() {
        cSC_UT_InternetTest::Go([this] { ++answers; });
    }

    // Callers clear application.calls first and run ClearErrors afterwards, because one alert and
    // one CWS_Hide() are expected per round. The callbacks of dropped commands must not run, and
    // no timer may be left to wake the link.
    void ExpectGivenUp() {
        EXPECT_THAT(application.alerts, ElementsAre(TID::TMA_ERROR_INTERNET));
        EXPECT_TRUE(cError::Internet());
        EXPECT_EQ(application.Count("CWS_Hide()"), 1);
        EXPECT_FALSE(clock.HasTimers());
        EXPECT_EQ(answers, 0);
    }

    int answers = 0;
};

TEST_F(ServerSocket, ResentRequestIsNotJoinedToThePiecesOfItsFirstReply) {
    for (const Mischief& mischief :
         {mischief::Stall(), mischief::Stall(3), mischief::Drop(), mischief::Drop(6)}) {
        peer.requests.clear();
        peer.SpoilNext(mischief);
        Ping();
        // The limit has just been reached but the watchdog has not acted on it, so the second send
        // waits until 4500 ms.
        Wait(3000);
        EXPECT_EQ(peer.requests.size(), 1U);

        Wait(kTimeOut - 3000);
        ASSERT_EQ(peer.requests.size(), 2U);
        EXPECT_EQ(peer.requests[1].envelope, peer.requests[0].envelope);
        EXPECT_NE(peer.requests[1].connection, peer.requests[0].connection);
    }
    EXPECT_EQ(answers, 4);
    EXPECT_THAT(application.alerts, IsEmpty());
}

TEST_F(ServerSocket, EachPieceRestartsTheReplyTimer) {
    // Holds back all but the first byte, which is not delivered either: the Babble below supplies
    // it as the latch byte. The waits come to 5000 ms, past the limit, but neither pause is longer
    // than 2500 ms.
    peer.SpoilNext([](const Bytes& reply) {
        return Delivery{.held = {reply.begin() + 1, reply.end()}};
    });
    Ping();
    Wait(2500);
    peer.Babble({G::BC_LATCH_RESPONSE});
    Wait(2500);
    peer.Release();
    peer.Settle();

    EXPECT_EQ(answers, 1);
    EXPECT_EQ(peer.requests.size(), 1U);
}

TEST_F(ServerSocket, ResendsAreBoundedEvenIfEveryReplyStarts) {
    for (const Mischief& mischief : {mischief::Stall(), mischief::Stall(6)}) {
        peer.Behave();
        peer.requests.clear();
        application.calls.clear();
        peer.SpoilNext(mischief, ScriptedPeer::kAlways);
        Ping();
        Ping();
        // Ten time-outs leave room for more sends than the five expected for both commands
        // together.
        Wait(10 * kTimeOut);

        EXPECT_EQ(peer.requests.size(), 5U);
        ExpectGivenUp();
        ClearErrors();
    }
}

TEST_F(ServerSocket, UnreachableServerGetsThreeAttemptsAndThenNothingUntilTryAgain) {
    for (const auto reach : {ScriptedPeer::Reach::Refused, ScriptedPeer::Reach::NoAnswer}) {
        peer.reach = reach;
        peer.connectionAttempts = 0;
        application.calls.clear();
        Ping();
        Wait(3 * kTimeOut);
        ExpectGivenUp();

        // In the error state a new command starts no connection, so the count stays at three.
        Ping();
        EXPECT_EQ(peer.connectionAttempts, 3);
        ClearErrors();
    }

    peer.Behave();
    peer.SpoilNext(mischief::Stall());
    Ping();
    Wait(kTimeOut);
    // Of five commands just the last is answered; those given up on do not come back.
    EXPECT_EQ(answers, 1);
}

TEST_F(ServerSocket, AServerThatRestartsWithinTheTimeOutIsReachedWithoutAnAlert) {
    // A restart closes the connections and refuses new ones for a second or two. The request may
    // find the link idle, or be on its way; either way it meets the refusals.
    const Callback restarts[] = {[&] {
                                     peer.HangUp();
                                     peer.Settle();
                                     peer.reach = ScriptedPeer::Reach::Refused;
                                     Ping();
                                 },
                                 [&] {
                                     // The open connection still carries the request. Its reply is
                                     // lost, and the refusal meets the resend, which needs a new
                                     // connection.
                                     peer.reach = ScriptedPeer::Reach::Refused;
                                     peer.SpoilNext(mischief::Drop());
                                     Ping();
                                     Wait(kTimeOut);
                                 }};
    for (const Callback& restart : restarts) {
        Ping();
        peer.Settle();
        restart();
        Wait(1500);
        peer.reach = ScriptedPeer::Reach::Normal;
        Wait(3 * kTimeOut);
    }
    // Two commands in each of the two rounds, one before the restart and one during it.
    EXPECT_EQ(answers, 4);
    EXPECT_THAT(application.alerts, IsEmpty());
}

TEST_F(ServerSocket, GivingUpNamesTheAddressAndWhyInOneLine) {
    const std::pair<ScriptedPeer::Reach, const char*> cases[] = {
        {ScriptedPeer::Reach::Refused, "connection refused"},
        {ScriptedPeer::Reach::NoAnswer, "timed out"}};
    for (const auto& [reach, reason] : cases) {
        peer.reach = reach;
        application.calls.clear();
        testing::internal::CaptureStderr();
        Ping();
        Wait(3 * kTimeOut);
        // The whole of stderr is compared, so three failed attempts must give one line between
        // them.
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            "quorvex: cannot reach the server at " + peer.addresses + ":443: " + reason + "\n");
        ExpectGivenUp();
        ClearErrors();
    }
}

TEST_F(ServerSocket, TroubleOnAnIdleLinkReplaysNothing) {
    // replies.at(0) is read when the lambda runs, by which time the first Ping has been answered.
    const Callback troubles[] = {[&] { peer.Babble(peer.replies.at(0)); },
                                 [&] { peer.BreakConnections(); }, [&] { peer.HangUp(); }};
    Ping();
    for (const Callback& trouble : troubles) {
        peer.Settle();
        trouble();
        Wait(2 * kTimeOut);
        Ping();
    }
    peer.Settle();

    EXPECT_EQ(answers, 4);
    EXPECT_EQ(peer.requests.size(), 4U);
    EXPECT_THAT(application.alerts, IsEmpty());
}

TEST_F(ServerSocket, IdleConnectionIsClosedWithANotice) {
    Ping();
    Wait(49'999);
    EXPECT_EQ(peer.closeNotices, 0);
    // Brings the idle time to 51,499 ms, so the notice must fall after 49,999 ms and by then.
    Wait(1500);
    EXPECT_EQ(peer.closeNotices, 1);

    Ping();
    peer.Settle();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(peer.connectionAttempts, 2);
    EXPECT_THAT(peer.logLines, IsEmpty());
}

TEST_F(ServerSocket, ConnectCallbackSharesAnAttemptWithARequestAndEndsWithAReset) {
    cTCP_Socket::Connect([] { FAIL() << "Dropped by the reset"; });
    cTCP_Request::Reset();
    // The attempt cut off by the reset is not to be counted.
    peer.connectionAttempts = 0;

    cTCP_Socket::Connect([&] { Ping(); });
    // A waiting connect callback counts as work in hand before its request is queued.
    EXPECT_TRUE(cTCP_Request::Busy());
    Ping();
    peer.Settle();

    EXPECT_EQ(answers, 2);
    EXPECT_EQ(peer.connectionAttempts, 1);
}

}  // namespace
}  // namespace quorvex::test
