#pragma once

#include <array>
#include <string>

#include "dialogs/alert_texts.h"
#include "dialogs/modal.h"
#include "foundation/interval.h"
#include "screen/buttons.h"

namespace quorvex {

/// The full-screen alert, which stands in for every screen while the game cannot go on: at
/// start-up, after a fault or an error reply, without a connection, and during maintenance.
class TMA : public Modal {
public:
    TMA();

    /// Takes a `TID::TMA_...` id. The argument is the seconds left of a maintenance, or -1.
    void Start(int nTMA, int nArgument1 = 0);
    /// Puts up a panel of text, with the code of the last fault if that has not been shown yet.
    void ShowPanel(const AlertText& text);
    /// From now on an alert also switches to the alert's view.
    void SetApplicationComplete() { g_bApplicationComplete = true; }
    void ShowPercentageComplete(const std::string& szPercentageComplete);

private:
    Node<ui::Box> StartupPanel();
    Node<ui::Box> TextPanel();
    void ShowOnly(const ui::Box* panel);
    void ckTryAgain();
    void Restart();

    ui::Box* startupPanel_ = nullptr;
    ui::Label* tPercentageComplete = nullptr;

    ui::Box* textPanel_ = nullptr;
    ui::Label* tTitle = nullptr;
    ui::Label* tErrorCode = nullptr;
    std::array<ui::Label*, 4> messages_{};
    ui::Box* buttonRow_ = nullptr;
    ImageButton* bTryAgain = nullptr;

    cInterval pause_;
    bool g_bApplicationComplete = false;
};

/// Clears both error states and the count of faults, and drops all server traffic.
void ForgetErrors();

}  // namespace quorvex
