/*
 * Runs the Home screen: a panel of rotating slogans above two groups of buttons that open other
 * windows. `QX_Home::Start` shows the view, starts the slogan panel, fills the buttons and then,
 * in a deferred step, arms the developer hooks and starts the sounds. Hiding Home hides the panel,
 * whose own hiding stops the slogan timer.
 */
#include "home/home.h"

#include <utility>

#include "foundation/application.h"
#include "foundation/build.h"
#include "foundation/configuration.h"
#include "foundation/settings.h"
#include "foundation/trace.h"
#include "link/account_commands.h"

namespace quorvex {
namespace {

constexpr int kPageMilliseconds = 3250;

// One entry per page, in page order. A slogan of two lines leaves its third view empty, and
// `Slogan` skips it so that no blank line takes up height.
constexpr std::array<std::string_view, 3> kSlogans[QX_Home_Cycle::kPages] = {
    {"The online math", "competition!"},      {"Challenge players", "from all over", "the world!"},
    {"Reinforce your", "fundamentals!"},      {"Unlimited number", "of games..."},
    {"...to keep your", "brain challenged!"},
};

Node<ui::Box> Slogan(const std::array<std::string_view, 3>& lines) {
    auto slogan =
        VB({.width = Full, .height = Full, .align = Centre, .verticalAlign = Middle, .gap = -30});
    for (const std::string_view line : lines) {
        if (!line.empty()) {
            slogan->Add(Text_Title(std::string(line), {.size = 270}));
        }
    }
    return slogan;
}

Callback Opener(W window) {
    // The window id is captured by value, because the callback runs long after `Opener` has
    // returned.
    return [window] { cApp::Get().Open(window); };
}

void Testing() {
    if (cBuild::Dev() || cBuild::Live_Dev()) {
        Guard("QX_Home", "Testing", 10, Opener(W::QX_TESTING));
    }
}

void AutoLogin() {
    cSC_UR_Login::Go(
        [](int nRC) {
            if (nRC != 0) {
                tm::d("Cannot auto-login! (" + std::to_string(nRC) + ")");
            }
        },
        settings::kDeveloperEmail, settings::kDeveloperPassword);
}

void AutoTesting() {
    cApp::Get().ssTesting(true, false, false);
}

}  // namespace

QX_Home_Cycle::QX_Home_Cycle() : ScreenPart("QX_Home_Cycle") {
    auto column = VB({.width = 3150,
                      .height = 1475,
                      .align = Centre,
                      .gap = 20,
                      .padding = Insets(8, 70, 0, 40)},
                     Image(GID::QX_LOGO_HOME, 300));
    // The slogans all sit hidden in the same column, and `vb` keeps a pointer to each. Index 0
    // holds page 1, so `SetPage` has to count from 1 alongside the array.
    for (std::size_t page = 0; page < vb.size(); ++page) {
        column->Add(Slogan(kSlogans[page]).Keep(vb[page]).Hidden());
    }
    Add(Framed(std::move(column)));
}

void QX_Home_Cycle::Start() {
    sh();
    SetPage(1);
    UCD([this] {
        // The remainder wraps the page number: page 1 gives 1 % 5 + 1 = 2, and page 5 gives 5 % 5
        // + 1 = 1.
        g_oInterval.Start([this] { SetPage(g_nPageNumber % kPages + 1); }, kPageMilliseconds);
        sv();
    });
}

void QX_Home_Cycle::SetPage(int n) {
    g_nPageNumber = n;
    // Sets every slogan on each call, so the previous page needs no separate hiding.
    for (int page = 1; ui::Box * slogan : vb) {
        cVisible::Set(slogan, page++ == n);
    }
}

QX_Home::QX_Home() : Screen("QX_Home") {
    Add(TBC({.gap = 50},  //
            Make<QX_Home_Cycle>().Keep(cycle_).OnTap(Testing),
            HB({.gap = 30},  //
               Make<Buttons>().Keep(Buttons_Left), Make<Buttons>().Keep(Buttons_Right))));
}

void QX_Home::Start(bool bTryAgainComms) {
    if (bTryAgainComms) {
        cApp::Get().TryAgainComms_Testing();
    }
    cApp::Get().ShowView(V::HOME);
    cycle_->Start();
    // Each group gets its buttons before its own `Start` is called.
    Buttons_Left->Add(GID::BUTTON_START, Opener(W::QX_START));
    Buttons_Left->Start(30, 280);
    Buttons_Right->Add(GID::BUTTON_ABOUT, Opener(W::ABOUT));
    Buttons_Right->Add(GID::BUTTON_CONTACT, Opener(W::CONTACT));
    Buttons_Right->Start(30, 280);
    UCD([this] {
        if (UCDF()) {
            ArmDeveloperHooks();
            cApp::Get().QX_Sounds_Start();
            sv();
        }
    });
}

void QX_Home::ArmDeveloperHooks() {
    // The setting is tested first, so the flag is used up only when the setting is on.
    // `std::exchange` then returns true once and false on later visits to Home, which keeps the
    // login to one attempt per `QX_Home` object.
    if (cINI::MB(INI::AUTO_START_QX_LOGIN) && std::exchange(g_bAutoStart_Login, false)) {
        g_oInterval_Login.Single(AutoLogin, 1000);
    }
    if (cINI::MB(INI::AUTO_START_QX_TESTING) && std::exchange(g_bAutoStart_Testing, false)) {
        // With both settings on, this fires two seconds after the login request is sent. Nothing
        // here waits for the login's reply.
        g_oInterval_Testing.Single(AutoTesting, 3000);
    }
}

}  // namespace quorvex
