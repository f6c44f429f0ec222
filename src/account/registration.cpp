/*
 * Collects and checks a new player's entries, then keeps them in a single file-wide record for the
 * security-code step, which sends them. Start empties the form, Continue checks, saves and opens
 * the next step, and a login that is taken brings the player back to the filled form. The password
 * lives in two places, the field and the record, and both are wiped together when the player
 * leaves the registration's views.
 */
#include "account/registration.h"

#include <algorithm>
#include <array>

#include "dialogs/messages.h"
#include "foundation/bits.h"
#include "foundation/configuration.h"
#include "foundation/strings.h"
#include "link/account_commands.h"
#include "link/current_user.h"
#include "protocol/utf8.h"
#include "protocol/wipe.h"
#include "screen/buttons.h"
#include "screen/windows.h"

namespace quorvex {
namespace {

constexpr std::size_t kShortestName = 2;
constexpr std::size_t kShortestPassword = 4;

/// The views that a registration passes through, the empty one between any two of them included.
constexpr std::array kRegistrationViews{V::USER_REGISTER_OR_EDIT, V::USER_REGISTER_SECURITY,
                                        V::USER_POPUP_COUNTRIES, V::HIDE_ALL};

cUser_Register::Entries saved;

// Length counts decoded characters and not bytes: "é" takes two bytes in UTF-8 but counts as one,
// so it fails a minimum of 2. An empty field gets the message of CheckFilledIn, and with the
// setting off that check is the only one.
bool CheckEntry(ui::TextField& field, const std::string& name, std::size_t shortest) {
    const bool longEnough =
        !cINI::MB(INI::FA_STRICT_USER_REGISTER) || DecodeUtf8(field.Text()).size() >= shortest;
    return CheckFilledIn(field, name) &&
           Check(longEnough, field,
                 name + " must be at least " + std::to_string(shortest) + " characters!");
}

}  // namespace

void cUser_Register::Save(Entries entries) {
    // Wiped first, since the assignment may free or reuse the old buffer without clearing it.
    WipeText(saved.g_szPassword);
    saved = std::move(entries);
}

const cUser_Register::Entries& cUser_Register::Get() {
    return saved;
}

User_Register::User_Register() : FormScreen("User_Register", V::USER_REGISTER_OR_EDIT) {
    Add(TBC_Top(FormPanel(
        FormRow("Email-Login", EmailInput().Keep(iEmailLogin)),
        FormRow("Password", PasswordInput().Keep(iPassword)),
        FormRow("First Name", NameInput().Keep(iFirst)),
        FormRow("Last Name", NameInput().Keep(iLast)).Keep(hLast),
        Make<CountryRow>(*this, "Country").Keep(hCountry),
        Button(GID::BUTTON_CONTINUE, 160).Keep(bContinue).OnTap([this] { ckContinue(); }))));
}

void User_Register::Start() {
    cSC_UR_Add::User_Register_Start();
    ShowView(10);
    ForgetPassword();
    iEmailLogin->SetText("");
    iEmailLogin->SetFocus();
    iFirst->SetText("");
    // A hidden last name carries the ignore value, which ckContinue saves too instead of
    // formatting the field's text.
    iLast->SetText(cUR_Dialog::Last() ? "" : G::STRING_IGNORE);
    cVisible::Set(hLast, cUR_Dialog::Last());
    hCountry->Start(0);
    cVisible::Set(bContinue, cSC_UR::NotLoggedIn());
    ShowWhenLaidOut();
}

void User_Register::EmailLoginAlreadyExists() {
    tmo::error("Email-Login already exists!");
    iEmailLogin->SetFocus();
    Resume("EmailLoginAlreadyExists");
}

void User_Register::ForgetPassword() {
    iPassword->Wipe();
    WipeText(saved.g_szPassword);
}

// Every switch to another view comes here, also one away from the security code.
void User_Register::Hiding() {
    // Opening the country list keeps the password, as its view is in the list; a view outside the
    // list wipes it.
    if (std::ranges::count(kRegistrationViews, cV::Current()) == 0) {
        ForgetPassword();
    }
}

void User_Register::ckContinue() {
    if (!CheckFilledIn(*iEmailLogin, "Email-Login") ||
        !CheckEntry(*iFirst, "First Name", kShortestName) ||
        !CheckEntry(*iPassword, "Password", kShortestPassword)) {
        return;
    }
    cUser_Register::Save(
        {.g_szEmail = iEmailLogin->Text(),
         .g_szPassword = iPassword->Text(),
         .g_szFirst = cString::FormatName(iFirst->Text()),
         .g_szLast = cUR_Dialog::Last() ? cString::FormatName(iLast->Text()) : G::STRING_IGNORE,
         .g_nCountry = hCountry->CodeToSend(),
         .g_nPreferences = cPreferenceFlags::Update_Initialise()});
    Guard(CN, "ckContinue", 10, [] { cApp::Get().Open(W::USER_REGISTER_SECURITY); });
}

}  // namespace quorvex
