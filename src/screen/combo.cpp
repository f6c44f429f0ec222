/*
 * Keeps a combo's records beside the texts that it shows, both in the same order, so that the
 * selected index among the texts also finds the record.
 */
#include "screen/combo.h"

namespace quorvex {

void ItemCombo::SetList(ComboList list) {
    list_ = std::move(list);
    std::vector<std::string> texts;
    texts.reserve(list_.size());
    for (const sComboList_Item& item : list_) {
        texts.push_back(item.szItemText);
    }
    SetItems(std::move(texts));
}

const sComboList_Item* ItemCombo::SelectedItem() const {
    return SelectedIndex() < 0 ? nullptr : &list_.at(static_cast<std::size_t>(SelectedIndex()));
}

Node<ItemCombo> Combo(ComboList list, double size) {
    auto combo = Make<ItemCombo>(size);
    combo->SetList(std::move(list));
    return combo;
}

}  // namespace quorvex
