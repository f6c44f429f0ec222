/*
 * Holds back the reply to one command and checks the two timing lines that reach the peer, the log
 * file written and the loopback host used for the lookup.
 */
#include <gmock/gmock.h>

#include "link/account_commands.h"
#include "link/server_address.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::Field;
using testing::UnorderedElementsAre;

using DevelopmentLink = LinkFixture;

TEST_F(DevelopmentLink, LogsItsTimingsAndKeepsToThisMachineAndItsOwnFiles) {
    peer.SpoilNext(mischief::Stall());
    cSC_UT_InternetTest::Go({});
    // The clock moves 120 ms while the reply is held, and this becomes the logged request time.
    Wait(120);
    peer.Release();
    peer.Settle();

    const auto timing = [](const char* text) {
        return AllOf(Field(&ScriptedPeer::LogLine::kind, 1),
                     Field(&ScriptedPeer::LogLine::text, EndsWith(text)));
    };
    EXPECT_THAT(peer.logLines,
                UnorderedElementsAre(timing(": Connect,0 ms"), timing(": Request,120 ms")));
    EXPECT_TRUE(files.contents.contains("LS_LOG.dev"));
    EXPECT_EQ(cServer::LookupHost(), "127.0.0.1");
}

}  // namespace
}  // namespace quorvex::test
