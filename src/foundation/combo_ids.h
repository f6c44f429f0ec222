/*
 * Pairs each id with the text shown for it, as raw material for the combo lists. The groups reuse
 * the same small numbers, so an id means something only together with the list it came from: 1 is
 * No in one group and True in another.
 */
#pragma once

/// The ids and texts of the combo boxes' items. An id is unique only within its group.
namespace quorvex::ID_Combo {

inline constexpr int LIST_ITEM_ID_EVERYTHING = 0;
inline constexpr char LIST_ITEM_TEXT_EVERYTHING[] = "Everything";
// Used beside Everything in the in-stock list. This Yes is 1, while the Yes of the Yes/No group is
// 0.
inline constexpr int LIST_ITEM_ID_YES = 1;
inline constexpr char LIST_ITEM_TEXT_YES[] = "Yes";

inline constexpr int LIST_ITEM_ID_QX_CATEGORY_ADDITION = 0;
inline constexpr char LIST_ITEM_TEXT_QX_CATEGORY_ADDITION[] = "Addition";
inline constexpr int LIST_ITEM_ID_QX_CATEGORY_EXPONENTS = 1;
inline constexpr char LIST_ITEM_TEXT_QX_CATEGORY_EXPONENTS[] = "Exponents";
inline constexpr int LIST_ITEM_ID_QX_CATEGORY_FRACTIONS = 2;
inline constexpr char LIST_ITEM_TEXT_QX_CATEGORY_FRACTIONS[] = "Fractions";
inline constexpr int LIST_ITEM_ID_QX_CATEGORY_MULTIPLICATION = 3;
inline constexpr char LIST_ITEM_TEXT_QX_CATEGORY_MULTIPLICATION[] = "Multiplication";
inline constexpr int LIST_ITEM_ID_QX_CATEGORY_PERCENTAGES = 4;
inline constexpr char LIST_ITEM_TEXT_QX_CATEGORY_PERCENTAGES[] = "Percentages";
inline constexpr int LIST_ITEM_ID_QX_CATEGORY_TESTING = 5;
inline constexpr char LIST_ITEM_TEXT_QX_CATEGORY_TESTING[] = "Testing";

// Numbered in the alphabetical order of the texts, so a style added in between would either break
// that order or renumber those after it.
inline constexpr int ID_QX_GAME_CLICK_AND_MATCH = 0;
inline constexpr char TEXT_QX_GAME_CLICK_AND_MATCH[] = "Click and Match";
inline constexpr int ID_QX_GAME_MULTIPLE_CHOICE = 1;
inline constexpr char TEXT_QX_GAME_MULTIPLE_CHOICE[] = "Multiple Choice";
inline constexpr int ID_QX_GAME_MULTIPLE_CLICK = 2;
inline constexpr char TEXT_QX_GAME_MULTIPLE_CLICK[] = "Multiple Click";
inline constexpr int ID_QX_GAME_TRUE_OR_FALSE = 3;
inline constexpr char TEXT_QX_GAME_TRUE_OR_FALSE[] = "True or False";

inline constexpr int LIST_ITEM_ID_PLAYED_BY_YOU_YES = 0;
inline constexpr char LIST_ITEM_TEXT_PLAYED_BY_YOU_YES[] = "Yes";
inline constexpr int LIST_ITEM_ID_PLAYED_BY_YOU_NO = 1;
inline constexpr char LIST_ITEM_TEXT_PLAYED_BY_YOU_NO[] = "No";

// These ids equal the positions in their list, so a change of order there needs new numbers here
// to keep that.
inline constexpr int LIST_ITEM_ID_SCREEN_SIZE_SMALL = 0;
inline constexpr char LIST_ITEM_TEXT_SCREEN_SIZE_SMALL[] = "Small";
inline constexpr int LIST_ITEM_ID_SCREEN_SIZE_MEDIUM = 1;
inline constexpr char LIST_ITEM_TEXT_SCREEN_SIZE_MEDIUM[] = "Medium";
inline constexpr int LIST_ITEM_ID_SCREEN_SIZE_LARGE = 2;
inline constexpr char LIST_ITEM_TEXT_SCREEN_SIZE_LARGE[] = "Large";

// The ids match a bool converted to int, but the list shows True first, so id 1 stands at position
// 0.
inline constexpr int LIST_ITEM_ID_TRUE_FALSE_TRUE = 1;
inline constexpr char LIST_ITEM_TEXT_TRUE_FALSE_TRUE[] = "True";
inline constexpr int LIST_ITEM_ID_TRUE_FALSE_FALSE = 0;
inline constexpr char LIST_ITEM_TEXT_TRUE_FALSE_FALSE[] = "False";

// Yes is 0 and No is 1, the reverse of a converted bool, so compare an id with these constants and
// do not test it for truth.
inline constexpr int LIST_ITEM_ID_YES_NO_YES = 0;
inline constexpr char LIST_ITEM_TEXT_YES_NO_YES[] = "Yes";
inline constexpr int LIST_ITEM_ID_YES_NO_NO = 1;
inline constexpr char LIST_ITEM_TEXT_YES_NO_NO[] = "No";

}  // namespace quorvex::ID_Combo
