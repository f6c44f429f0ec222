#pragma once

#include "levels/level_commands.h"
#include "screen/screen.h"

namespace quorvex {

class IB;
class Levels_LID_Main;
class Levels_LID_Previous;

/// The page of one level track, where its games are started and the player's progress is shown.
class QX_Levels_LID : public Screen {
public:
    QX_Levels_LID();

    void Start(int nLID);

private:
    ui::Node<ui::Box> Levels_LID_Buttons();

    void RequestProgress(bool bReset);
    void cbLID(const TrackProgress& progress);
    void cbPlay();
    void cbGQ_Create();
    void ConfirmReset();

    Levels_LID_Main* current_ = nullptr;
    ui::Component* gapAboveHistory_ = nullptr;
    Levels_LID_Previous* history_ = nullptr;
    IB* infoBar_ = nullptr;

    int g_nLID = 0;
    int g_nLevel = 0;
};

}  // namespace quorvex
