#pragma once

#include <string>
#include <vector>

#include "ui/component.h"

namespace quorvex::test {

/// What a player reads in a tile, or in anything else made of number cells, from left to right:
/// "7 x 8 = 5?", "2 1/3 + 0.25", "25% of 80", "True", "Error!". Digits are told by their shapes,
/// whatever their codes; a glyph that is not one of the built-in shapes reads "#",
/// and the minus sign "-".
std::string TileText(const ui::Component& tile);

/// Every tile on view under `root`, in the order of the component tree.
std::vector<const ui::Component*> ShownTiles(const ui::Component& root);

}  // namespace quorvex::test
