/*
 * Lets a form's country be chosen on a screen of its own. A tap in CountryRow opens the picker
 * with two callbacks; the picker hides itself and calls one of them, and both bring the form back
 * through Resume, a choice first updating the row. The row keeps the code to be sent, while the
 * label shows the name.
 */
#include "account/country_picker.h"

#include "foundation/countries.h"
#include "link/current_user.h"
#include "screen/buttons.h"

namespace quorvex {
namespace {

constexpr std::size_t kRowsInAColumn = 6;

}  // namespace

User_Popup_Countries::User_Popup_Countries()
    : FormScreen("User_Popup_Countries", V::USER_POPUP_COUNTRIES) {
    Add(TBC(FormPanel(
        HB({.width = Full, .verticalAlign = Middle}, Text("Select your country...", {.size = 150}),
           SpacerAcross(Full), Button(GID::BUTTON_CANCEL, 180).OnTap([this] { ckCancel(); })),
        HorizontalRule(),  //
        Columns())));
}

Node<ui::Box> User_Popup_Countries::Columns() {
    auto columns = HB({.gap = 90});
    ui::Box* column = nullptr;
    std::size_t count = 0;
    for (const cUniqueID_Countries::Country& country : cUniqueID_Countries::GetArrayCollection()) {
        // Starts a column before entries 0, 6, 12 and so on; 14 countries would give columns of 6,
        // 6 and 2. As the very first entry starts one, column is set before anything is added to
        // it.
        if (count++ % kRowsInAColumn == 0) {
            columns->Add(VB({.gap = 60}).Keep(column));
        }
        const std::string name(country.szName);
        const auto select = [this, code = country.nCountryCode, name] { cbSelect(code, name); };
        column->Add(HB({.verticalAlign = Middle, .gap = 36},
                       Button(GID::BUTTON_SELECT, 160).OnTap(select), Text(name, {.size = 105})));
    }
    return columns;
}

// The callbacks replace those of the previous opening, so each caller has to pass its own pair.
void User_Popup_Countries::Start(CountryCallback cbCountry, Callback cbCountry_Cancel) {
    g_cbCountry = std::move(cbCountry);
    g_cbCountry_Cancel = std::move(cbCountry_Cancel);
    ShowView(10);
    ShowWhenLaidOut();
}

void User_Popup_Countries::cbSelect(int nCountry, const std::string& szName) {
    sh();
    // bind_front stores copies of the callback and its arguments, so the call does not depend on
    // g_cbCountry staying unchanged while it runs.
    Guard(CN, "cbSelect", 10, std::bind_front(g_cbCountry, nCountry, szName));
}

void User_Popup_Countries::ckCancel() {
    sh();
    Guard(CN, "ckCancel", 10, g_cbCountry_Cancel);
}

CountryRow::CountryRow(FormScreen& form, const std::string& label)
    : Box(ui::Axis::Across), form_(form) {
    Add(FormRow(label,
                HB({.width = kFormFieldWidth, .height = 180, .verticalAlign = Middle, .gap = 60},
                   Text("", {.size = 120}).Keep(tUniqueID_Country),
                   Button(GID::BUTTON_CHANGE, 160).OnTap([this] { ckCountry(); }))));
}

// The code and name are set even if the row is then hidden; CodeToSend looks at the visibility to
// decide whether the code counts.
void CountryRow::Start(int nCountry) {
    Set(nCountry, cUniqueID_Countries::GetCountryName(nCountry));
    cVisible::Set(this, cUR_Dialog::Country());
}

void CountryRow::Set(int nCountry, const std::string& szName) {
    g_nCountry = nCountry;
    tUniqueID_Country->SetText(szName);
}

void CountryRow::ckCountry() {
    const auto cbCountry = [this](int nCountry, const std::string& szName) {
        Set(nCountry, szName);
        form_.Resume("Country");
    };
    const auto cbCountry_Cancel = [this] { form_.Resume("cbCountry_Cancel"); };
    // This lambda refers to the two local callbacks, so it has to run before ckCountry returns.
    // The callbacks themselves hold only this, and may be kept for longer.
    Guard(form_.CN, "ckCountry", 10,
          [&] { cApp::Get().ssUser_Popup_Countries(cbCountry, cbCountry_Cancel); });
}

}  // namespace quorvex
