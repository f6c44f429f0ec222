#pragma once

#include <vector>

#include "account/form.h"

namespace quorvex {

class PreferencePanel;

/// The screen that shows the account's preferences as Yes/No choices.
class User_Edit_Preferences : public FormScreen {
public:
    User_Edit_Preferences();

    void Start();

private:
    /// One for each product. Only that of the running product shows.
    std::vector<PreferencePanel*> panels_;
};

}  // namespace quorvex
