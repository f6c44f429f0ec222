/*
 * Builds the fixed combo lists and looks items up in them by id. Each list is a local static, made
 * at its first use and never changed afterwards, so references and item pointers into it stay good
 * while the program runs. Lookups go through Find, and its null becomes a reported fault with a
 * fallback value, except in GetComboElement, which hands the null on.
 */
#include "foundation/combo_lists.h"

#include <algorithm>

#include "foundation/fault.h"

namespace quorvex {
namespace {

using namespace ID_Combo;

// The result points into the list's own storage, so it must not outlive the list or a change to
// it.
const sComboList_Item* Find(const ComboList& list, int id) {
    const auto item = std::ranges::find(list, id, &sComboList_Item::nItemID);
    return item == list.end() ? nullptr : &*item;
}

int Position(const ComboList& list, int id, std::string_view CN, const std::string& idName) {
    if (const sComboList_Item* item = Find(list, id)) {
        // Find returned an address inside the vector, so its distance from the start is the index:
        // Large is two items on and gives 2.
        return static_cast<int>(item - list.data());
    }
    // An unknown id 7 in the Yes/No list reads "ItemID not found (nItemID,7)".
    cF::Error(CN, "GetItemNumber", 10,
              idName + " not found (n" + idName + "," + std::to_string(id) + ")");
    // 0 is also the position of a real item, so a caller cannot tell this fallback from a match on
    // the first one.
    return 0;
}

// Works on its own copy, so extending the Yes/No list leaves the shared one alone. The other items
// move up by one: game style 1 ends at position 2.
ComboList AfterEverything(ComboList list) {
    list.insert(list.begin(), {LIST_ITEM_ID_EVERYTHING, LIST_ITEM_TEXT_EVERYTHING});
    return list;
}

}  // namespace

std::optional<std::string> cComboList::GetText(int nComboList_ItemID, const ComboList& acList) {
    // Tested before the search, so that having no item is not reported as a fault. The caller can
    // tell it from an unknown id, which gives an empty text instead of nothing.
    if (nComboList_ItemID == kNoItem) {
        return std::nullopt;
    }
    if (const sComboList_Item* item = Find(acList, nComboList_ItemID)) {
        return item->GetText();
    }
    cF::Error("cComboList", "GetText", 11,
              "nComboList_ItemID not found in acList (nComboList_ItemID, " +
                  std::to_string(nComboList_ItemID) + ", acList.length, " +
                  std::to_string(acList.size()) + ")");
    return "";
}

void cComboList::cb(std::function<void(int)> cbPlayedByYou_Changed,
                    const sComboList_Item* selectedItem) {
    // A missing callback is reported first, even if the selection is missing too; the callback
    // runs only when both are there.
    if (!cbPlayedByYou_Changed) {
        cF::Null("cComboList", "cb", 11, "cbPlayedByYou_Changed");
    } else if (selectedItem == nullptr) {
        cF::FCF("cComboList", "cb", 11);
    } else {
        Guard("cComboList", "cb", 11, [&] { cbPlayedByYou_Changed(selectedItem->GetItemID()); });
    }
}

const ComboList& cComboList_GameStyles::QX_GetComboList() {
    static const ComboList list = AfterEverything({
        {ID_QX_GAME_CLICK_AND_MATCH, TEXT_QX_GAME_CLICK_AND_MATCH},
        {ID_QX_GAME_MULTIPLE_CHOICE, TEXT_QX_GAME_MULTIPLE_CHOICE},
        {ID_QX_GAME_MULTIPLE_CLICK, TEXT_QX_GAME_MULTIPLE_CLICK},
        {ID_QX_GAME_TRUE_OR_FALSE, TEXT_QX_GAME_TRUE_OR_FALSE},
    });
    return list;
}

const sComboList_Item& cComboList_GameStyles::QX_GetComboElementZero() {
    // The list cannot be empty, as Everything is always put in front, and that is the item
    // returned.
    return QX_GetComboList().front();
}

std::optional<std::string> cComboList_GameStyles::QX_GetText(int nComboList_ItemID) {
    return cComboList::GetText(nComboList_ItemID, QX_GetComboList());
}

const ComboList& cComboList_InStock::GetComboList() {
    static const ComboList list = AfterEverything({{LIST_ITEM_ID_YES, LIST_ITEM_TEXT_YES}});
    return list;
}

const ComboList& cComboList_PlayedByYou::GetComboList() {
    static const ComboList list = AfterEverything({
        {LIST_ITEM_ID_PLAYED_BY_YOU_YES, LIST_ITEM_TEXT_PLAYED_BY_YOU_YES},
        {LIST_ITEM_ID_PLAYED_BY_YOU_NO, LIST_ITEM_TEXT_PLAYED_BY_YOU_NO},
    });
    return list;
}

const sComboList_Item& cComboList_PlayedByYou::GetComboElementZero() {
    return GetComboList().front();
}

const ComboList& cComboList_ScreenSizes::GetComboList() {
    static const ComboList list{
        {LIST_ITEM_ID_SCREEN_SIZE_SMALL, LIST_ITEM_TEXT_SCREEN_SIZE_SMALL},
        {LIST_ITEM_ID_SCREEN_SIZE_MEDIUM, LIST_ITEM_TEXT_SCREEN_SIZE_MEDIUM},
        {LIST_ITEM_ID_SCREEN_SIZE_LARGE, LIST_ITEM_TEXT_SCREEN_SIZE_LARGE},
    };
    return list;
}

int cComboList_ScreenSizes::GetItemNumber(int nDesktopScreenSizeID) {
    return Position(GetComboList(), nDesktopScreenSizeID, "cComboList_ScreenSizes",
                    "DesktopScreenSizeID");
}

const ComboList& cComboList_TrueFalse::GetComboList() {
    static const ComboList list{
        {LIST_ITEM_ID_TRUE_FALSE_TRUE, LIST_ITEM_TEXT_TRUE_FALSE_TRUE},
        {LIST_ITEM_ID_TRUE_FALSE_FALSE, LIST_ITEM_TEXT_TRUE_FALSE_FALSE},
    };
    return list;
}

// An unknown value is not reported here, so the caller has to check for null.
const sComboList_Item* cComboList_TrueFalse::GetComboElement(int nTrueOrFalse) {
    return Find(GetComboList(), nTrueOrFalse);
}

const ComboList& cComboList_YesNo::GetComboList() {
    static const ComboList list{
        {LIST_ITEM_ID_YES_NO_YES, LIST_ITEM_TEXT_YES_NO_YES},
        {LIST_ITEM_ID_YES_NO_NO, LIST_ITEM_TEXT_YES_NO_NO},
    };
    return list;
}

int cComboList_YesNo::GetItemNumber(int nItemID) {
    return Position(GetComboList(), nItemID, "cComboList_YesNo", "ItemID");
}

const ComboList& cComboList_YesNoEverything::GetComboList() {
    // Calling the function, not reading a variable, makes sure that the Yes/No list exists before
    // it is copied.
    static const ComboList list = AfterEverything(cComboList_YesNo::GetComboList());
    return list;
}

}  // namespace quorvex
