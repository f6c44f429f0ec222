/*
 * Shows the catalogue one page at a time in four fixed tiles that are reloaded for each page.
 * `Start` asks for the play totals first, and the tiles are filled in its callback, since a tile
 * reads its total while it loads.
 */
#include "training/training_chooser.h"

#include "foundation/application.h"
#include "game/question_log.h"
#include "screen/lists.h"
#include "training/training_commands.h"

namespace quorvex {

QX_Training_Select::QX_Training_Select() : Screen("QX_Training_Select") {
    const auto tile = [this](std::size_t position) {
        return Make<QX_Training_Item>(QX_Training_Item::Type::List).Keep(L.at(position));
    };
    Add(TBC({.gap = 90},                                                           //
            HB({.gap = 90}, tile(0), tile(1)), HB({.gap = 90}, tile(2), tile(3)),  //
            Make<Page>().Keep(pager_)));
}

void QX_Training_Select::Start() {
    cApp::Get().ShowView(V::QX_TRAINING_SELECT);
    cSC_Training_PlayCount_All::Go(WhileOpen([this] { cbPlayCount_All(); }));
}

void QX_Training_Select::cbPlayCount_All() {
    // The pager is set up only while the screen has not started; a later `Start` keeps it as it
    // is.
    if (!Started()) {
        pager_->Setup(180, 200, 40, 50, 5, [this](int nPage) { cbPage(nPage); });
        pager_->Set(cQX_List_Training::Pages(), g_nPage);
    }
    // The tiles are loaded on every reply, even if the page is the same, so that they pick up new
    // totals.
    cbPage(g_nPage);
    UCD([this] {
        if (UCDF()) {
            sv();
            if (cGQ_Simulator::Active()) {
                L.front()->Select();
            }
        }
    });
}

void QX_Training_Select::cbPage(int nPage) {
    // Remembered so that a later `Start` reloads the page that was on show.
    g_nPage = nPage;
    cList::Load(L, cQX_List_Training::Page(nPage));
}

}  // namespace quorvex
