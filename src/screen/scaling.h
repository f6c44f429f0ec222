#pragma once

#include "foundation/fault.h"

namespace quorvex {

namespace ui {
class Component;
}

/// The scaler: it fits the 3840 x 2350 design into the stage with one factor, and widens or
/// heightens the application so that it covers the rest. It does so again whenever the stage
/// changes its size.
namespace cDim {

/// Sizes and scales the application, and calls back once that is in force. A stage without width
/// or height is a fault.
void Start(Callback cbDim, ui::Component& oApp, int nStageWidth, int nStageHeight);
/// Works everything out again for a stage of a new size, and puts it in force at once: the
/// application takes its new size and scale in the same layout pass. A stage without width or
/// height changes nothing.
void Resize(ui::Component& oApp, int nStageWidth, int nStageHeight);

int Stage_Width();
int Width_App();
int Height_App();
/// The whole stage, in design units.
int Width_Full();
int Height_Full();
/// Where the design area starts within the whole.
int TBC_Offset_X();
int TBC_Offset_Y();
/// Stage pixels for each design unit.
double Scale();

}  // namespace cDim
}  // namespace quorvex
