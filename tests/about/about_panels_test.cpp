/*
 * Checks that the panel of further apps leaves out the running one and shows the other two on a
 * page each.
 */
#include "about/about_panels.h"

#include <gmock/gmock.h>

#include "support/fake_application.h"
#include "support/test_window.h"

namespace quorvex {
namespace {

TEST(MoreApps, PagesThroughTheAppsOtherThanTheRunningOne) {
    test::TestWindow window;
    test::FakeApplication application;
    // The running product, then the apps expected on the first and second page.
    const std::tuple<int, const char*, const char*> cases[] = {
        {SID::JQ, "Wexmoor", "Quorvex"},
        {SID::WX, "Jonqual", "Quorvex"},
        {SID::QX, "Jonqual", "Wexmoor"},
    };
    for (const auto& [product, first, second] : cases) {
        application.productId = product;
        // Built anew after productId is set, so each case starts at page one.
        About_MoreApps panel;
        window.DesignArea().Attach(panel);
        panel.Start();
        window.Settle();
        EXPECT_THAT(window.Texts(), testing::IsSupersetOf({first, "1/2"}));
        window.Tap("Next page");
        EXPECT_THAT(window.Texts(), testing::IsSupersetOf({second, "2/2"}));
    }
    EXPECT_THAT(application.faults, testing::IsEmpty());
}

}  // namespace
}  // namespace quorvex
