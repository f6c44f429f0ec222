#pragma once

#include <string>

#include "account/country_picker.h"
#include "account/form.h"

namespace quorvex {

/// What the registration form hands on to the security-code step.
namespace cUser_Register {

struct Entries {
    std::string g_szEmail;
    std::string g_szPassword;
    std::string g_szFirst;
    std::string g_szLast;
    int g_nCountry = 0;
    int g_nPreferences = 0;
};

void Save(Entries entries);
const Entries& Get();

}  // namespace cUser_Register

/// The first step of a registration: the form. It sends nothing itself.
class User_Register : public FormScreen {
public:
    User_Register();

    void Start();
    /// Shows the form again, with its entries, and says that the login is taken.
    void EmailLoginAlreadyExists();
    /// Takes the password out of the form and out of `cUser_Register`.
    void ForgetPassword();

private:
    void Hiding() override;
    void ckContinue();

    ui::TextField* iEmailLogin = nullptr;
    ui::TextField* iPassword = nullptr;
    ui::TextField* iFirst = nullptr;
    ui::TextField* iLast = nullptr;
    ui::Box* hLast = nullptr;
    CountryRow* hCountry = nullptr;
    ui::Component* bContinue = nullptr;
};

}  // namespace quorvex
