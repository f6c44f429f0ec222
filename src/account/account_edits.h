#pragma once

#include "account/country_picker.h"
#include "account/form.h"

// The account menu and the four screens that it opens. A form whose change was accepted hides its
// panel until it is opened again.
namespace quorvex {

/// The account menu.
class User_Edit : public FormScreen {
public:
    User_Edit();

    void Start();
};

/// The form for the login, the names and the country.
class User_Edit_Details : public FormScreen {
public:
    User_Edit_Details();

    void Start();

private:
    void ckUpdate();
    void cbUpdate(int nRC);

    ui::Box* vInputs = nullptr;
    ui::TextField* iEmail = nullptr;
    ui::TextField* iFirst = nullptr;
    ui::TextField* iLast = nullptr;
    ui::Box* hLast = nullptr;
    CountryRow* hCountry = nullptr;
};

/// The form for the teacher's or parent's e-mail address.
class User_Edit_Teacher : public FormScreen {
public:
    User_Edit_Teacher();

    void Start();

private:
    void ckUpdate();
    void cbUpdate(int nRC);

    ui::Box* vInputs = nullptr;
    ui::TextField* iEmail_Teacher = nullptr;
};

/// The form that changes the password.
class User_Edit_Password : public FormScreen {
public:
    User_Edit_Password();

    void Start();

private:
    void Hiding() override { ForgetPasswords(); }
    void ForgetPasswords();
    void ckUpdate();
    void cbUpdate(int nRC);

    ui::Box* vInputs = nullptr;
    ui::TextField* iPassword_Current = nullptr;
    ui::TextField* iPassword_New = nullptr;
};

/// The screen that deletes the account, and then logs out.
class User_Edit_Delete : public FormScreen {
public:
    User_Edit_Delete();

    void Start();

private:
    void ckDeleteAccount();
    void cbDelete(int nRC);
};

}  // namespace quorvex
