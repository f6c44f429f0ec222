/*
 * Saves a snapshot, then tests the area of each item on the stage. Items with a caption are also
 * compared with the captioned ones met earlier in the same screen, so that each pair is compared
 * once.
 */
#include "support/layout_checks.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "screen/screen.h"

namespace quorvex::test {

void ExpectEverythingFits(TestWindow& window, const std::string& name) {
    SCOPED_TRACE(name);
    window.Snapshot(name);
    const ui::Rect stage = window.Stage().Root().StageArea().Grown(2, 2);
    // Each screen, dialogs among them, is checked by itself: a dialog may cover what lies under it.
    std::map<const ui::Component*, std::vector<ui::Rect>> captionedByLayer;
    for (const ui::Stage::Item& item : window.Stage().Items()) {
        const std::string caption = item.component.Get()->Caption();
        EXPECT_TRUE(stage.Contains({item.area.x, item.area.y}) &&
                    stage.Contains({item.area.Right(), item.area.Bottom()}))
            << caption;
        if (caption.empty()) {
            continue;
        }
        const ui::Component* layer = item.component.Get();
        // The nearest enclosing screen is the layer. Items without one end at null and share that
        // entry.
        while (layer != nullptr && dynamic_cast<const Screen*>(layer) == nullptr) {
            layer = layer->Parent();
        }
        std::vector<ui::Rect>& captioned = captionedByLayer[layer];
        for (const ui::Rect& area : captioned) {
            // The negative growth lets neighbours that merely touch pass.
            EXPECT_FALSE(item.area.Grown(-1, -1).Intersects(area)) << caption;
        }
        captioned.push_back(item.area);
    }
}

}  // namespace quorvex::test
