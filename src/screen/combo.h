#pragma once

#include "foundation/combo_lists.h"
#include "screen/controls.h"
#include "ui/combo_box.h"

namespace quorvex {

/// A combo box over a list of combo items, each shown by its text.
class ItemCombo : public ui::ComboBox {
public:
    using ComboBox::ComboBox;

    /// Replaces the items and selects the first.
    void SetList(ComboList list);
    /// Null if nothing is selected.
    const sComboList_Item* SelectedItem() const;

private:
    ComboList list_;
};

Node<ItemCombo> Combo(ComboList list = {}, double size = 140);

}  // namespace quorvex
