/*
 * Starts the game against servers that answer, stay silent, are down, refuse it or announce a
 * maintenance, and checks the texts on view and the requests sent. The clock moves only as far as
 * a test advances it, so the waits for giving up, trying again and the maintenance stages are
 * stepped through one by one. Faults after the start come to light with the next exchange, which
 * is why the tests send a harmless command to bring one about.
 */
#include <gmock/gmock.h>

#include "link/account_commands.h"
#include "link/server_address.h"
#include "protocol/command_ids.h"
#include "protocol/element_writer.h"
#include "server/accounts/terminal_commands.h"
#include "support/fragile_disk.h"
#include "support/journey.h"
#include "support/scratch_folder.h"
#include "support/server_client.h"
#include "support/server_process.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// Milliseconds from the tap on "Try Again" until the game connects anew.
constexpr int kTryAgainPause = 1000;

void SendAnyCommand(Journey& game) {
    cSC_UT_InternetTest::Go({});
    game.Settle();
}

/// Has the server announce a maintenance in its next reply.
void AnnounceMaintenance(Journey& game, MaintenanceNotice notice) {
    // Would put the notice into every reply while it is set, so it is taken away once the one
    // command has been answered; a later reply would otherwise announce the maintenance again.
    game.Network().tamper = [notice](ReplyEnvelope& reply) {
        reply.maintenance = WriteMaintenanceBlock(notice);
    };
    SendAnyCommand(game);
    game.Network().tamper = nullptr;
}

TEST(Startup, TheFirstStartFetchesTablesAndAnIdentityAndEndsOnHome) {
    Journey game;

    EXPECT_THAT(game.Texts(), IsSupersetOf({"Home", "Welcome!", "Login", "Register", "Start"}));
    EXPECT_FALSE(game.Shows("Connecting to our servers..."));
    EXPECT_FALSE(game.Shows("Back arrow"));
    // The order counts as well: the first two requests come with every start, the last two fetch
    // what a new player lacks.
    EXPECT_THAT(game.Network().requests, ElementsAre(G::BC_REQUEST_IPM, G::BC_REQUEST_VERIFY,
                                                     G::BC_REQUEST_SSL, G::BC_REQUEST_SERVER));
    game.Snapshot("home");
}

TEST(Startup, ALaterStartOnlyLooksTheServerUpAndKeepsItsIdentity) {
    const ScratchFolder folder;
    PlayEarlierRun({.dataFolder = folder.Path()},
                   [](Journey& game) { EXPECT_TRUE(game.Shows("Welcome!")) << game; });

    Journey game({.dataFolder = folder.Path()});
    // The tables and the identity come from the data folder of the earlier run, so the two
    // requests for them are not made.
    EXPECT_THAT(game.Network().requests, ElementsAre(G::BC_REQUEST_IPM, G::BC_REQUEST_VERIFY));
    SendAnyCommand(game);
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

TEST(Startup, ASilentServerLeavesTheStartupPanelUpUntilTheInternetError) {
    // The script answers each request with no bytes at all, so the connection stands but nothing
    // comes back.
    Journey game({.script = [](int) { return Bytes(); }});
    EXPECT_THAT(game.Texts(), ElementsAre("Connecting to our servers..."));
    game.Snapshot("alert-startup");

    game.Advance(60'000);
    EXPECT_TRUE(game.Shows("Internet Error")) << game;
}

TEST(Startup, TryAgainRecoversOnceTheServerIsUp) {
    Journey game({.serverUp = false});
    game.Advance(kGivingUpTime);
    EXPECT_THAT(game.Texts(), ElementsAre("Internet Error", testing::_, "Try Again"));
    game.Snapshot("alert-internet");

    game.Tap("Try Again");
    EXPECT_THAT(game.Texts(), testing::IsEmpty());
    // Both spans have to pass before the error returns: the pause before the new attempt, then the
    // time until that attempt is given up.
    game.Advance(kTryAgainPause + kGivingUpTime);
    EXPECT_TRUE(game.Shows("Internet Error")) << game;

    game.StartServer();
    game.Tap("Try Again");
    // Holding the replies back keeps the restart panel up long enough to be read; without it the
    // start would already have ended on Home.
    game.HoldReplies();
    game.Advance(kTryAgainPause);
    EXPECT_THAT(game.Texts(),
                ElementsAre("Restarting", "Attempting to connect", "to our servers..."));
    game.ReleaseReplies();
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

TEST(Startup, AnAddressThatHasHadItsIdentitiesForTheHourMayTryAgainLater) {
    ServerProcess program;
    const std::uint16_t port = program.StartListening(0);
    ServerClient others(port);
    others.Introduce();
    const Bytes request =
        others.CommandEnvelope(CID::UT_ADD, ElementWriter().U8(10).U8(0).U8(0).Close());
    Bytes requests;
    // Starts at 1 because Introduce has used up one identity already. With a limit of 3 an hour,
    // two more requests would exhaust it.
    for (int identity = 1; identity < server::kTemporaryIdentitiesAnHour; ++identity) {
        AppendBytes(requests, request);
    }
    ASSERT_TRUE(others.Send(requests));
    // Waits until every identity has been granted, so that the game started below is surely the
    // one too many.
    for (int identity = 1; identity < server::kTemporaryIdentitiesAnHour; ++identity) {
        ASSERT_TRUE(others.ReceiveReplyTo(CID::UT_ADD).Okay());
    }

    Journey game({.serverPort = port});
    EXPECT_THAT(game.Texts(),
                ElementsAre("Server not Started!", "Cannot connect to Server!", "Try Again"));
    game.Tap("Try Again");
    game.Advance(kTryAgainPause);
    EXPECT_TRUE(game.Shows("Server not Started!")) << "still within the hour " << game;

    // A new start of the server knows of no identities given out before.
    program.process.kill();
    program.process.waitForFinished();
    // The game must have noticed the lost connection before the server is back, or its next
    // attempt could still go to the old one.
    game.AwaitHangUp();
    // The game was given this port at its start and will try no other.
    ASSERT_EQ(program.StartListening(port), port);
    game.Tap("Try Again");
    game.Advance(kTryAgainPause);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Welcome!", "Start"})) << game;
}

TEST(Startup, HomeComesBackAfterTheConnectionWasLostOnHome) {
    Journey game;
    game.StopServer();
    SendAnyCommand(game);
    game.Advance(kGivingUpTime);
    EXPECT_THAT(game.Texts(), ElementsAre("Internet Error", testing::_, "Try Again"));

    game.StartServer();
    game.Tap("Try Again");
    game.Advance(kTryAgainPause);
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Welcome!", "Start"}));
}

TEST(Startup, AnOwnServerWhoseDiskFailsLeavesTheGameOnTheInternetErrorUntilItStartsAgain) {
    FragileDisk disk;
    Journey game;
    // Set only after the game has started, so that the failure hits the identity of the other
    // client and not the game's own.
    disk.FailNextSync();
    ServerClient other(game.ServerPort());
    EXPECT_THROW(other.Introduce(), std::runtime_error) << "its identity could not be kept";
    game.AwaitHangUp();

    SendAnyCommand(game);
    game.Advance(kGivingUpTime);
    EXPECT_THAT(game.Texts(), ElementsAre("Internet Error", testing::_, "Try Again"));
    game.Tap("Try Again");
    // Trying again does not bring the server back, so the same error returns.
    game.Advance(kTryAgainPause + kGivingUpTime);
    EXPECT_THAT(game.Texts(), ElementsAre("Internet Error", testing::_, "Try Again"));
}

TEST(Startup, AVersionThatTheServerRefusesOffersNoWayBack) {
    Journey game;
    // One version behind what the server expects, so the next command is refused.
    cServer::Set(SID::QX, SVR::QX - 1);
    SendAnyCommand(game);
    game.Advance(60'000);

    // The match is exact, which also proves that there is no "Try Again".
    EXPECT_THAT(game.Texts(),
                ElementsAre("New Version Available", "Go to the Google Play Store on your device,",
                            "and update to the latest version!"));
}

TEST(Maintenance, GoesThroughBothStagesAndBackToHome) {
    Journey game;
    AnnounceMaintenance(game, {.stage1Seconds = 10, .stage2Seconds = 61});
    game.Advance(250);
    // The game counts on past the announced length: 10 seconds read 14 after a quarter of a
    // second, and the 61 of the second stage read 65 further down.
    EXPECT_TRUE(game.Shows("Maintenance in 14 seconds")) << game;
    game.Snapshot("maintenance-banner");
    // The banner stays up while the player moves on to other screens.
    game.Tap("Start");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Single Player", "Maintenance in 14 seconds"}));

    game.Advance(13'000);
    EXPECT_THAT(game.Texts(),
                ElementsAre("Maintenance Mode", "We are currently in maintenance mode!"));
    game.Advance(500);
    EXPECT_TRUE(game.Shows("(1 minute 5 seconds)")) << game;
    game.Snapshot("alert-maintenance");

    game.Advance(65'000);
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
    // Without its first letter the word is found in either case, as in "Maintenance Mode" and "in
    // maintenance mode".
    EXPECT_FALSE(game.Mentions("aintenance")) << game;
}

TEST(Maintenance, EndsOnHomeAlthoughTheServerWentDownEarly) {
    Journey game;
    AnnounceMaintenance(game, {.stage1Seconds = 10, .stage2Seconds = 10});
    // The notice has arrived by now, so the game must go through the stages on its own count, with
    // no server to ask.
    game.StopServer();
    SendAnyCommand(game);
    game.Advance(15'000);
    EXPECT_TRUE(game.Shows("Maintenance Mode")) << game;

    // Back before the second stage runs out, as the game needs a server to return to Home.
    game.StartServer();
    game.Advance(15'000);
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
}

}  // namespace
}  // namespace quorvex::test
