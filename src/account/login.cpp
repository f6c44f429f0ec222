/*
 * Handles logging in, asking for a temporary password and logging out. The login screen sends the
 * address and password, and on success runs the hook set by SetCB_LoginComplete and goes home; it
 * also leads to the reset screen. Replies come back as return codes, and those that the player can
 * act on get a message of their own, while the rest go to cF::UN.
 */
#include "account/login.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "foundation/settings.h"
#include "link/account_commands.h"
#include "protocol/return_codes.h"
#include "screen/buttons.h"

namespace quorvex {
namespace {

// Takes the hook by value, so the copy being run stays intact even if the hook installs another
// one. Swallowing exceptions lets cbLogin go on to the home screen.
void CallIgnoringFailure(Callback hook) {
    try {
        hook();
    } catch (...) {  // NOLINT(bugprone-empty-catch)
        // The player is logged in, whatever became of the hook.
    }
}

}  // namespace

User_Login::User_Login() : FormScreen("User_Login", V::USER_LOGIN) {
    const auto login = [this] { ckLogin(); };
    Add(TBC_Top(
        FormPanel(FormRow("Email-Login:", LoginInput().Keep(iEmailLogin).OnEnter(login)),
                  FormRow("Password:", PasswordInput().Keep(iPassword).OnEnter(login)),
                  HB({.width = kFormFieldWidth, .verticalAlign = Middle},
                     Button(GID::BUTTON_PASSWORD_RESET, 170).OnTap([this] { ckPasswordReset(); }),
                     SpacerAcross(Full),  //
                     Button(GID::BUTTON_LOGIN, 240).OnTap(login)))));
}

// Without an address the field is emptied, so one from an earlier visit does not linger. The
// password is wiped before the view is switched, and again by Hiding when the screen goes.
void User_Login::Start(const std::optional<std::string>& szEmailLogin) {
    iPassword->Wipe();
    ShowView(10);
    iEmailLogin->SetText(szEmailLogin.value_or(""));
    iEmailLogin->SetFocus();
    ShowWhenLaidOut();
}

void User_Login::SetCB_LoginComplete(Callback cbLoginComplete) {
    // The hook is not cleared after a login: it runs at each later one too, until it is replaced.
    g_cbLoginComplete = std::move(cbLoginComplete);
}

void User_Login::Hiding() {
    iPassword->Wipe();
}

void User_Login::ckLogin() {
    if (CheckFilledIn(*iEmailLogin, "Email-Login") && CheckFilledIn(*iPassword, "Password")) {
        cSC_UR_Login::Go([this](int nRC) { cbLogin(nRC); }, iEmailLogin->Text(), iPassword->Text());
    }
}

void User_Login::ckPasswordReset() {
    Guard(CN, "ckPasswordReset", 10, [] { cApp::Get().Open(W::USER_RESET_PASSWORD); });
}

void User_Login::cbLogin(int nRC) {
    switch (nRC) {
    case RC::OKAY:
        CallIgnoringFailure(g_cbLoginComplete);
        s::ssHome();
        break;
    // The login screen stays open for another try, whereas reaching the request limit below sends
    // the player home.
    case RC::UR_LOGIN_UNKNOWN_EMAIL_OR_BAD_PASSSWORD:
        tmo::error("Unknown Email or bad Password!");
        break;
    case RC::REQUEST_LIMIT:
        s::ssHome();
        tmo::RequestLimit();
        break;
    default:
        cF::UN(CN, "cbLogin", 10, nRC);
    }
}

User_ResetPassword::User_ResetPassword()
    : FormScreen("User_ResetPassword", V::USER_RESET_PASSWORD) {
    const auto send = [this] { ckSendTemporaryPassword(); };
    // The address field has no Enter handler, so the button is the only way to send. It is kept as
    // a member because it is hidden after a success.
    Add(TBC_Top(FormPanel(
        FormRow("Email-Login:", LoginInput().Keep(iEmailLogin)),
        Button(GID::BUTTON_RESET_PASSWORD, 180).Keep(bSendTemporaryPassword).OnTap(send))));
}

void User_ResetPassword::Start() {
    ShowView();
    iEmailLogin->SetText("");
    iEmailLogin->SetFocus();
    // Undoes the hiding in cbTempPassword; without it, a second visit after a success would offer
    // no button.
    cVisible::Show(bSendTemporaryPassword);
    ShowWhenLaidOut();
}

void User_ResetPassword::ckSendTemporaryPassword() {
    if (Check(!iEmailLogin->Text().empty(), *iEmailLogin, "Email-login is required!")) {
        cSC_UR_TempPassword::Go([this](int nRC) { cbTempPassword(nRC); }, iEmailLogin->Text());
    }
}

void User_ResetPassword::cbTempPassword(int nRC) {
    // Made a std::string so that it can be joined to the literals below.
    const std::string mailbox = settings::kSupportMailbox;
    switch (nRC) {
    case RC::OKAY:
        // Prevents a second request during the same visit, while the address remains readable.
        cVisible::Hide(bSendTemporaryPassword);
        tmo::Success("We have emailed you a new password!", "If you don't receive one",
                     "email us at: " + mailbox);
        break;
    case RC::UR_CREATE_TEMPORARY_PASSWORD_EMAIL_LOGIN_DOES_NOT_EXISTS:
        tmo::error("Cannot find the email-login in our records!");
        break;
    // Told as information and not as an error, since a password is already on its way. The button
    // stays, unlike after a success.
    case RC::UR_CREATE_TEMPORARY_PASSWORD_SENT_TOO_SOON:
        tmo::Info("We've already emailed you a new password!", "Try again in a few hours!",
                  "Email " + mailbox + ",", "if you did't receive one!");
        break;
    default:
        cF::UN(CN, "cbTempPassword", 13, nRC);
    }
}

User_LogOut::User_LogOut() : FormScreen("User_LogOut", V::USER_LOGOUT) {
    Add(TBC(CentredPanel(90, Text("Are you sure you want to logout?", {.size = 160}),
                         Button(GID::BUTTON_LOGOUT, 180).OnTap([this] { ckLogout(); }))));
}

void User_LogOut::Start() {
    ShowView();
    ShowWhenLaidOut();
}

// Ends the session through the same call that follows the deletion of an account.
void User_LogOut::ckLogout() {
    Guard(CN, "ckLogout", 10, [] { cApp::Get().LogOut_User(); });
}

}  // namespace quorvex
