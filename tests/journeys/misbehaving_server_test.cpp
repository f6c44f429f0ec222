#include <gmock/gmock.h>

#include "link/account_commands.h"
#include "protocol/command_ids.h"
#include "support/journey.h"
#include "support/scripted_peer.h"

namespace quorvex::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;

TEST(MisbehavingServer, ATruncatedReplyIsAskedForAgainAndADamagedOneEndsOnTryAgain) {
    Journey game({.preparePeer = [](ScriptedPeer& peer) {
        peer.SpoilCommand(CID::UT_ADD, mischief::Drop(12));
    }});
    EXPECT_TRUE(game.Shows("Connecting to our servers...")) << game;
    game.Advance(4500);
    EXPECT_TRUE(game.Shows("Welcome!")) << game;

    game.Peer().SpoilNext(mischief::Damage(0));
    cSC_UT_InternetTest::Go({});
    game.Settle();
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Application Error!", "Error Code: E0101"}));
    EXPECT_THAT(game.TakeFaults(), Contains(HasSubstr("Latch mismatch")));

    game.Tap("Try Again");
    game.Advance(1000);
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

}  // namespace
}  // namespace quorvex::test
