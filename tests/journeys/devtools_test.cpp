/*
 * Checks that the live build keeps the developer tools out of reach: a slogan tapped on Home opens
 * About, and direct calls to the openers and traces change nothing on view, even with a
 * developer's server.
 */
#include <gmock/gmock.h>

#include "foundation/trace.h"
#include "support/journey.h"

namespace quorvex::test {
namespace {

TEST(DeveloperToolsInTheLiveBuild, NoRouteReachesThem) {
    Journey game({.developerServer = true});
    ASSERT_TRUE(game.Shows("The online math")) << game;
    game.Tap("The online math");
    EXPECT_TRUE(game.Shows("About")) << game;
    EXPECT_FALSE(game.Shows("Testing"));

    // Not even from inside: the openers refuse, and the traces go nowhere.
    game.App().ssTesting(true, false, false);
    game.App().ssTesting_GQ_Dev();
    game.App().ssTesting_GQ_Specific();
    game.Open(W::QX_TESTING);
    game.Open(W::DEBUG);
    tm::d("a trace");
    tm::c("another");
    // Well past the second after which a console would show a trace.
    game.Advance(5000);
    EXPECT_TRUE(game.Shows("About")) << game;
    for (const char* developers :
         {"Comms DOR", "Speed Test", "Reset", "a trace", "GQ Zimulation"}) {
        EXPECT_FALSE(game.Shows(developers)) << developers;
    }
}

}  // namespace
}  // namespace quorvex::test
