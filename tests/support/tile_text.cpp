/*
 * Turns a component tree back into the text that a player reads. `Read` descends through the
 * visible children and joins their pieces with generous spacing, which `TileText` then evens out;
 * `ShownTiles` finds the tiles to read.
 */
#include "support/tile_text.h"

#include <sstream>

#include "game/glyphs.h"
#include "tiles/number_view.h"
#include "tiles/tile.h"

namespace quorvex::test {
namespace {

template <typename Kind>
bool Is(const ui::Component& component) {
    return dynamic_cast<const Kind*>(&component) != nullptr;
}

char DigitShownBy(const ui::PictureView& glyph) {
    for (int digit = 0; digit <= 9; ++digit) {
        if (glyph.Picture() == cNI_Digits_Local::Get(cNI_Digits_Local::kFirstCode + digit)) {
            return static_cast<char>('0' + digit);
        }
    }
    return '#';
}

/// With more spaces than are needed.
std::string Read(const ui::Component& component, bool inNumberCell) {
    // The kinds are tested before the caption, so their own captions or children are not read.
    if (Is<Symbol>(component)) {
        return ".";
    }
    if (Is<QX_FractionLine>(component)) {
        return "/";
    }
    if (const auto* glyph = dynamic_cast<const ui::PictureView*>(&component);
        glyph != nullptr && inNumberCell) {
        return {DigitShownBy(*glyph)};
    }
    if (component.Caption() == "−") {
        return " - ";
    }
    if (const std::string caption = component.Caption(); !caption.empty()) {
        // Inside a number cell, pieces join without spaces, so "1" and "2" read "12". Elsewhere a
        // caption gets spaces around it, but none before a percent sign: "25" and "% of" read "25%
        // of".
        return inNumberCell ? caption : (caption.starts_with('%') ? "" : " ") + caption + " ";
    }
    // The leading space parts a whole number from its fraction: "2" and "1/3" read "2 1/3", not
    // "21/3".
    std::string text = Is<FractionColumn>(component) ? " " : "";
    for (const ui::Component* child : component.Children()) {
        if (child->Visible()) {
            text += Read(*child, inNumberCell || Is<NI>(component));
        }
    }
    return text;
}

void CollectTiles(const ui::Component& component, std::vector<const ui::Component*>& tiles) {
    if (!component.Visible()) {
        return;
    }
    if (Is<QX_GQ_Element>(component)) {
        tiles.push_back(&component);
        // The search stops at a tile, so one nested inside another is not listed.
        return;
    }
    for (const ui::Component* child : component.Children()) {
        CollectTiles(*child, tiles);
    }
}

}  // namespace

std::string TileText(const ui::Component& tile) {
    std::istringstream words(Read(tile, false));
    std::string text;
    for (std::string word; words >> word;) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

std::vector<const ui::Component*> ShownTiles(const ui::Component& root) {
    std::vector<const ui::Component*> tiles;
    if (root.Shown()) {
        CollectTiles(root, tiles);
    }
    return tiles;
}

}  // namespace quorvex::test
