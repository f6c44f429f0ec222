#pragma once

#include <array>

#include "screen/buttons.h"
#include "screen/screen.h"

namespace quorvex {

/// A mode's tile: its title, a Go button and two lines that say why to play it.
class QX_Start_Item : public Canvas {
public:
    enum Kind { kGroup, kKnockout, kLevels, kTraining, kKinds };

    QX_Start_Item();

    /// Go calls `cb`. An item that is no `Kind` is a fault.
    void Start(int nItem, Callback cb);

private:
    ui::Label* tTitle = nullptr;
    std::array<ui::Box*, kKinds> pitches_{};
    Callback go_;
};

/// The Single Player picker: Levels or Training.
class QX_Start_Single : public Screen {
public:
    QX_Start_Single();

    void Start();

private:
    QX_Start_Item* QX_Start_Item_Levels = nullptr;
    QX_Start_Item* QX_Start_Item_Training = nullptr;
};

/// The Multiplayer picker. It offers Knockout alone; its Group tile stays hidden.
class QX_Start_Multi : public Screen {
public:
    QX_Start_Multi();

    void Start();

private:
    QX_Start_Item* QX_Start_Item_Group = nullptr;
    QX_Start_Item* QX_Start_Item_Knockout = nullptr;
};

}  // namespace quorvex
