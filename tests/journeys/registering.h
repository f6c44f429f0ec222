#pragma once

#include <string>
#include <vector>

#include "account/security_code.h"
#include "screen/windows.h"
#include "support/journey.h"
#include "support/tile_text.h"

// What the journeys that register a player through the forms share.
namespace quorvex::test {

template <class Kind>
void CollectWithin(ui::Component& component, std::vector<Kind*>& found) {
    if (auto* const match = dynamic_cast<Kind*>(&component)) {
        found.push_back(match);
    }
    for (ui::Component* child : component.Children()) {
        CollectWithin(*child, found);
    }
}

/// The digits of the security code on view, or "" while there is none.
inline std::string SecurityCodeOnView() {
    std::vector<UserRegistered_SecurityCode*> pictures;
    CollectWithin(*cW::Get(W::USER_REGISTER_SECURITY), pictures);
    return pictures.empty() || !pictures.front()->Shown() ? "" : TileText(*pictures.front());
}

/// Fills in the text fields on view from the first.
inline void FillIn(Journey& game, const std::vector<std::string>& entries) {
    for (std::size_t field = 0; field < entries.size(); ++field) {
        game.Fill(field, entries[field]);
    }
}

}  // namespace quorvex::test
