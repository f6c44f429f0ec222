/*
 * Shows the difficulties of one training in a combo box beside the Start button and turns the
 * choice into the ids that requests carry. The combo's list comes from `Setup`, so that runs
 * before a difficulty or an id is asked for.
 */
#include "training/play_panel.h"

#include "foundation/bits.h"
#include "screen/buttons.h"
#include "training/catalogue.h"

namespace quorvex {

QX_Training_Play::QX_Training_Play(Callback cbComboChanged, Callback ckStartGame) {
    Add(Framed(HW({.width = Full, .height = Full, .gap = 80},
                  Combo().Keep(comboDifficulty).Sized(1150).OnChange(std::move(cbComboChanged)),
                  Button(GID::BUTTON_START, 200).OnTap(std::move(ckStartGame)))));
}

void QX_Training_Play::Setup(int nTrainingID_ZeroBase) {
    g_nTrainingID_ZeroBase = nTrainingID_ZeroBase;
    comboDifficulty->SetList(cQX_List_Training_Difficulty::Get(nTrainingID_ZeroBase));
}

void QX_Training_Play::Reload() {
    // The index is read first, because `Setup` replaces the list and moves the selection to the
    // easiest.
    const int selected = comboDifficulty->SelectedIndex();
    Setup(g_nTrainingID_ZeroBase);
    comboDifficulty->SetSelectedIndex(selected);
}

int QX_Training_Play::GetDifficulty() const {
    const sComboList_Item* item = comboDifficulty->SelectedItem();
    if (item == nullptr) {
        cF::FCF("QX_Training_Play", "GetDifficulty", 10);
        return 0;
    }
    return item->GetItemID();
}

int QX_Training_Play::GetTrainingID() const {
    // Training 3 at difficulty 2 gives 1000 + 300 + 2 = 1302. With nothing selected the difficulty
    // counts as 0.
    return cQX_TrainingID::Create(g_nTrainingID_ZeroBase, GetDifficulty());
}

int QX_Training_Play::TrainingID_Bytes() const {
    return cTrainingID_Bytes::Create(g_nTrainingID_ZeroBase, GetDifficulty(), 0, 0);
}

}  // namespace quorvex
