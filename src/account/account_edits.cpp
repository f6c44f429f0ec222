/*
 * Runs the account menu and the screens behind it, which change the details, the teacher's address
 * or the password, or delete the account. The forms share one cycle: Start switches the view,
 * fills or clears the fields and shows the panel again; a tap or Enter checks the input and sends
 * it; the reply arrives in cbUpdate with a return code. Success hides the panel, so the same
 * change cannot be sent twice from one visit. Start must therefore be what opens a form, except on
 * the way back from the country picker, which uses Resume.
 */
#include "account/account_edits.h"

#include "dialogs/messages.h"
#include "link/account_commands.h"
#include "link/current_user.h"
#include "protocol/return_codes.h"
#include "screen/buttons.h"

namespace quorvex {
namespace {

// Used by the menu's entries and by the button on the warning screen alike. In the menu the delete
// entry is the fourth, so it starts 3 * (260 + 140) = 1200 below the first; a change here moves it
// as well.
constexpr double kMenuButtonHeight = 260;

// These keep the two Delete Account buttons at different heights, so that a double click on the
// menu's does not press the other one too.
constexpr double kMenuGap = 140;
constexpr double kWarningGap = 60;

}  // namespace

User_Edit::User_Edit() : FormScreen("User_Edit", V::USER_EDIT) {
    // Makes one menu entry. F is kept as a view inside the tap handler, long after this
    // constructor has returned, so it must be given a string literal and not a temporary string.
    const auto entry = [this](std::string_view szGID, W window, std::string_view F) {
        return Button(szGID, kMenuButtonHeight).OnTap([this, window, F] {
            Guard(CN, F, 10, [window] { cApp::Get().Open(window); });
        });
    };
    Add(TBC(CentredPanel(
        kMenuGap, entry(GID::BUTTON_UR_EDIT_DETAILS, W::USER_EDIT_DETAILS, "ckEditDetails"),
        entry(GID::BUTTON_UR_EDIT_TEACHER, W::USER_EDIT_TEACHER, "Edit_Teacher"),
        entry(GID::BUTTON_UR_EDIT_PASSWORD, W::USER_EDIT_PASSWORD, "Edit_Password"),
        entry(GID::BUTTON_UR_EDIT_DELETE, W::USER_EDIT_DELETE, "ckEdit_Delete"))));
}

void User_Edit::Start() {
    ShowView();
    ShowWhenLaidOut();
}

// The last name is kept both as a field and as a whole row, so that its label disappears with it.
// CountryRow is handed this form while the form is still being built; it merely stores the
// reference and first uses it on a tap.
User_Edit_Details::User_Edit_Details() : FormScreen("User_Edit_Details", V::USER_EDIT_DETAILS) {
    const auto update = [this] { ckUpdate(); };
    Add(TBC_Top(
        FormPanel(FormRow("Email-Login:", EmailInput().Keep(iEmail).OnEnter(update)),
                  FormRow("First Name:", NameInput().Keep(iFirst).OnEnter(update)),
                  FormRow("Last Name:", NameInput().Keep(iLast).OnEnter(update)).Keep(hLast),
                  Make<CountryRow>(*this, "Country:").Keep(hCountry),
                  Button(GID::BUTTON_UPDATE, 180).OnTap(update))
            .Keep(vInputs)));
}

// Refills the form from the current user's data, which drops any edits left from an earlier visit.
// The picker returns through Resume instead, so a trip to it keeps what was typed.
void User_Edit_Details::Start() {
    ShowView();
    iEmail->SetText(cSC_UR::Email());
    iFirst->SetText(cSC_UR::First());
    // Filled in even if the row is about to be hidden: ckUpdate sends this field regardless, and
    // so returns the stored last name unchanged.
    iLast->SetText(cSC_UR::Last());
    cVisible::Set(hLast, cUR_Dialog::Last());
    hCountry->Start(cSC_UR::CountryCode());
    cVisible::Show(vInputs);
    sv();
}

void User_Edit_Details::ckUpdate() {
    // A hidden last name could never be put right, so it is not checked.
    if (CheckNotEmpty(*iFirst, "First Name") &&
        (!hLast->Visible() || CheckNotEmpty(*iLast, "Last Name"))) {
        // A hidden country row makes CodeToSend give 0 here, whatever code the row holds.
        cSC_UR_Edit_Details::Go([this](int nRC) { cbUpdate(nRC); }, iEmail->Text(), iFirst->Text(),
                                iLast->Text(), hCountry->CodeToSend());
    }
}

void User_Edit_Details::cbUpdate(int nRC) {
    switch (nRC) {
    case RC::OKAY:
        cVisible::Hide(vInputs);
        tmo::Success("We have updated your details!");
        break;
    // The panel stays up with its text, so the player can enter another login and try again.
    case RC::UR_UPDATE_DETAILS_EMAIL_LOGIN_ALREADY_EXISTS:
        tmo::error("Email-Login already exists!");
        break;
    default:
        cF::UN(CN, "cbUpdate", 12, nRC);
    }
}

User_Edit_Teacher::User_Edit_Teacher() : FormScreen("User_Edit_Teacher", V::USER_EDIT_TEACHER) {
    const auto update = [this] { ckUpdate(); };
    Add(TBC_Top(FormPanel(FormRow("Email:", 400, EmailInput().Keep(iEmail_Teacher).OnEnter(update)),
                          Button(GID::BUTTON_UPDATE, 180).OnTap(update))
                    .Keep(vInputs)));
}

// Starts from the stored address, so the player edits it instead of typing it anew.
void User_Edit_Teacher::Start() {
    ShowView();
    iEmail_Teacher->SetText(cSC_UR::Email_Teacher());
    cVisible::Show(vInputs);
    ShowWhenLaidOut();
}

void User_Edit_Teacher::ckUpdate() {
    if (CheckNotEmpty(*iEmail_Teacher, "Email")) {
        cSC_UR_Edit_Teacher::Go([this](int nRC) { cbUpdate(nRC); }, iEmail_Teacher->Text());
    }
}

void User_Edit_Teacher::cbUpdate(int nRC) {
    if (nRC != RC::OKAY) {
        cF::UN(CN, "cbUpdate", 12, nRC);
        return;
    }
    cVisible::Hide(vInputs);
    tmo::Success("Teacher's email added!");
}

User_Edit_Password::User_Edit_Password() : FormScreen("User_Edit_Password", V::USER_EDIT_PASSWORD) {
    constexpr double kLabelWidth = 520;
    const auto update = [this] { ckUpdate(); };
    Add(TBC_Top(
        FormPanel(FormRow("Current:", kLabelWidth,
                          PasswordInput().Keep(iPassword_Current).OnEnter(update)),
                  FormRow("New:", kLabelWidth, PasswordInput().Keep(iPassword_New).OnEnter(update)),
                  Button(GID::BUTTON_UPDATE, 240).OnTap(update))
            .Keep(vInputs)));
}

void User_Edit_Password::Start() {
    ShowView();
    cVisible::Show(vInputs);
    iPassword_Current->SetFocus();
    ForgetPasswords();
    ShowWhenLaidOut();
}

// Called when the screen opens, when it hides and after a successful change, so that typed
// passwords do not stay in the fields beyond one visit.
void User_Edit_Password::ForgetPasswords() {
    iPassword_Current->Wipe();
    iPassword_New->Wipe();
}

void User_Edit_Password::ckUpdate() {
    if (CheckNotEmpty(*iPassword_Current, "Current password") &&
        CheckNotEmpty(*iPassword_New, "New password")) {
        cSC_UR_Edit_Password::Go([this](int nRC) { cbUpdate(nRC); }, iPassword_Current->Text(),
                                 iPassword_New->Text());
    }
}

void User_Edit_Password::cbUpdate(int nRC) {
    switch (nRC) {
    case RC::OKAY:
        // Only the panel is hidden here, not the screen, so the fields are wiped directly instead
        // of waiting for Hiding.
        ForgetPasswords();
        cVisible::Hide(vInputs);
        tmo::Success("Password updated!");
        break;
    // Both passwords stay in their fields, so a slip in the current one can be corrected without
    // retyping the new one.
    case RC::UR_UPDATE_PASSWORD_OLD_PASSWORD_MISMATCH:
        tmo::error("Current password incorrect!");
        break;
    case RC::REQUEST_LIMIT:
        // Too many wrong current passwords from here: a pause, as for a login, not a fault.
        tmo::RequestLimit();
        break;
    default:
        cF::UN(CN, "cbUpdate", 12, nRC);
    }
}

User_Edit_Delete::User_Edit_Delete() : FormScreen("User_Edit_Delete", V::USER_EDIT_DELETE) {
    const auto remove = [this] { ckDeleteAccount(); };
    Add(TBC(CentredPanel(kWarningGap,
                         Text("Are you sure?  You cannot undo this action!",
                              {.size = 120, .colour = palette::kAccent}),
                         VB({.align = Centre},  //
                            Text("Your account and all data associated", {.size = 140}),
                            Text("with it will be permanently deleted!", {.size = 140})),
                         Button(GID::BUTTON_UR_EDIT_DELETE, kMenuButtonHeight).OnTap(remove))));
}

void User_Edit_Delete::Start() {
    ShowView();
    ShowWhenLaidOut();
}

// This screen is itself the confirmation: the tap sends the request at once, with no further
// question.
void User_Edit_Delete::ckDeleteAccount() {
    cSC_UR_Edit_Delete::Go([this](int nRC) { cbDelete(nRC); });
}

// Logs out only after the server has confirmed the deletion. On any other code the player stays
// logged in and the screen stays open.
void User_Edit_Delete::cbDelete(int nRC) {
    if (nRC != RC::OKAY) {
        cF::UN(CN, "cbDelete", 11, nRC);
        return;
    }
    Guard(CN, "cbDelete", 10, [] { cApp::Get().LogOut_User(); });
}

}  // namespace quorvex
