#pragma once

#include "foundation/fault.h"

namespace quorvex {

namespace ui {
class Component;
}

/// The after-layout waiter: it forces a layout pass of a component and calls back from the
/// component's update-complete event, never from within the call that asked. A wait on a component
/// that is not on the display is served once it is. The callback may be empty.
namespace cUC {

/// Calls back after the next pass, and again after a second one.
void Double(ui::Component& o, Callback cbUC);
/// Calls back once, after the second of those passes.
void Double_SingleCB(ui::Component& o, Callback cbUC);
/// Calls back once, after the next pass.
void Single(ui::Component& o, Callback cbUC);

}  // namespace cUC
}  // namespace quorvex
