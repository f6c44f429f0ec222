/*
 * Shows one training as two lines of description over its number of plays, and opens that training
 * when tapped. `Load` copies the training into the tile, and `Select` hands this copy on, so a
 * tile can be reused for another training.
 */
#include "training/training_tile.h"

#include "foundation/application.h"
#include "link/play_counts.h"

namespace quorvex {
namespace {

struct Look {
    BoxStyle frame;
    double descriptionSize;
    double playCountSize;
};

// Only the list's look has a fixed size; the other sets padding instead.
constexpr Look kList{{.width = 1700, .height = 550, .gap = 0}, 220, 180};
constexpr Look kDetail{{.gap = 0, .padding = Insets(125, 30)}, 200, 150};

}  // namespace

QX_Training_Item::QX_Training_Item(Type type) {
    const Look& look = type == Type::List ? kList : kDetail;
    Add(Framed(
        VW(look.frame,  //
           Text_Title("", {.size = look.descriptionSize}).Keep(tDescription1),
           Text_Title("", {.size = look.descriptionSize}).Keep(tDescription2),
           Text("", {.size = look.playCountSize, .colour = palette::kAccent}).Keep(tPlayCount))));
    OnTap([this] { Select(); });
}

void QX_Training_Item::Load(const sQX_Training& oQX_Training) {
    g_oQX_Training = oQX_Training;
    tDescription1->SetText(oQX_Training.szDescription1);
    tDescription2->SetText(oQX_Training.szDescription2);
    cVisible::Set(tDescription2, !oQX_Training.szDescription2.empty());
    // The total is read once, here. After the counts change, the tile shows the old number until
    // it is loaded again.
    const int plays = cDB_Training_PlayCount::GetAll(oQX_Training.nTrainingID_ZeroBase);
    tPlayCount->SetText(std::to_string(plays) + " plays");
}

void QX_Training_Item::Select() {
    // Takes the training at the time of the tap, so it is the one loaded last.
    Guard("QX_Training_Item", "Select", 10,
          [this] { cApp::Get().ssTraining_Scores(g_oQX_Training); });
}

}  // namespace quorvex
