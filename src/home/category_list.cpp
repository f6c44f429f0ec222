/*
 * Supplies the category combo list and turns a set of category ids into display text. One shared
 * list backs every lookup, so an id counts as a category only if that list has a text for it.
 */
#include "home/category_list.h"

#include <algorithm>

#include "foundation/fault.h"

namespace quorvex::cQX_ComboList_Categories {
namespace {

constexpr char CN[] = "cQX_ComboList_Categories";

}  // namespace

const ComboList& GetComboList() {
    using namespace ID_Combo;
    // Built on the first call and kept for the rest of the process, so references handed out stay
    // valid. `front()` in `GetComboElementZero` needs it to be non-empty.
    static const ComboList g_acList{
        {LIST_ITEM_ID_EVERYTHING, LIST_ITEM_TEXT_EVERYTHING},
        {LIST_ITEM_ID_QX_CATEGORY_ADDITION, LIST_ITEM_TEXT_QX_CATEGORY_ADDITION},
        {LIST_ITEM_ID_QX_CATEGORY_EXPONENTS, LIST_ITEM_TEXT_QX_CATEGORY_EXPONENTS},
        {LIST_ITEM_ID_QX_CATEGORY_FRACTIONS, LIST_ITEM_TEXT_QX_CATEGORY_FRACTIONS},
        {LIST_ITEM_ID_QX_CATEGORY_MULTIPLICATION, LIST_ITEM_TEXT_QX_CATEGORY_MULTIPLICATION},
        {LIST_ITEM_ID_QX_CATEGORY_PERCENTAGES, LIST_ITEM_TEXT_QX_CATEGORY_PERCENTAGES},
    };
    return g_acList;
}

const sComboList_Item& GetComboElementZero() {
    return GetComboList().front();
}

std::optional<std::string> GetText(int id) {
    return cComboList::GetText(id, GetComboList());
}

std::string GetCategoriesLabel(const Categories& ids) {
    // This counts known ids in all four places, while `GetCategoriesList` stops at the first
    // unknown one. Label and list therefore agree only when the ids are packed at the front.
    const auto count = std::ranges::count_if(ids, [](int id) { return GetText(id).has_value(); });
    if (count == 0) {
        cF::UN(CN, "GetCategoriesLabel", 10, 0);
        return {};
    }
    return count == 1 ? "Category" : "Categories";
}

std::string GetCategoriesList(const Categories& ids) {
    std::string list;
    const char* separator = "";
    for (const int id : ids) {
        const auto text = GetText(id);
        if (!text) {
            break;
        }
        list += separator + *text;
        separator = ", ";
    }
    return list;
}

}  // namespace quorvex::cQX_ComboList_Categories
