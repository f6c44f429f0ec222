#pragma once

#include <array>

#include "foundation/interval.h"
#include "screen/buttons.h"
#include "screen/screen.h"

namespace quorvex {

/// Home's window: the logo above five slogans that take turns.
class QX_Home_Cycle : public ScreenPart {
public:
    static constexpr int kPages = 5;

    QX_Home_Cycle();

    void Start();
    /// Pages count from 1; any other number shows none.
    void SetPage(int n);

private:
    void Hiding() override { g_oInterval.Stop(); }

    std::array<ui::Box*, kPages> vb{};
    int g_nPageNumber = 1;
    cInterval g_oInterval;
};

/// Home, the first screen: the slogans, and the ways to the game and to the information screens.
class QX_Home : public Screen {
public:
    QX_Home();

    void Start(bool bTryAgainComms = false);

private:
    void Hiding() override { cycle_->HideScreen(); }
    void ArmDeveloperHooks();

    QX_Home_Cycle* cycle_ = nullptr;
    Buttons* Buttons_Left = nullptr;
    Buttons* Buttons_Right = nullptr;

    bool g_bAutoStart_Login = true;
    bool g_bAutoStart_Testing = true;
    cInterval g_oInterval_Login;
    cInterval g_oInterval_Testing;
};

}  // namespace quorvex
