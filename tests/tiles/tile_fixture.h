#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game/element_decoder.h"
#include "game/glyphs.h"
#include "platform/services.h"
#include "support/fake_application.h"
#include "support/question_blocks.h"
#include "support/question_log_spy.h"
#include "support/test_window.h"
#include "support/tile_text.h"

namespace quorvex::test {

/// A window with the real pictures and the built-in digits, before any glyph block has come.
class TileFixture : public testing::Test {
protected:
    TileFixture() { cNI_Digits_Local::Setup(); }

    /// A new component on the display.
    template <typename Kind>
    Kind& Shown() {
        Kind* component = nullptr;
        window.DesignArea().Add(ui::Make<Kind>().Keep(component));
        return *component;
    }

    struct Application : FakeApplication {
        platform::PicturePointer GetBitmap(std::string_view szGID) override {
            return platform::GetPictures().Find(szGID);
        }
    };

    TestWindow window;
    Application application;
    QuestionLogSpy log;
};

/// Everything of that kind that is on view in the component, in the order of the tree.
template <typename Kind>
std::vector<const Kind*> ShownParts(const ui::Component& component) {
    std::vector<const Kind*> parts;
    if (const auto* part = dynamic_cast<const Kind*>(&component)) {
        parts.push_back(part);
    }
    for (const ui::Component* child : component.Children()) {
        if (child->Visible()) {
            std::ranges::copy(ShownParts<Kind>(*child), std::back_inserter(parts));
        }
    }
    return parts;
}

/// A chunk from its runs of cells, such as "__12", and its operators. "_" is no digit and "?" the
/// blank; spaces are only for the eye.
inline Bytes Chunk(int type, std::string_view cells, const std::vector<int>& operators = {}) {
    std::vector<int> codes;
    for (const char cell : cells) {
        if (cell != ' ') {
            codes.push_back(cell == '_' ? kNoDigit : cell == '?' ? kBlankDigit : cell - '0');
        }
    }
    codes.insert(codes.end(), operators.begin(), operators.end());
    return ElementChunk(type, codes);
}

}  // namespace quorvex::test
