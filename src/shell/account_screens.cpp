/*
 * Supplies the table rows for signing in, registering and editing an account, together with the QX
 * methods that open these screens or pass something to them. A row joins a window and its view to
 * a title, a Back action and flags, which QX reads when it enters the window or shows the view.
 * Logging out also starts here and ends at Home.
 */
#include "account/account_edits.h"
#include "account/country_picker.h"
#include "account/login.h"
#include "account/preferences.h"
#include "account/registration.h"
#include "account/security_code.h"
#include "link/current_user.h"
#include "link/local_records.h"
#include "link/play_counts.h"
#include "link/startup_exchanges.h"
#include "shell/qx.h"

namespace quorvex {
namespace {

/// The form is shown again rather than opened, so that what was typed stays.
void sbUser_Register_Back() {
    cApp::Get().ShowView(V::USER_REGISTER_OR_EDIT);
    // The window may have no screen, in which case only the view is shown.
    if (Screen* const form = cW::Get(W::USER_REGISTER_OR_EDIT)) {
        form->sv();
    }
}

}  // namespace

ScreenTable AccountScreens() {
    // Back opens the edit menu through Open, so the menu is started anew and not merely shown.
    const Callback backToMenu = BackTo(W::USER_EDIT);
    // With kKeepsView, Enter does not hide the current view before the screen starts. With
    // kNoUserArea, ShowView asks the title bar for no user buttons.
    constexpr unsigned kEditing = kKeepsView | kNoUserArea;
    return {
        {Kind<User_Login>, W::USER_LOGIN, V::USER_LOGIN, "ssUser_Login", "Login", kNoBack,
         kNoUserArea},
        {Kind<User_ResetPassword>, W::USER_RESET_PASSWORD, V::USER_RESET_PASSWORD,
         "ssUser_ResetPassword", "Password Reset", BackTo(W::USER_LOGIN), kNoUserArea},
        {Kind<User_Register>, W::USER_REGISTER_OR_EDIT, V::USER_REGISTER_OR_EDIT, "ssUser_Register",
         "Register", kNoBack, kNoUserArea},
        {Kind<User_Register_Security>, W::USER_REGISTER_SECURITY, V::USER_REGISTER_SECURITY,
         "ssUser_Register_Security", "Register", sbUser_Register_Back, kNoUserArea},
        {Kind<User_Popup_Countries>, W::USER_POPUP_COUNTRIES, V::USER_POPUP_COUNTRIES,
         "ssUser_Popup_Countries", "Country", kNoBack, kNoUserArea},
        {Kind<User_LogOut>, W::USER_LOGOUT, V::USER_LOGOUT, "ssUser_Logout", "Logout", kNoBack,
         kEditing},
        {Kind<User_Edit>, W::USER_EDIT, V::USER_EDIT, "ssUser_Edit", "User Edit", kNoBack,
         kEditing},
        {Kind<User_Edit_Details>, W::USER_EDIT_DETAILS, V::USER_EDIT_DETAILS, "ssUser_Edit_Details",
         "Edit Details", backToMenu, kEditing},
        {Kind<User_Edit_Password>, W::USER_EDIT_PASSWORD, V::USER_EDIT_PASSWORD,
         "ssUser_Edit_Password", "Edit Password", backToMenu, kEditing},
        {Kind<User_Edit_Preferences>, W::USER_EDIT_PREFERENCES, V::USER_EDIT_PREFERENCES,
         "ssUser_Edit_Preferences", "Edit Preferences", backToMenu, kEditing},
        {Kind<User_Edit_Teacher>, W::USER_EDIT_TEACHER, V::USER_EDIT_TEACHER, "ssUser_Edit_Teacher",
         "Teacher/Parent Email", backToMenu, kEditing},
        {Kind<User_Edit_Delete>, W::USER_EDIT_DELETE, V::USER_EDIT_DELETE, "ssUser_Edit_Delete",
         "Delete Account", backToMenu, kEditing},
    };
}

void QX::ssUser_Login(const std::optional<std::string>& szEmailLoginFromForgotPassword) {
    // Open passes no address here, so an ordinary visit to the login screen comes with nullopt.
    OpenWith<User_Login>(W::USER_LOGIN, szEmailLoginFromForgotPassword);
}

void QX::ssUser_Popup_Countries(CountryCallback cbCountry, Callback cbCountry_Cancel) {
    // Both callbacks are moved into the opening, so the picker can answer after this method has
    // returned.
    OpenWith<User_Popup_Countries>(W::USER_POPUP_COUNTRIES, std::move(cbCountry),
                                   std::move(cbCountry_Cancel));
}

void QX::svUser_Register_EmailAlreadyExists() {
    // The form is told first and its view shown afterwards. ShowView does not run the form's start
    // as Open would, so this is a return to the form and not a new registration.
    Tell<User_Register>(W::USER_REGISTER_OR_EDIT, "svUser_Register_EmailAlreadyExists",
                        &User_Register::EmailLoginAlreadyExists);
    ShowView(V::USER_REGISTER_OR_EDIT);
}

void QX::SetCB_LoginComplete(const Callback& cbLoginComplete) {
    Tell<User_Login>(W::USER_LOGIN, "SetCB_LoginComplete",
                     [&](User_Login& login) { login.SetCB_LoginComplete(cbLoginComplete); });
}

void QX::LogOut_User() {
    // First, or the next start would sign the account in again if no new identity arrived.
    cLS_User::Delete();
    cSC_UR::LogOut();
    cDB_Training_PlayCount::Clear();
    // Home is opened from the callback handed to Go, not straight from here, and the play counts
    // are cleared before that. The false tells Home not to try the communication again.
    cSC_UT_Add::Go([this] { ssHome(false); });
}

}  // namespace quorvex
