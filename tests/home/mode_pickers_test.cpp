/*
 * Taps through the single and multi player pickers and starts a mode tile with valid and invalid
 * kinds. The fake application records the windows that were opened, the calls that were made and
 * the faults that were reported.
 */
#include "home/mode_pickers.h"

#include <gmock/gmock.h>

#include "support/fake_application.h"
#include "support/test_window.h"

namespace quorvex {
namespace {

TEST(ModePickers, EachGoOpensItsMode) {
    test::TestWindow window;
    test::FakeApplication application;
    const auto tapEveryGo = [&](auto&& picker) {
        window.DesignArea().Attach(picker);
        ss(picker);
        window.Settle();
        for (const ui::Component* go : window.FindAll("Go")) {
            window.Tap(*go);
        }
    };

    tapEveryGo(QX_Start_Single());
    tapEveryGo(QX_Start_Multi());
    // The order counts: the picker attached first must account for the earlier entries.
    EXPECT_THAT(application.opened, testing::ElementsAre(W::QX_LEVELS_MAIN, W::QX_TRAINING_SELECT));
    EXPECT_EQ(application.Count("ssMatches_List(" + std::to_string(SSID::QX_KNOCKOUT) + ")"), 1);
}

TEST(ModeTile, AnUnknownKindIsAFaultAndChangesNothingOnIt) {
    test::TestWindow window;
    test::FakeApplication application;
    QX_Start_Item tile;
    window.DesignArea().Attach(tile);
    // A valid kind comes first, so that the tile has texts which a refused Start could have
    // changed.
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
