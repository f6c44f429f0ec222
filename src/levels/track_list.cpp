/*
 * Shows the level tracks as four cards to a page. `Start` asks the server for a fresh list, while
 * turning a page only reads the list kept from the last reply. Both ways end in `cbList`, which
 * updates the pager and the cards together.
 */
#include "levels/track_list.h"

#include "foundation/application.h"
#include "foundation/difficulty.h"
#include "screen/lists.h"

namespace quorvex {
namespace {

Node<ui::Box> CardRow(const std::string& label, ui::Label*& value) {
    return HB({.verticalAlign = Middle},  //
              Text(label, {.size = 100, .width = 650}),
              Text("", {.size = 105, .colour = palette::kAccent}).Keep(value));
}

}  // namespace

Levels_Main_List_Item::Levels_Main_List_Item() {
    Add(Framed(VB({.width = 1700, .gap = 30, .padding = Insets(110, 30)},
                  SpacerDown(0),                                                          //
                  Text_Title("", {.size = 180}).Keep(tTitle), CardRow("Level:", tLevel),  //
                  CardRow("Difficulty:", tDifficulty),                                    //
                  SpacerDown(20))));
    OnTap([this] {
        // `g_nLID` is read at the time of the tap, so a card that has been loaded again opens the
        // track it now shows.
        Guard("Levels_Main_List_Item", "cbLID", 10, [this] { cApp::Get().ssLevels_LID(g_nLID); });
    });
}

void Levels_Main_List_Item::Load(const TrackSummary& track) {
    g_nLID = track.nLID;
    tTitle->SetText("Levels #" + std::to_string(track.nLID + 1));
    // An empty `nLevel` and level 0 are different: the first reads "Not played", the second "1".
    tLevel->SetText(track.nLevel ? std::to_string(*track.nLevel + 1) : "Not played");
    tDifficulty->SetText(cDifficulty::GetText(track.nDifficulty));
}

QX_Levels_Main::QX_Levels_Main() : Screen("QX_Levels_Main") {
    const auto card = [this](std::size_t position) {
        // The layout below asks for positions 0 to 3, so `LEVELS_PER_PAGE` has to be four. With
        // fewer `at` throws, and with more some pointers in `L` stay null and `cbList` would use
        // them.
        return Make<Levels_Main_List_Item>().Keep(L.at(position));
    };
    Add(TBC({.gap = 45},
            VB({.gap = 60},                        //
               HB({.gap = 60}, card(0), card(1)),  //
               HB({.gap = 60}, card(2), card(3))),
            Make<Page>().Keep(pager_)));
}

void QX_Levels_Main::Start() {
    cApp::Get().ShowView(V::QX_LEVELS_MAIN);
    // The pager counts pages from 1 and the command from 0, hence the subtraction here and the
    // addition in `cbList`.
    pager_->Setup(180, 200, 40, 50, 5,
                  [this](int nPage) { RequestPage(nPage - 1, /*bServerCall=*/false); });
    RequestPage(g_nPage, /*bServerCall=*/true);
}

void QX_Levels_Main::RequestPage(int nPage, bool bServerCall) {
    cSC_Levels_List::Go(WhileOpen(std::bind_front(&QX_Levels_Main::cbList, this)), nPage,
                        bServerCall);
}

void QX_Levels_Main::cbList(int nPage, int nPages, std::span<const TrackSummary> tracks) {
    // This is the page actually served, which may be lower than the one requested if the list has
    // become shorter.
    g_nPage = nPage;
    pager_->Set(nPages, nPage + 1);
    cList::Load(L, tracks);
    // A last page may be partly filled: with 2 tracks, cards 0 and 1 show and cards 2 and 3 are
    // hidden.
    for (std::size_t position = 0; position < L.size(); ++position) {
        L[position]->SetVisible(position < tracks.size());
    }
    sv();
}

}  // namespace quorvex
