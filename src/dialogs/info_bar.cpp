/*
 * Builds both reminder bars hidden, then switches between them by visibility, so at most one
 * shows.
 */
#include "dialogs/info_bar.h"

#include <utility>

namespace quorvex {
namespace {

/// Every second piece is picked out in another colour.
Node<ui::Box> Bar(std::initializer_list<const char*> pieces) {
    auto bar = HB({.align = Centre,
                   .verticalAlign = Middle,
                   .gap = G::IB_FONT * 0.3,
                   .padding = Insets(2 * G::IB_LEFT, G::IB_TOP)});
    // Flips after every piece, starting plain: in the second bar "Register" and "lose" are picked
    // out. Adding or dropping a piece shifts the colours of those after it.
    bool highlighted = false;
    for (const char* piece : pieces) {
        bar->Add(Text(piece, {.size = G::IB_FONT, .colour = highlighted ? 0xDDDDDDU : 0xFFFFFFU}));
        highlighted = !highlighted;
    }
    return Framed(std::move(bar)).Hidden();
}

}  // namespace

IB::IB() {
    Add(VB(
        Bar({"No more room to save your scores, use", "Reset", "or", "Reset All", "to make room!"})
            .Keep(IB_NoRoom),
        Bar({"Don't forget to", "Register", "or you might", "lose", "all your data!"})
            .Keep(IB_Register)));
}

// A nullptr matches neither bar and hides both.
void IB::ShowOnly(const ui::Box* bar) {
    for (ui::Box* each : {IB_NoRoom, IB_Register}) {
        cVisible::Set(each, each == bar);
    }
}

}  // namespace quorvex
