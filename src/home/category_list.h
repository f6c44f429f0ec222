#pragma once

#include <array>

#include "foundation/combo_lists.h"

namespace quorvex {

/// A category of questions: its id and its name.
struct sQX_List_Category {
    int g_nListCategoryID = 0;
    std::string g_szListCategoryName;
};

/// The categories of questions, as a combo box lists them.
namespace cQX_ComboList_Categories {

/// Up to four categories; `cComboList::kNoItem` stands for none.
using Categories = std::array<int, 4>;

const ComboList& GetComboList();
const sComboList_Item& GetComboElementZero();
/// "Addition" shares its id with "Everything", which is the text that the id gives.
std::optional<std::string> GetText(int id);
/// "Category" or "Categories". Having none is a fault and gives the empty text.
std::string GetCategoriesLabel(const Categories& ids);
/// The texts joined by commas, as far as the first absent category.
std::string GetCategoriesList(const Categories& ids);

}  // namespace cQX_ComboList_Categories

}  // namespace quorvex
