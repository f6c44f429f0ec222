/*
 * Runs the testing menu, which switches between two areas: the rows of Go buttons and the panel
 * chosen from them. The constructor makes the panels once, and AddPanel records each with its id
 * and start call in rows_. A tap reaches ckTesting, which looks the id up there, starts the panel
 * and swaps the areas. Start brings the rows back and passes the outcome of a test game on to the
 * game panels.
 */
#include "devtools/testing_menu.h"

#include <algorithm>

#include "devtools/game_panels.h"
#include "devtools/link_panels.h"
#include "devtools/screen_panels.h"
#include "foundation/application.h"

namespace quorvex {
namespace {

constexpr double kGoHeight = 100;
constexpr int kSecondColumn = 200;

}  // namespace

QX_Testing::QX_Testing() : Screen("QX_Testing") {
    Add(TBC_Top(
        {.padding = Insets(120, kTitleBarHeight + 60, 120, 0)},
        HB({.gap = 300}, VB({.gap = 40}).Keep(columns_[0]), VB({.gap = 40}).Keep(columns_[1]))
            .Keep(vButtons),
        VB({.width = Full, .align = Left, .padding = Insets(300, 0, 0, 0)})
            .Keep(vTesting)
            .Hidden()));

    commsDOR_ = AddPanel(COMMS_DOR, "Comms DOR", Make<QX_Testing_Comms_DOR>(),
                         &QX_Testing_Comms_DOR::Start);
    AddPanel(FILE_IO, "FileIO", Make<QX_Testing_FileIO>(), &QX_Testing_FileIO::Start);
    gqDev_ = AddPanel(GQ_DEV, "GQ Dev", Make<QX_Testing_GQ_Dev>(), &QX_Testing_GQ_Dev::Start2);
    gqSpecific_ = AddPanel(GQ_SPECIFIC, "GQ Specific", Make<QX_Testing_GQ_Specific>(),
                           &QX_Testing_GQ_Specific::Start2);
    gqZimulation_ = AddPanel(GQ_ZIMULATION, "GQ Zimulation", Make<QX_Testing_GQ_Zimulation>(),
                             &QX_Testing_GQ_Zimulation::Start2);
    AddPanel(REUSE, "Reuse", Make<QX_Testing_Reuse>(), &QX_Testing_Reuse::Start);
    AddPanel(SCREENS, "Screens", Make<QX_Testing_Screens>(), &QX_Testing_Screens::Start);
    AddPanel(TMA, "TMA", testing_panels::TMA(), &TestPanel::Start);
    AddPanel(TMD, "TMD", testing_panels::TMD(), &TestPanel::Start);
    AddPanel(TMO, "TMO", testing_panels::TMO(), &TestPanel::Start);
    AddPanel(TMO_QM, "TMO_QM", testing_panels::TMO_QM(), &TestPanel::Start);
    AddPanel(TMS, "TMS", testing_panels::TMS(), &TestPanel::Start);
}

QX_Testing::~QX_Testing() = default;

// Panels of different classes share one list because each start is wrapped in a call without
// arguments. type_identity_t keeps start out of the deduction, so PanelClass comes from the node
// alone and an inherited TestPanel::Start still converts to a member pointer of the derived class.
template <class PanelClass>
PanelClass* QX_Testing::AddPanel(int nId, std::string caption, ui::Node<PanelClass> panel,
                                 std::type_identity_t<void (PanelClass::*)()> start) {
    PanelClass* added = nullptr;
    vTesting->Add(std::move(panel).Keep(added).Hidden());
    ImageButton* go = nullptr;
    // Ids below 200 go in the first column, and 200 and above in the second.
    columns_.at(nId < kSecondColumn ? 0 : 1)
        ->Add(HB({.verticalAlign = Middle, .gap = 40},
                 Button().Keep(go).OnTap([this, nId] { ckTesting(nId); }),
                 Text(caption, {.size = 110})));
    // The caption is moved only here, after the label above has used it.
    rows_.push_back({nId, std::move(caption), added, [added, start] { (added->*start)(); }, go});
    return added;
}

void QX_Testing::Setup() {
    cVisible::Show(vButtons);
    cVisible::Hide(vTesting);
    for (const Row& row : rows_) {
        row.go->Set(GID::BUTTON_GO, kGoHeight);
    }
}

void QX_Testing::Show() {
    Guard(CN, "Show", 10, [] { cApp::Get().ShowView(V::QX_TESTING); });
    sv();
}

// An automatic start begins the sequential run with whatever its two fields hold and skips the
// rest. Otherwise the GQ Dev labels are refreshed each time, while the other two panels hear only
// of a test game, finished or not.
void QX_Testing::Start(bool bAutoStart, bool bTesting_GQ, bool bTesting_GQ_PlayFinished) {
    Setup();
    if (bAutoStart) {
        gqZimulation_->ZimSeq_Start();
        Show();
        return;
    }
    gqDev_->Start();
    if (bTesting_GQ) {
        gqSpecific_->Start(bTesting_GQ_PlayFinished);
        gqZimulation_->Start(bTesting_GQ_PlayFinished);
    }
    Show();
}

void QX_Testing::Start_GQ_Dev() {
    // Setup is not needed first, as ckTesting swaps the two areas itself.
    ckTesting(GQ_DEV);
    Show();
}

void QX_Testing::Start_GQ_Specific() {
    ckTesting(GQ_SPECIFIC);
    Show();
}

void QX_Testing::TryAgainComms() {
    // Stops that panel's echo loop; a reply still on its way is counted, but no request follows
    // it.
    commsDOR_->TryAgainComms();
}

void QX_Testing::ckTesting(int nId) {
    const auto chosen = std::ranges::find(rows_, nId, &Row::id);
    // An unknown id is reported before anything is hidden, so the menu stays as it was.
    if (chosen == rows_.end()) {
        cF::UN(CN, "ckTesting", 10, nId);
        return;
    }
    // The panels share one area, so the one opened earlier must be hidden or both would show.
    for (const Row& row : rows_) {
        cVisible::Hide(row.panel);
    }
    chosen->start();
    cVisible::Show(chosen->panel);
    cVisible::Hide(vButtons);
    cVisible::Show(vTesting);
}

}  // namespace quorvex
