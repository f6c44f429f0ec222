#include "home/mode_pickers.h"

#include <gmock/gmock.h>

#include "support/fake_application.h"
#include "support/test_window.h"

namespace quorvex {
namespace {

TEST(ModeTile, AnUnknownKindIsAFaultAndChangesNothingOnIt) {
    test::TestWindow window;
    test::FakeApplication application;
    QX_Start_Item tile;
    window.DesignArea().Attach(tile);
    tile.Start(QX_Start_Item::kLevels, [] {});
    window.Settle();
    const auto texts = window.Texts();
    ASSERT_THAT(texts, testing::Contains("Levels"));

    for (const int kind : {-1, 4}) {
        tile.Start(kind, [] {});
        window.Settle();
        EXPECT_THAT(
            application.TakeFaults(),
            testing::ElementsAre(testing::EndsWith("Unhandled (" + std::to_string(kind) + ")")));
        EXPECT_EQ(window.Texts(), texts);
    }
}

}  // namespace
}  // namespace quorvex
