#pragma once

#include <string>

#include "screen/buttons.h"
#include "screen/screen.h"

namespace quorvex {

/// The right end of the title bar: Login and Register, or the user's name with Edit and Logout.
class TitleBar_Main_User : public ui::Box {
public:
    TitleBar_Main_User();

    /// Shows the blocks that go with being signed in, or with not being.
    void ShowLoginState();
    void SetUser(const std::string& szFirst, const std::string& szLast,
                 const std::string& szCountry);

private:
    ui::Box* vNameCountry = nullptr;
    ui::Label* tName = nullptr;
    ui::Label* tCountry = nullptr;
    ui::Box* vNotLoggedIn = nullptr;
    ui::Box* vLoggedIn = nullptr;
};

/// The strip across the top of the stage: Home, Back, the screen's title and the user area.
class TitleBar : public Screen {
public:
    TitleBar();

    void Start() { userArea_->ShowLoginState(); }
    /// Without a Back action there is no Back button.
    void SetTitle(const std::string& szTitle, Callback cbBack, bool bUserButtons);
    void SetUser(const std::string& szFirstName, const std::string& szLastName,
                 const std::string& szCountry) {
        userArea_->SetUser(szFirstName, szLastName, szCountry);
    }

private:
    void ckBack();

    ImageButton* bBack = nullptr;
    ui::Label* tTitle = nullptr;
    TitleBar_Main_User* userArea_ = nullptr;
    Callback g_cbBack;
};

}  // namespace quorvex
