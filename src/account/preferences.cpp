/*
 * Builds one panel for each entry of a table of product variants and shows the one that belongs to
 * the running product. Opening the screen sets each Yes/No combo from one bit of the account's
 * flags. Update goes the other way: it folds the choices into one integer and sends that, and the
 * reply ends in a success message or an error report. Both directions walk the same rows, which
 * tie a bit to its combo.
 */
#include "account/preferences.h"

#include <array>
#include <optional>
#include <span>

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "foundation/bits.h"
#include "link/account_commands.h"
#include "link/current_user.h"
#include "link/server_address.h"
#include "protocol/return_codes.h"
#include "screen/buttons.h"
#include "screen/combo.h"

namespace quorvex {
namespace {

struct Preference {
    int bit;
    const char* label;
};

// Panels take entries from the front, so the order decides what a shorter panel offers: a count of
// 1 gives the mailing list alone.
constexpr std::array<Preference, 5> kPreferences{{
    {cPreferenceFlags::kMailingList, "Send me news and annoucements (mailing list):"},
    {cPreferenceFlags::kCompetitionEmails, "Send me emails for Comp:"},
    {cPreferenceFlags::kSendErrorMessages, "Send error messages:"},
    {cPreferenceFlags::kSound, "Sound:"},
    {cPreferenceFlags::kMusic, "Music:"},
}};

Node<ui::Box> ChoiceRow(const std::string& label, Node<ItemCombo> combo) {
    return HB({.verticalAlign = Middle, .gap = 40}, Text(label, {.size = 115}),
              std::move(combo).Sized(720));
}

Node<ItemCombo> Choice(const ComboList& list) {
    return Combo(list, 120);
}

}  // namespace

/// The preferences that one product offers.
class PreferencePanel : public ui::Canvas {
public:
    struct Kind {
        std::string_view CN;
        std::optional<int> product{};
        bool screenSize = false;
        /// Counted from the first of `kPreferences`.
        std::size_t preferences = 1;
        double buttonHeight = ImageButton::B1;
        bool backButton = false;
    };

    explicit PreferencePanel(const Kind& kind) : kind_(kind) {
        auto panel = FormPanel();
        if (kind.screenSize) {
            panel->Add(ChoiceRow("Screen Size:", Choice(cComboList_ScreenSizes::GetComboList())));
        }
        for (const Preference& preference : std::span(kPreferences).first(kind.preferences)) {
            // The reference holds only until the next emplace_back, which may move the rows, so
            // the combo has to be kept within this pass.
            Row& row = rows_.emplace_back(Row{preference.bit});
            panel->Add(ChoiceRow(preference.label,
                                 Choice(cComboList_YesNo::GetComboList()).Keep(row.combo)));
        }
        auto buttons =
            HB({.gap = 40},
               Button(GID::BUTTON_UPDATE, kind.buttonHeight).OnTap([this] { ckUpdate(); }));
        if (kind.backButton) {
            buttons->Add(Button(GID::BUTTON_BACK, kind.buttonHeight).OnTap([] {}));
        }
        panel->Add(std::move(buttons));
        Add(std::move(panel));
    }

    void Start() {
        // An empty product equals no id, so a kind that names none stays hidden.
        cVisible::Set(this, kind_.product == cServer::SID());
        for (const Row& row : rows_) {
            row.combo->SetSelectedIndex(
                cPreferenceFlags::GetItemNumber(cSC_UR::Preferences(), row.bit));
        }
    }

private:
    struct Row {
        int bit;
        ItemCombo* combo = nullptr;
    };

    void ckUpdate() {
        // The flags start from Update_Initialise() and not from the account's present ones, so a
        // preference without a row here, or a combo with nothing selected, goes out as that start
        // value has it.
        int flags = cPreferenceFlags::Update_Initialise();
        for (const Row& row : rows_) {
            if (const sComboList_Item* const choice = row.combo->SelectedItem()) {
                flags = cPreferenceFlags::Update(flags, choice->GetItemID(), row.bit);
            }
        }
        cSC_UR_Edit_Preferences::Go([this](int nRC) { cbUpdate(nRC); }, flags);
    }

    void cbUpdate(int nRC) const {
        if (nRC != RC::OKAY) {
            // The panel's own CN goes into the report, so it tells which variant sent the request.
            cF::UN(kind_.CN, "cbUpdate", 10, nRC);
            return;
        }
        s::ssUser_Edit();
        tmo::Success("We have updated", "your preferences!");
    }

    // A copy, because the table in the screen's constructor is gone once that constructor returns.
    Kind kind_;
    std::vector<Row> rows_;
};

User_Edit_Preferences::User_Edit_Preferences()
    : FormScreen("User_Edit_Preferences", V::USER_EDIT_PREFERENCES) {
    constexpr std::array<PreferencePanel::Kind, 3> kPanels{{
        {.CN = "User_Edit_Preferences_ZQ", .screenSize = true},
        {.CN = "User_Edit_Preferences_WX", .product = SID::WX, .backButton = true},
        {.CN = "User_Edit_Preferences_QX",
         .product = SID::QX,
         .screenSize = true,
         .preferences = kPreferences.size(),
         .buttonHeight = 200},
    }};
    auto column = TBC();
    for (const PreferencePanel::Kind& kind : kPanels) {
        column->Add(Make<PreferencePanel>(kind).Keep(panels_.emplace_back()));
    }
    Add(std::move(column));
}

void User_Edit_Preferences::Start() {
    ShowView(10);
    // Runs at each opening, so choices left without Update give way to the account's flags.
    for (PreferencePanel* panel : panels_) {
        panel->Start();
    }
    ShowWhenLaidOut();
}

}  // namespace quorvex
