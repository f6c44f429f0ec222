#pragma once

#include "devtools/test_panel.h"

namespace quorvex {

/// The Screens panel: the results screen with sample values, the time-out screen, and the
/// duration text of a typed number of seconds.
class QX_Testing_Screens : public TestPanel {
public:
    QX_Testing_Screens();

private:
    void Time();

    ui::TextField* tTimetest_Input = nullptr;
    ui::Label* tTimetest = nullptr;
};

/// The panels of nothing but buttons: each raises one alert, dialog or trace.
namespace testing_panels {

/// Each panel of the full-screen alert.
Node<TestPanel> TMA();
/// Four dialogs.
Node<TestPanel> TMS();
/// Numbered texts into the two consoles.
Node<TestPanel> TMD();
/// Two that hold nothing but Back.
Node<TestPanel> TMO();
Node<TestPanel> TMO_QM();

}  // namespace testing_panels

}  // namespace quorvex
