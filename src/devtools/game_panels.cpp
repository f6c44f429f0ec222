/*
 * Runs test games from three panels of the testing menu: one takes a typed or listed id, one a
 * base plus a stepped offset, and one plays a chain of simulated games. Each create command calls
 * back into cbGQ_Create, which opens play with one callback for the end and one for a cancelled
 * game. The first two panels return to themselves either way. The simulation panel counts the end
 * reports and goes back through the menu, and its Start then sends the next game, so the run's
 * position has to live in its fields between games.
 */
#include "devtools/game_panels.h"

#include <algorithm>
#include <limits>
#include <string>

#include "devtools/test_game_command.h"
#include "foundation/application.h"
#include "game/game_commands.h"
#include "game/question_log.h"
#include "training/training_commands.h"

namespace quorvex {
namespace {

constexpr double kLabelSize = 100;

/// A label padded with blanks to a width, as the style buttons are.
std::string Padded(std::string label, std::size_t width) {
    // Resizing to the larger of the two lengths means that a label longer than the width is not
    // cut. "Click and Match (100)" has 21 characters, so a width of 24 adds three blanks.
    label.resize(std::max(label.size(), width), ' ');
    return label;
}

std::string BaseLabel(int nQID) {
    return std::to_string(nQID) + "    ";
}

}  // namespace

QX_Testing_GQ_Specific::QX_Testing_GQ_Specific()
    : TestPanel("QX_Testing_GQ_Specific", "GQ Specific") {
    AddRow(HB({.verticalAlign = Middle, .gap = 40},  //
              Text("QID:", {.size = kLabelSize}),
              TextInput({.size = kLabelSize, .width = 900}).Keep(tQID),
              TestButton("Custom", CN, [this] { Custom(); })));
    AddRow(Text("INI.QX_GQ_WIDTH_LOGGING for detailed logging!", {.size = 80}));
    auto styles = VB({.gap = 30});
    // The first entry spells out std::pair so that the bare braces after it take the same type.
    for (const auto& [label, nQID] : {std::pair{"Click and Match (100)", 100},
                                      {"Multiple Choice (200)", 200},
                                      {"Multiple Click (300)", 300},
                                      {"True or False (400)", 400}}) {
        // Each button gets its own copy of the id, because the loop variable is gone by the time
        // of a tap.
        styles->Add(TestButton(Padded(label, 24), CN, [this, nQID = nQID] { Create(nQID); }));
    }
    AddRow(std::move(styles));
    tQID->SetText("10000");
}

void QX_Testing_GQ_Specific::Start(bool /*bFinished*/) {
    tQID->SetFocus();
}

void QX_Testing_GQ_Specific::Custom() {
    // Only the digits at the front count: "10000abc" asks for 10000, and a text that starts with
    // no number asks for 0.
    Create(LeadingNumber(tQID->Text()));
}

void QX_Testing_GQ_Specific::Create(int nQID) {
    cSC_QX_Testing_GQ_Create::Go([this] { cbGQ_Create(); }, nQID);
}

void QX_Testing_GQ_Specific::cbGQ_Create() {
    const auto back = [] { cApp::Get().ssTesting_GQ_Specific(); };
    s::ssPlay_Main(back, back);
}

QX_Testing_GQ_Dev::QX_Testing_GQ_Dev() : TestPanel("QX_Testing_GQ_Dev", "GQ Dev") {
    AddRow(HB({.gap = 40},  //
              TestButton("-1", CN, [this] { Change(-1); }),
              TestButton("+1", CN, [this] { Change(+1); })));
    auto bases = HB({.gap = 40});
    // Until the menu first starts the panel, the buttons name the hundreds.
    constexpr std::array<std::string_view, kBases.size()> hundreds{"700s   ", "800s   ",
                                                                   "900s    "};
    for (std::size_t index = 0; index < kBases.size(); ++index) {
        const int nBase = kBases.at(index);
        bases->Add(TestButton(std::string(hundreds.at(index)), CN, [this, nBase] {
                       Create(nBase);
                   }).Keep(baseButtons_.at(index)));
    }
    AddRow(std::move(bases));
    AddRow(Figures("", {.size = 200}).Keep(idLast));
}

void QX_Testing_GQ_Dev::Change(int step) {
    // Leaves room for the greatest base, so that base plus offset still fits in an int. This
    // relies on kBases ascending with 900 at the back: the offset stops at 2147483647 - 900 =
    // 2147482747, and a step at either limit changes nothing.
    constexpr int largest = std::numeric_limits<int>::max() - kBases.back();
    if (step < 0 && g_nQID_Add > 0) {
        --g_nQID_Add;
    } else if (step > 0 && g_nQID_Add < largest) {
        ++g_nQID_Add;
    }
    UpdateButtons();
}

void QX_Testing_GQ_Dev::UpdateButtons() {
    for (std::size_t index = 0; index < kBases.size(); ++index) {
        baseButtons_.at(index)->SetLabel(BaseLabel(kBases.at(index) + g_nQID_Add));
    }
}

void QX_Testing_GQ_Dev::Create(int nBase) {
    // With an offset of 3, the first button asks for 700 + 3 and the panel shows "(703)" without
    // waiting for the reply.
    const int nQID = nBase + g_nQID_Add;
    idLast->SetText("(" + std::to_string(nQID) + ")");
    cSC_QX_Testing_GQ_Create::Go([this] { cbGQ_Create(); }, nQID);
}

void QX_Testing_GQ_Dev::cbGQ_Create() {
    const auto back = [] { cApp::Get().ssTesting_GQ_Dev(); };
    s::ssPlay_Main(back, back);
}

QX_Testing_GQ_Zimulation::QX_Testing_GQ_Zimulation()
    : TestPanel("QX_Testing_GQ_Zimulation", "GQ Zimulation") {
    AddRow(HB({.verticalAlign = Middle, .gap = 40},
              TestButton("Sequential", CN, [this] { ZimSeq_Start(); }),
              TextInput({.size = kLabelSize, .width = 700}).Keep(tSeq_Start),
              TextInput({.size = kLabelSize, .width = 700}).Keep(tSeq_End)));
    AddRow(TestButton("Array (Training)   ", CN, [this] { ZimArray_Start(); }));
    AddRow(TestButton("Specific (QX Training)   ", CN, [this] { QX_SpecificTraining_Start(); }));
    tSeq_Start->SetText("4000");
    tSeq_End->SetText("6999");
}

void QX_Testing_GQ_Zimulation::Start2() {
    TestPanel::Start();
    if (!g_bSetup) {
        ArraySetup();
    }
}

// Fills the list with four ids for each of 12 bases, 48 in all: 10000 to 10003, 10100 to 10103,
// and so on up to 11103. The flag keeps Start2 and ZimArray_Start from building it a second time.
void QX_Testing_GQ_Zimulation::ArraySetup() {
    g_bSetup = true;
    g_anQID.clear();
    for (int nBase = 10000; nBase < 11200; nBase += 100) {
        for (const int nTraining : {0, 1, 2, 3}) {
            g_anQID.push_back(nBase + nTraining);
        }
    }
    cSC_GQ::Training_Set();
}

// The three starters call this first, so that the type and the flag are in place before any game
// ends and Start reads them. Nothing in this class clears the flag again: after the first run,
// bFinished alone decides whether Start goes on.
void QX_Testing_GQ_Zimulation::Activate(ZimType type) {
    g_nZimType = type;
    g_bActive = true;
    cGQ_Simulator::SetActive();
}

void QX_Testing_GQ_Zimulation::ZimSeq_Start() {
    Activate(SEQUENTIAL);
    // The limits are read once per run, so editing the fields during a run has no effect on it. A
    // field that holds no number counts as 0.
    g_nZimSeq_Start = WholeNumber(tSeq_Start->Text());
    g_nZimSeq_End = WholeNumber(tSeq_End->Text());
    g_nZimSeq_Next = g_nZimSeq_Start;
    ZimSeq();
}

void QX_Testing_GQ_Zimulation::ZimArray_Start() {
    Activate(ARRAY);
    if (!g_bSetup) {
        ArraySetup();
    }
    ZimArray();
}

// Sends no game itself, and Start has no branch for TRAINING, so no next game follows from here
// either.
void QX_Testing_GQ_Zimulation::QX_SpecificTraining_Start() {
    Activate(TRAINING);
    Guard(CN, "QX_SpecificTraining_Start", 10, [] { cApp::Get().Open(W::QX_TRAINING_SELECT); });
}

// Sends the game at the current position, then moves on. With 4000 to 6999, the game after 6999 is
// 4000 again, so the run does not end by itself. If the end lies below the start, the start id is
// sent each time.
void QX_Testing_GQ_Zimulation::ZimSeq() {
    const int nQID = g_nZimSeq_Next;
    cSC_QX_Testing_GQ_Create::Go([this] { cbGQ_Create(); }, nQID);
    const std::string description = "ZimSeq (" + std::to_string(g_nZimSeq_Start) + " to " +
                                    std::to_string(g_nZimSeq_End) + ") --- " + std::to_string(nQID);
    // Compared before adding, so that the largest id does not overflow.
    g_nZimSeq_Next = g_nZimSeq_Next >= g_nZimSeq_End ? g_nZimSeq_Start : g_nZimSeq_Next + 1;
    Guard(CN, "ZimSeq", 10, [&] { cApp::Get().ssTMS_GQ_Testing(description); });
}

void QX_Testing_GQ_Zimulation::ZimArray() {
    if (g_anQID.empty()) {
        return;
    }
    const int nQID = g_anQID.at(g_nArray_Next);
    Guard(CN, "ZimArray", 10, [&] {
        cApp::Get().ssTMS_GQ_Testing("QID: " + std::to_string(nQID) +
                                     ", Array: " + std::to_string(g_nArray_Next + 1) + "/" +
                                     std::to_string(g_anQID.size()));
    });
    // A test game in between has put the testing route in force.
    cSC_GQ::Training_Set();
    cSC_Training_GQ_Create::Go([this] { cbGQ_Create(); }, nQID, 0, 0, 0, 0);
    // Moved on last, because the banner text above still reads the old position: the first game
    // shows "Array: 1/48". After index 47 the remainder brings the run back to 0.
    g_nArray_Next = (g_nArray_Next + 1) % g_anQID.size();
}

void QX_Testing_GQ_Zimulation::cbGQ_Create() {
    s::ssPlay_Main([this] { PlayFinished(); }, GameCancelled);
}

void QX_Testing_GQ_Zimulation::PlayFinished() {
    // A simulated game reports its end three times: at the upload, and twice after the review.
    if (++g_nCount_PlayFinished >= 3) {
        // The last argument is the only difference from GameCancelled; it stands for a finished
        // game, which Start needs before it sends another.
        cApp::Get().ssTesting(false, true, true);
    }
}

void QX_Testing_GQ_Zimulation::GameCancelled() {
    cApp::Get().ssTesting(false, true, false);
}

void QX_Testing_GQ_Zimulation::Start(bool bFinished) {
    // Cleared even when no game follows, so that the three end reports are counted afresh for the
    // next game.
    g_nCount_PlayFinished = 0;
    if (!g_bActive || !bFinished) {
        return;
    }
    if (g_nZimType == ARRAY) {
        ZimArray();
    } else if (g_nZimType == SEQUENTIAL) {
        ZimSeq();
    }
}

}  // namespace quorvex
