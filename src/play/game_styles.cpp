/*
 * Finds a style by a linear search of the constant table, so the pointer it returns stays valid
 * throughout the run.
 */
#include "play/game_styles.h"

#include <algorithm>

#include "foundation/fault.h"

namespace quorvex {

const GameStyle* FindGameStyle(int id, std::string_view CN, std::string_view F) {
    const auto* style = std::ranges::find(kGameStyles, id, &GameStyle::id);
    if (style == kGameStyles.end()) {
        cF::UN(CN, F, 10, id);
        return nullptr;
    }
    return style;
}

}  // namespace quorvex
