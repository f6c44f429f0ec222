/*
 * Gives every picture name a constant, so that a mistyped identifier stops the build, where a
 * mistyped literal would only fail when looked up. The constants hold names and no picture data.
 * Which group a name stands in matters: button names are completed with a style prefix at lookup,
 * and the last group has no pictures behind it. The views are over string literals, so they stay
 * valid for the whole run and may be kept without copying.
 */
#pragma once

#include <string_view>

/// The graphic ids: the name of every embedded picture.
namespace quorvex::GID {

// This product's pictures.
inline constexpr std::string_view QX_APP = "QX_App.png";
inline constexpr std::string_view QX_GAME_BACK = "QX_Game_Back.jpg";
// The bottom, selected and top pictures share the start "QX_GQ_" and differ only in the last word.
inline constexpr std::string_view QX_GQ_BOTTOM = "QX_GQ_Bottom.png";
inline constexpr std::string_view QX_GQ_SELECTED = "QX_GQ_Selected.png";
inline constexpr std::string_view QX_GQ_TOP = "QX_GQ_Top.png";
inline constexpr std::string_view QX_LOGO_HOME = "QX_Logo_Home.png";
// The text can't be worked out from the identifier: SELECT_TITLE is written "SelectTitle" here,
// while LOGO_HOME just above keeps its underscore. Copy the file's name exactly when adding an
// entry.
inline constexpr std::string_view QX_SELECT_TITLE = "QX_SelectTitle.png";
inline constexpr std::string_view QX_TITLE_BAR = "QX_TitleBar.png";

// Buttons, which are looked up with the button style's prefix in front.
inline constexpr std::string_view BUTTON_ABOUT = "Button_About.png";
// The text is not a full picture name until the style's prefix is put in front. Joining the two
// needs a `std::string`, which has to live as long as any view taken of the result.
inline constexpr std::string_view BUTTON_ADD = "Button_Add.png";
inline constexpr std::string_view BUTTON_ARROW_LEFT = "Button_Arrow_Left.png";
inline constexpr std::string_view BUTTON_ATTEMPTS = "Button_Attempts.png";
inline constexpr std::string_view BUTTON_AUTHOR = "Button_Author.png";
inline constexpr std::string_view BUTTON_BACK = "Button_Back.png";
// The words run together, unlike "Button_Arrow_Left.png" above.
inline constexpr std::string_view BUTTON_BEST_PLAYERS = "Button_BestPlayers.png";
inline constexpr std::string_view BUTTON_CALCULATE = "Button_Calculate.png";
inline constexpr std::string_view BUTTON_CANCEL = "Button_Cancel.png";
// A separate picture from `BUTTON_CANCEL`; either identifier compiles in the other's place, so
// only the screen shows a mix-up.
inline constexpr std::string_view BUTTON_CANCEL_GAME = "Button_CancelGame.png";
inline constexpr std::string_view BUTTON_CHANGE = "Button_Change.png";
inline constexpr std::string_view BUTTON_CLASSIC = "Button_Classic.png";
inline constexpr std::string_view BUTTON_COMPETITIONS = "Button_Competitions.png";
inline constexpr std::string_view BUTTON_CONFIRM = "Button_Confirm.png";
inline constexpr std::string_view BUTTON_CONTACT = "Button_Contact.png";
inline constexpr std::string_view BUTTON_CONTINUE = "Button_Continue.png";
inline constexpr std::string_view BUTTON_COPY = "Button_Copy.png";
inline constexpr std::string_view BUTTON_CREATE = "Button_Create.png";
inline constexpr std::string_view BUTTON_CREDITS = "Button_Credits.png";
inline constexpr std::string_view BUTTON_DEBUG = "Button_Debug.png";
inline constexpr std::string_view BUTTON_DELETE = "Button_Delete.png";
inline constexpr std::string_view BUTTON_DETAILS = "Button_Details.png";
inline constexpr std::string_view BUTTON_EDIT = "Button_Edit.png";
inline constexpr std::string_view BUTTON_ERROR = "Button_Error.png";
inline constexpr std::string_view BUTTON_FILTER = "Button_Filter.png";
inline constexpr std::string_view BUTTON_FINAL_SCORE = "Button_FinalScore.png";
// The underscore after "Game" sets off the group, and the words of the game's name run together
// behind it. The next two entries follow the same pattern.
inline constexpr std::string_view BUTTON_GAME_CLICK_AND_MATCH = "Button_Game_ClickAndMatch.png";
inline constexpr std::string_view BUTTON_GAME_MULTIPLE_CHOICE = "Button_Game_MultipleChoice.png";
inline constexpr std::string_view BUTTON_GAME_MULTIPLE_CLICK = "Button_Game_MultipleClick.png";
inline constexpr std::string_view BUTTON_GO = "Button_Go.png";
// "GQ" stays in capitals in the text, where the other words have only their first letter large.
inline constexpr std::string_view BUTTON_GQ_TESTING = "Button_GQ_Testing.png";
inline constexpr std::string_view BUTTON_HOME = "Button_Home.png";
inline constexpr std::string_view BUTTON_IGNORE = "Button_Ignore.png";
inline constexpr std::string_view BUTTON_INDIVIDUAL = "Button_Individual.png";
inline constexpr std::string_view BUTTON_INSTRUCTIONS = "Button_Instructions.png";
inline constexpr std::string_view BUTTON_JOIN = "Button_Join.png";
inline constexpr std::string_view BUTTON_KNOCKOUT = "Button_Knockout.png";
inline constexpr std::string_view BUTTON_LEVELS = "Button_Levels.png";
inline constexpr std::string_view BUTTON_LOGIN = "Button_Login.png";
inline constexpr std::string_view BUTTON_LOGOUT = "Button_Logout.png";
inline constexpr std::string_view BUTTON_MORE_APPS = "Button_MoreApps.png";
inline constexpr std::string_view BUTTON_NEXT = "Button_Next.png";
inline constexpr std::string_view BUTTON_NUMBER_CORRECT = "Button_NumberCorrect.png";
inline constexpr std::string_view BUTTON_OKAY = "Button_Okay.png";
inline constexpr std::string_view BUTTON_OUR_SPONSOR = "Button_OurSponsor.png";
// The paging buttons form two matching sets, back and next, each with a plain, an end and a fast
// form. A change to one set usually calls for the same change in the other.
inline constexpr std::string_view BUTTON_PAGE_BACK = "Button_PageBack.png";
// Not to be confused with `BUTTON_BACK`, which is a picture of its own outside the paging set.
inline constexpr std::string_view BUTTON_PAGE_BACK_END = "Button_PageBackEnd.png";
inline constexpr std::string_view BUTTON_PAGE_BACK_FAST = "Button_PageBackFast.png";
inline constexpr std::string_view BUTTON_PAGE_NEXT = "Button_PageNext.png";
inline constexpr std::string_view BUTTON_PAGE_NEXT_END = "Button_PageNextEnd.png";
inline constexpr std::string_view BUTTON_PAGE_NEXT_FAST = "Button_PageNextFast.png";
inline constexpr std::string_view BUTTON_PAGE_PAUSE = "Button_PagePause.png";
// Differs from the name above only by the digit before the extension.
inline constexpr std::string_view BUTTON_PAGE_PAUSE2 = "Button_PagePause2.png";
// `BUTTON_RESET_PASSWORD` further down has the same words in the other order and names a different
// picture. Swapping the two compiles without complaint.
inline constexpr std::string_view BUTTON_PASSWORD_RESET = "Button_PasswordReset.png";
inline constexpr std::string_view BUTTON_PLAY = "Button_Play.png";
inline constexpr std::string_view BUTTON_PLAYER_MULTI = "Button_Player_Multi.png";
inline constexpr std::string_view BUTTON_PLAYER_SINGLE = "Button_Player_Single.png";
inline constexpr std::string_view BUTTON_PRACTICE = "Button_Practice.png";
inline constexpr std::string_view BUTTON_PREVIOUS = "Button_Previous.png";
// Three names start with "Button_Previous": the plain one, this one and the one for results. Each
// is a complete name, so a search by the common start finds all of them.
inline constexpr std::string_view BUTTON_PREVIOUS_COMP = "Button_PreviousComp.png";
inline constexpr std::string_view BUTTON_PREVIOUS_RESULTS = "Button_PreviousResults.png";
inline constexpr std::string_view BUTTON_QUESTION_MARK = "Button_QuestionMark.png";
inline constexpr std::string_view BUTTON_REGISTER = "Button_Register.png";
// Keeps the underscore before "All", whereas `BUTTON_RESET_ALL` is written "ResetAll".
inline constexpr std::string_view BUTTON_REMOVE_ALL = "Button_Remove_All.png";
inline constexpr std::string_view BUTTON_RESET = "Button_Reset.png";
inline constexpr std::string_view BUTTON_RESET_ALL = "Button_ResetAll.png";
inline constexpr std::string_view BUTTON_RESET_PASSWORD = "Button_ResetPassword.png";
inline constexpr std::string_view BUTTON_RESTART = "Button_Restart.png";
inline constexpr std::string_view BUTTON_REVIEWS = "Button_Reviews.png";
inline constexpr std::string_view BUTTON_SELECT = "Button_Select.png";
inline constexpr std::string_view BUTTON_SEND = "Button_Send.png";
inline constexpr std::string_view BUTTON_START = "Button_Start.png";
inline constexpr std::string_view BUTTON_SUPPORT = "Button_Support.png";
inline constexpr std::string_view BUTTON_SYSTEM = "Button_System.png";
inline constexpr std::string_view BUTTON_TIME_TAKEN = "Button_TimeTaken.png";
inline constexpr std::string_view BUTTON_TOTALS = "Button_Totals.png";
inline constexpr std::string_view BUTTON_TRAINING = "Button_Training.png";
inline constexpr std::string_view BUTTON_TRY_AGAIN = "Button_TryAgain.png";
inline constexpr std::string_view BUTTON_TURN_OFF_AUTO_JOIN = "Button_TurnOff_AutoJoin.png";
inline constexpr std::string_view BUTTON_UPDATE = "Button_Update.png";
// The names of this group keep the underscores after "UR" and "Edit", so here the text follows the
// identifier word for word.
inline constexpr std::string_view BUTTON_UR_EDIT_DELETE = "Button_UR_Edit_Delete.png";
inline constexpr std::string_view BUTTON_UR_EDIT_DETAILS = "Button_UR_Edit_Details.png";
inline constexpr std::string_view BUTTON_UR_EDIT_PASSWORD = "Button_UR_Edit_Password.png";
// This is the preferences button that has a picture; `BUTTON_PREFERENCES` is listed near the end
// among the names without one.
inline constexpr std::string_view BUTTON_UR_EDIT_PREFERENCES = "Button_UR_Edit_Preferences.png";
inline constexpr std::string_view BUTTON_UR_EDIT_TEACHER = "Button_UR_Edit_Teacher.png";
inline constexpr std::string_view BUTTON_VIEW = "Button_View.png";
inline constexpr std::string_view BUTTON_VIEW_CORRECT_ANSWERS = "Button_ViewCorrectAnswers.png";
inline constexpr std::string_view BUTTON_YES = "Button_Yes.png";
inline constexpr std::string_view BUTTON_YOUR_RESULTS = "Button_YourResults.png";

// Pictures shared with the sibling products.
inline constexpr std::string_view DOTTED_SQUARES_BLUE = "DottedSquares_Blue.png";
// The three dotted squares differ only in the colour at the end of the name.
inline constexpr std::string_view DOTTED_SQUARES_GOLD = "DottedSquares_Gold.png";
inline constexpr std::string_view DOTTED_SQUARES_GREY = "DottedSquares_Grey.png";
inline constexpr std::string_view SHADING_BLUE = "Shading_Blue.png";
inline constexpr std::string_view SYMBOL_ADDITION = "Symbol_Addition.png";
inline constexpr std::string_view SYMBOL_PERIOD = "Symbol_Period.png";
// Has no "QX_" in front, unlike `QX_TITLE_BAR`, which names this product's own bar.
inline constexpr std::string_view TITLE_BAR_PLAY = "TitleBar_Play.png";
// The other .jpg in the list.
inline constexpr std::string_view WIFI = "Wifi.jpg";
// The MORE_APPS part is in the identifier only; the text is just the short name and the extension.
inline constexpr std::string_view MORE_APPS_JQ = "JQ.png";
inline constexpr std::string_view MORE_APPS_WX = "WX.png";
// "QX.png" is a different picture from `QX_APP`, which is "QX_App.png".
inline constexpr std::string_view MORE_APPS_QX = "QX.png";
// The sponsor pictures are numbered from 1 to 5, with no underscore before the digit. Code that
// counts through them must start at 1.
inline constexpr std::string_view SPONSOR_MORVANE_1 = "Morvane1.png";
inline constexpr std::string_view SPONSOR_MORVANE_2 = "Morvane2.png";
inline constexpr std::string_view SPONSOR_MORVANE_3 = "Morvane3.png";
inline constexpr std::string_view SPONSOR_MORVANE_4 = "Morvane4.png";
inline constexpr std::string_view SPONSOR_MORVANE_5 = "Morvane5.png";

// Names without a picture.
inline constexpr std::string_view BUTTON_PREFERENCES = "Button_Preferences.png";
// Has no extension, so it can't be taken for a file name. Comparing it with == compares the
// characters, so an equal text from elsewhere matches too.
inline constexpr std::string_view NOTHING = "Nothing";
// Ends in .png although it stands among the names without a picture, so the ending alone does not
// show that a picture exists.
inline constexpr std::string_view DEBUG_FILE_NOT_FOUND = "QWEBBB.png";
/// Given to the title bar as its title, hides the bar's home-side group.
inline constexpr std::string_view HOME_HIDE_TITLE = "HOME_HIDE_TITLE";

}  // namespace quorvex::GID
