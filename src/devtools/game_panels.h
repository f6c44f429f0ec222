#pragma once

#include <array>
#include <vector>

#include "devtools/test_panel.h"

namespace quorvex {

/// The GQ Specific panel: a test game by any question-set id, or by one of the four style ids.
class QX_Testing_GQ_Specific : public TestPanel {
public:
    QX_Testing_GQ_Specific();

    /// The menu's start operation.
    void Start2() { TestPanel::Start(); }
    /// Puts the keyboard focus in the id field.
    void Start(bool bFinished);

private:
    void Custom();
    void Create(int nQID);
    void cbGQ_Create();

    ui::TextField* tQID = nullptr;
};

/// The GQ Dev panel: test games 700, 800 and 900 plus an offset that the developer steps.
class QX_Testing_GQ_Dev : public TestPanel {
public:
    QX_Testing_GQ_Dev();

    /// The menu's start operation.
    void Start2() { TestPanel::Start(); }
    /// Shows the current ids on the three buttons.
    void Start() { UpdateButtons(); }
    int Offset() const { return g_nQID_Add; }

private:
    static constexpr std::array<int, 3> kBases{700, 800, 900};

    void Change(int step);
    void UpdateButtons();
    void Create(int nBase);
    void cbGQ_Create();

    std::array<ui::LabelledButton*, kBases.size()> baseButtons_{};
    ui::Label* idLast = nullptr;
    /// Never negative, and never so large that the largest id would overflow.
    int g_nQID_Add = 0;
};

/// The GQ Zimulation panel: runs of games that play themselves, one after another.
class QX_Testing_GQ_Zimulation : public TestPanel {
public:
    /// The kinds of run.
    enum ZimType { NONE = 0, ARRAY = 1, SEQUENTIAL = 2, TRAINING = 3 };

    QX_Testing_GQ_Zimulation();

    /// The menu's start operation. The first time it builds the array run's ids.
    void Start2();
    /// After a game: when `bFinished`, sends the run's next game.
    void Start(bool bFinished);

    void ZimSeq_Start();
    void ZimArray_Start();
    void QX_SpecificTraining_Start();

    const std::vector<int>& ArrayIds() const { return g_anQID; }

private:
    void Activate(ZimType type);
    void ArraySetup();
    void ZimSeq();
    void ZimArray();
    void cbGQ_Create();
    void PlayFinished();
    static void GameCancelled();

    ui::TextField* tSeq_Start = nullptr;
    ui::TextField* tSeq_End = nullptr;

    bool g_bActive = false;
    ZimType g_nZimType = NONE;
    int g_nCount_PlayFinished = 0;
    bool g_bSetup = false;
    std::vector<int> g_anQID;
    std::size_t g_nArray_Next = 0;
    int g_nZimSeq_Start = 0;
    int g_nZimSeq_End = 0;
    int g_nZimSeq_Next = 0;
};

}  // namespace quorvex
