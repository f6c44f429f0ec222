#pragma once

#include "screen/controls.h"

namespace quorvex {

/// The info bar at the foot of a training or level page: one reminder, or nothing and no room.
class IB : public Canvas {
public:
    IB();

    void Clear() { ShowOnly(nullptr); }
    /// No more scores can be stored.
    void NoRoom() { ShowOnly(IB_NoRoom); }
    /// An anonymous player has progress to lose.
    void Register() { ShowOnly(IB_Register); }

private:
    void ShowOnly(const ui::Box* bar);

    ui::Box* IB_NoRoom = nullptr;
    ui::Box* IB_Register = nullptr;
};

}  // namespace quorvex
