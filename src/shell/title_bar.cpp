/*
 * Builds the title bar and its user area, and keeps both in step with the current screen and the
 * login state. All the buttons and blocks are created once, in the constructors, and later calls
 * only change their text and visibility. SetTitle also stores the Back action, which ckBack runs
 * when the button is tapped.
 */
#include "shell/title_bar.h"

#include <utility>

#include "dialogs/modal.h"
#include "foundation/application.h"
#include "link/current_user.h"

namespace quorvex {
namespace {

constexpr double kButtonHeight = 180;
constexpr double kGap = 40;
/// A longer name is drawn smaller, so that it leaves room for the title.
constexpr double kWidestName = 800;

// The application object is looked up at the tap, not here: QX builds its title bar before it
// registers itself with cApp. The button keeps F as a view, so the text must outlive it, as a
// literal does.
Node<ImageButton> Opener(std::string_view szGID, std::string_view F, W window) {
    return Button(szGID, kButtonHeight).OnTap([F, window] {
        Guard("TitleBar_Main_User", F, 10, [window] { cApp::Get().Open(window); });
    });
}

Node<ui::Label> UserText(double size) {
    return Text("", {.size = size,
                     .colour = platform::kBlack,
                     .width = Full,
                     .align = Centre,
                     .shrinkToFit = true});
}

}  // namespace

TitleBar_Main_User::TitleBar_Main_User()
    : Box(ui::Axis::Across, {.verticalAlign = Middle, .gap = kGap}) {
    auto name = Make<BoundedColumn>(kWidestName, BoxStyle{.gap = 0});
    name->Add(UserText(100).Keep(tName), UserText(60).Keep(tCountry));
    // The signed-in and signed-out blocks are both added, and ShowLoginState decides which of them
    // is seen.
    Add(std::move(name).Keep(vNameCountry),
        HB({.gap = kGap}, Opener(GID::BUTTON_LOGIN, "ckLogin", W::USER_LOGIN),
           Opener(GID::BUTTON_REGISTER, "ckRegister", W::USER_REGISTER_OR_EDIT))
            .Keep(vNotLoggedIn),
        HB({.gap = kGap}, Button(GID::BUTTON_EDIT, kButtonHeight).OnTap(s::ssUser_Edit),
           Opener(GID::BUTTON_LOGOUT, "ckLogout", W::USER_LOGOUT))
            .Keep(vLoggedIn));
}

void TitleBar_Main_User::ShowLoginState() {
    cVisible::Set(vNotLoggedIn, cSC_UR::NotLoggedIn());
    cVisible::Set(vLoggedIn, cSC_UR::LoggedIn());
    cVisible::Set(vNameCountry, cSC_UR::LoggedIn());
}

void TitleBar_Main_User::SetUser(const std::string& szFirst, const std::string& szLast,
                                 const std::string& szCountry) {
    // Refreshes the blocks too, so that a call after a login replaces the Login and Register
    // buttons with the name.
    ShowLoginState();
    // With both settings on, Ann Lee from Peru appears as "Ann Lee" over "(Peru)"; with both off,
    // only "Ann" remains.
    tName->SetText(cUR_Dialog::Last() ? szFirst + " " + szLast : szFirst);
    SetLine(*tCountry, cUR_Dialog::Country() ? "(" + szCountry + ")" : "");
}

TitleBar::TitleBar() : Screen("TitleBar") {
    SetWidth(Full);
    // The title takes the full width left in the row, which pushes the user area to the right end.
    // The Back button is scaled to 153 of the 180 units that Home has.
    Add(Tiled(
            GID::QX_TITLE_BAR,
            HB({.width = Full,
                .height = kTitleBarHeight,
                .verticalAlign = Middle,
                .gap = kGap,
                .padding = Insets(50, 0)},
               Button(GID::BUTTON_HOME, kButtonHeight).OnTap(s::ssHome),
               Button(GID::BUTTON_ARROW_LEFT, kButtonHeight).Scaled(0.85).Keep(bBack).OnTap([this] {
                   ckBack();
               }),
               VerticalRule(150),
               Text_Title(
                   "", {.size = 140, .colour = palette::kNight, .width = Full, .shrinkToFit = true})
                   .Keep(tTitle),
               Make<TitleBar_Main_User>().Keep(userArea_))),
        HorizontalRule().At(0, kTitleBarHeight));
}

void TitleBar::SetTitle(const std::string& szTitle, Callback cbBack, bool bUserButtons) {
    g_cbBack = std::move(cbBack);
    // Tests the member, because cbBack has just been moved from and no longer tells whether an
    // action was given.
    cVisible::Set(bBack, static_cast<bool>(g_cbBack));
    tTitle->SetText(szTitle);
    userArea_->SetVisible(bUserButtons);
}

void TitleBar::ckBack() {
    Guard("TitleBar_Title", "ckBack", 10, g_cbBack);
}

}  // namespace quorvex
