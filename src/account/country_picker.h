#pragma once

#include <string>

#include "account/form.h"
#include "foundation/application.h"

namespace quorvex {

/// The screen on which a country is chosen. It hides itself before it calls back, and leaves it to
/// the caller to switch the view.
class User_Popup_Countries : public FormScreen {
public:
    User_Popup_Countries();

    void Start(CountryCallback cbCountry, Callback cbCountry_Cancel);

private:
    Node<ui::Box> Columns();
    void cbSelect(int nCountry, const std::string& szName);
    void ckCancel();

    CountryCallback g_cbCountry;
    Callback g_cbCountry_Cancel;
};

/// A form's country, with a button that leads to the picker and back.
class CountryRow : public ui::Box {
public:
    CountryRow(FormScreen& form, const std::string& label);

    /// The row shows only where the forms ask for a country.
    void Start(int nCountry);
    /// 0 while the row is hidden.
    int CodeToSend() const { return Visible() ? g_nCountry : 0; }

private:
    void Set(int nCountry, const std::string& szName);
    void ckCountry();

    FormScreen& form_;
    ui::Label* tUniqueID_Country = nullptr;
    int g_nCountry = -1;
};

}  // namespace quorvex
