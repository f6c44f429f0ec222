#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/combo_ids.h"

namespace quorvex {

/// One choice of a combo box: an id and the text shown for it.
struct sComboList_Item {
    int nItemID = 0;
    std::string szItemText;

    bool operator==(const sComboList_Item&) const = default;

    int GetItemID() const { return nItemID; }
    const std::string& GetText() const { return szItemText; }
    bool CheckItemID(int id) const { return nItemID == id; }
};

using ComboList = std::vector<sComboList_Item>;

/// What all lists of combo items share.
namespace cComboList {

inline constexpr int kNoItem = -1;

/// The text of the first item with that id; nothing for `kNoItem`. An unknown id is a fault and
/// gives the empty text.
std::optional<std::string> GetText(int nComboList_ItemID, const ComboList& acList);
/// Passes a combo's selected item on as its id. No selection is a fault.
void cb(std::function<void(int)> cbPlayedByYou_Changed, const sComboList_Item* selectedItem);

}  // namespace cComboList

// The fixed lists. `GetItemNumber` gives an id's position; an unknown id is a fault and gives 0.

namespace cComboList_GameStyles {
const ComboList& QX_GetComboList();
const sComboList_Item& QX_GetComboElementZero();
std::optional<std::string> QX_GetText(int nComboList_ItemID);
}  // namespace cComboList_GameStyles

namespace cComboList_InStock {
const ComboList& GetComboList();
}  // namespace cComboList_InStock

namespace cComboList_PlayedByYou {
const ComboList& GetComboList();
const sComboList_Item& GetComboElementZero();
}  // namespace cComboList_PlayedByYou

namespace cComboList_ScreenSizes {
const ComboList& GetComboList();
int GetItemNumber(int nDesktopScreenSizeID);
}  // namespace cComboList_ScreenSizes

namespace cComboList_TrueFalse {
const ComboList& GetComboList();
/// Null for anything but 0 and 1.
const sComboList_Item* GetComboElement(int nTrueOrFalse);
}  // namespace cComboList_TrueFalse

namespace cComboList_YesNo {
const ComboList& GetComboList();
int GetItemNumber(int nItemID);
}  // namespace cComboList_YesNo

namespace cComboList_YesNoEverything {
const ComboList& GetComboList();
}  // namespace cComboList_YesNoEverything

}  // namespace quorvex
