#pragma once

#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "screen/buttons.h"
#include "screen/screen.h"

namespace quorvex {

class QX_Testing_Comms_DOR;
class QX_Testing_GQ_Dev;
class QX_Testing_GQ_Specific;
class QX_Testing_GQ_Zimulation;
class TestPanel;

/// The developer "Testing" screen: a Go button for each test panel, and the one panel chosen.
/// The panels are made with it and kept for the process, with their inputs and counters.
class QX_Testing : public Screen {
public:
    /// Menu ids: communication, file and game tests from 100, screen and dialog tests from 200.
    enum Id {
        COMMS_DOR = 100,
        FILE_IO = 102,
        GQ_DEV = 104,
        GQ_SPECIFIC = 105,
        GQ_ZIMULATION = 106,
        REUSE = 107,
        SCREENS = 200,
        TMA = 202,
        TMD = 203,
        TMO = 204,
        TMO_QM = 205,
        TMS = 206,
    };

    QX_Testing();
    ~QX_Testing() override;

    /// `bAutoStart` starts the sequential run at once; `bTesting_GQ` comes back from a test game,
    /// finished or cancelled.
    void Start(bool bAutoStart = false, bool bTesting_GQ = false,
               bool bTesting_GQ_PlayFinished = false);
    /// Opens straight on a game panel: where its games come back to.
    void Start_GQ_Dev();
    void Start_GQ_Specific();
    /// Ends the echo loop.
    void TryAgainComms();
    /// A Go button's tap.
    void ckTesting(int nId);

private:
    struct Row {
        int id;
        std::string caption;
        TestPanel* panel;
        /// What the menu runs on the panel before it shows it.
        std::function<void()> start;
        ImageButton* go = nullptr;
    };

    void Setup();
    /// Adds the panel to the panel area, hidden, and its row to the menu.
    template <class PanelClass>
    PanelClass* AddPanel(int nId, std::string caption, ui::Node<PanelClass> panel,
                         std::type_identity_t<void (PanelClass::*)()> start);
    void Show();

    ui::Box* vButtons = nullptr;
    std::array<ui::Box*, 2> columns_{};
    ui::Box* vTesting = nullptr;
    std::vector<Row> rows_;

    QX_Testing_Comms_DOR* commsDOR_ = nullptr;
    QX_Testing_GQ_Dev* gqDev_ = nullptr;
    QX_Testing_GQ_Specific* gqSpecific_ = nullptr;
    QX_Testing_GQ_Zimulation* gqZimulation_ = nullptr;
};

}  // namespace quorvex
