/*
 * Steps the clock through the two countdowns a reply can start, a banner and then a blocking
 * notice, up to the restart of the link. Reply sends a command whose reply is altered, and After
 * advances time and returns the last call the application saw.
 */
#include "link/maintenance.h"

#include <gmock/gmock.h>

#include "link/account_commands.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

class Maintenance : public LinkFixture {
protected:
    /// Whether the reply reached its command.
    bool Reply(Mischief mischief) {
        bool answered = false;
        peer.SpoilNext(std::move(mischief));
        cSC_UT_InternetTest::Go([&] { answered = true; });
        peer.Settle();
        return answered;
    }

    /// The last call to the application within that time, if any.
    std::string After(int milliseconds) {
        application.calls.clear();
        Wait(milliseconds);
        return application.calls.empty() ? "" : application.calls.back();
    }
};

TEST_F(Maintenance, BannerThenBlockingCountdownThenRestart) {
    EXPECT_TRUE(Reply(mischief::Maintenance(10, 20)));

    // Four seconds are added to the 10 given: 14 shows at 250 ms, 2 at 12,250 ms, and at 13,250 ms
    // the banner goes.
    EXPECT_EQ(After(250), "ssMM_Stage1(14)");
    EXPECT_EQ(After(12'750), "ssMM_Stage1(2)");
    EXPECT_EQ(After(250), "shMM_Stage1()");
    EXPECT_EQ(application.Count("tmaMM_Stage2(-1)"), 1);
    EXPECT_EQ(After(500), "tmaMM_Stage2(24)");
    EXPECT_EQ(After(22'500), "tmaMM_Stage2(2)");
    EXPECT_EQ(After(500), "Startup_Comms()");
    EXPECT_EQ(After(5000), "");
}

TEST_F(Maintenance, BlockingNoticeDropsItsReplyAndTheRestartClearsErrorStates) {
    EXPECT_FALSE(Reply(mischief::Maintenance(0, 300)));
    EXPECT_EQ(After(499), "");
    EXPECT_EQ(After(1), "tmaMM_Stage2(304)");

    cF::SGH("cTest", "Countdown", 10);
    cError::Internet_Set();
    // The notice showed 304 at 500 ms; it reaches 2 after 302 s, and the restart comes one second
    // later.
    EXPECT_EQ(After(303'000), "Startup_Comms()");
    EXPECT_FALSE(cError::Any());
    EXPECT_EQ(cF::ShownCount(), 0);
    EXPECT_TRUE(StartUp());
}

TEST_F(Maintenance, RejectedBlockLeavesTheCountdownButUnreadableDataStopsIt) {
    Reply(mischief::Maintenance(100, 0));
    EXPECT_FALSE(Reply(mischief::Maintenance(0, 0)));
    EXPECT_EQ(After(250), "ssMM_Stage1(104)");

    EXPECT_FALSE(Reply(mischief::EditBody([](Bytes& body) { body = {0, 9, 9, 9}; })));
    // 200 s is longer than the 104 s banner, so a countdown still running would have shown up.
    EXPECT_EQ(After(200'000), "");
}

}  // namespace
}  // namespace quorvex::test
