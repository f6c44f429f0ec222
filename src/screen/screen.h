#pragma once

#include <string>
#include <string_view>

#include "foundation/fault.h"
#include "foundation/lifetime.h"
#include "ui/containers.h"

namespace quorvex {

/// A larger component of a screen, or a background layer: it has the screen protocol's flags and
/// layout waits, and is started by its owner.
class ScreenPart : public ui::Canvas {
public:
    /// `className` is the name in its fault reports.
    explicit ScreenPart(std::string_view className) : CN(className) {}

    /// Marks it as left: ends its opening and runs `Hiding`.
    void HideScreen();
    void HideScreen_Clear() { g_bHideScreen = false; }
    bool Hidden() const { return g_bHideScreen; }

    void sh() { SetVisible(false); }
    /// Makes it visible, unless an error state is set.
    void sv();

    const std::string CN;

protected:
    /// What must stop when it is left.
    virtual void Hiding() {}

    /// False the first time that it is asked, true ever after.
    bool Started();
    /// False the first time that it is asked and true the second; a third time is a fault.
    bool UC_Double(std::string_view szCN);
    /// Calls back after each of the next two layout passes. A later `UCD` supersedes the wait, and
    /// leaving the screen drops it.
    void UCD(Callback cbUC);
    /// For `UCD`'s callback: true on its second call.
    bool UCDF();
    /// The usual end of `Start`: `sv` after the second layout pass.
    void ShowWhenLaidOut();

    /// The callback, dropped if it comes after the screen was left or opened again.
    template <class Call>
    [[nodiscard]] auto WhileOpen(Call call) const {
        return opening_.Bind(std::move(call));
    }
    void EndOpening();

private:
    bool g_bHideScreen = true;
    bool g_bStarted = false;
    int g_nUC = 0;
    int g_nUCD = 0;
    Lifetime opening_;
    Lifetime layoutWait_;
};

/// A window or an overlay. It is made once, declares its components in its constructor and has a
/// `Start`, with whatever arguments it needs, that runs each time that it is opened with `ss`.
class Screen : public ScreenPart {
public:
    using ScreenPart::ScreenPart;

    /// Runs `start` now or, until the screen's first layout pass, keeps the latest one for then.
    void StartWhenCreated(Callback start);

private:
    void CreationComplete() final { CC(); }
    void CC();

    bool g_bCC = false;
    Callback pendingStart_;
};

/// Opens a screen: calls its `Start` with the arguments, as soon as the screen has been created.
template <class ScreenClass, class... Arguments>
void ss(ScreenClass& screen, Arguments... arguments) {
    screen.StartWhenCreated([&screen, arguments...] { screen.Start(arguments...); });
}

}  // namespace quorvex
