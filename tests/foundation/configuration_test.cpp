/*
 * Checks that settings are read with the accessor for their type, and that a mismatch gives false
 * and a fault.
 */
#include "foundation/configuration.h"

#include <gmock/gmock.h>

#include "support/fake_application.h"

namespace quorvex {
namespace {

TEST(Configuration, ALiveBuildGivesTheLiveValuesAndReportsTheWrongAccessor) {
    test::FakeApplication application;
    EXPECT_EQ(cINI::Int(INI::TCP_SOCKET_TIMEOUT_READ), 6000);
    EXPECT_EQ(cINI::Str(INI::ASSETS_DIR), "Assets/");
    EXPECT_FALSE(cINI::MB(INI::TMD));

    // The false for TMD is a real value: only this call adds a fault.
    EXPECT_FALSE(cINI::MB(INI::PLAY_MAIN_TIMEOUT));
    EXPECT_THAT(application.faults,
                testing::ElementsAre("[cINI,MB,10]  Cannot find >PLAY_MAIN_TIMEOUT<"));
}

}  // namespace
}  // namespace quorvex
