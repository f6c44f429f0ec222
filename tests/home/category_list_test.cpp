/*
 * Checks how four category ids become a label and a comma-separated list of names, and which
 * faults are reported on the way. The label counts the ids other than -1 wherever they stand,
 * while the list stops at the first -1. So {3, -1, 4, -1} gives the plural label but only one
 * name.
 */
#include "home/category_list.h"

#include <gmock/gmock.h>

#include "support/fake_application.h"

namespace quorvex::cQX_ComboList_Categories {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(CategoryList, NamesTheCategoriesUpToTheFirstAbsentOne) {
    const test::FakeApplication application;
    const std::tuple<Categories, const char*, const char*> cases[] = {
        {{0, -1, -1, -1}, "Category", "Everything"},
        {{-1, -1, 4, -1}, "Category", ""},
        {{3, -1, 4, -1}, "Categories", "Multiplication"},
        {{1, 2, 3, 4}, "Categories", "Exponents, Fractions, Multiplication, Percentages"},
    };
    for (const auto& [ids, label, list] : cases) {
        EXPECT_EQ(GetCategoriesLabel(ids), label);
        EXPECT_EQ(GetCategoriesList(ids), list);
    }
    EXPECT_THAT(application.faults, testing::IsEmpty());
}

TEST(CategoryList, AnUnlistedIdOrNoCategoryAtAllIsAFault) {
    test::FakeApplication application;
    EXPECT_EQ(GetText(ID_Combo::LIST_ITEM_ID_QX_CATEGORY_TESTING), "");
    EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr("5, acList.length, 6)")));
    // TakeFaults has emptied the record, so only the fault for a count of 0 is found here.
    EXPECT_EQ(GetCategoriesLabel({-1, -1, -1, -1}), "");
    EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr("Unhandled (0)")));
}

}  // namespace
}  // namespace quorvex::cQX_ComboList_Categories
