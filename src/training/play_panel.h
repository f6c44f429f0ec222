#pragma once

#include "foundation/fault.h"
#include "screen/combo.h"

namespace quorvex {

/// The training page's panel with the choice of difficulty and the Start button.
class QX_Training_Play : public Canvas {
public:
    QX_Training_Play(Callback cbComboChanged, Callback ckStartGame);

    /// Lists the training's difficulties and selects the easiest.
    void Setup(int nTrainingID_ZeroBase);
    /// Shows the current play counts. The selection stays.
    void Reload();

    int TrainingID_ZeroBase() const { return g_nTrainingID_ZeroBase; }
    int GetDifficulty() const;
    int GetTrainingID() const;
    int TrainingID_Bytes() const;

private:
    ItemCombo* comboDifficulty = nullptr;
    int g_nTrainingID_ZeroBase = 0;
};

}  // namespace quorvex
