#pragma once

#include <optional>
#include <string>

#include "account/form.h"

namespace quorvex {

/// The Login screen.
class User_Login : public FormScreen {
public:
    User_Login();

    void Start(const std::optional<std::string>& szEmailLogin);
    /// The hook runs after a successful login, before Home opens.
    void SetCB_LoginComplete(Callback cbLoginComplete);

private:
    void Hiding() override;
    void ckLogin();
    void ckPasswordReset();
    void cbLogin(int nRC);

    ui::TextField* iEmailLogin = nullptr;
    ui::TextField* iPassword = nullptr;
    Callback g_cbLoginComplete;
};

/// The screen that has a temporary password mailed to a player who has forgotten theirs.
class User_ResetPassword : public FormScreen {
public:
    User_ResetPassword();

    void Start();

private:
    void ckSendTemporaryPassword();
    void cbTempPassword(int nRC);

    ui::TextField* iEmailLogin = nullptr;
    ui::Component* bSendTemporaryPassword = nullptr;
};

/// The screen that asks whether to log out.
class User_LogOut : public FormScreen {
public:
    User_LogOut();

    void Start();

private:
    void ckLogout();
};

}  // namespace quorvex
