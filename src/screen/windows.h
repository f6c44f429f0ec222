#pragma once

#include <array>
#include <optional>

#include "foundation/view_ids.h"

namespace quorvex {

class Screen;

namespace ui {
class Container;
}

/// The window registry: one screen for each window id, put on the display when first asked for.
namespace cW {

/// Only the first call counts.
void Setup(ui::Container& container);
/// The screen stays the caller's, and must outlive its use here.
void Add(W nW, Screen& screen);
/// Null, after a fault, for an id that was never added.
Screen* Get(W nW);

}  // namespace cW

/// A set of at most five window ids.
class cV_WID {
public:
    static constexpr int ARRAY = 5;

    void Clear() { ids_ = {}; }
    bool Inactive(W nW) const;
    /// A sixth id is a fault, and stays out.
    void Add(W nW);

private:
    std::array<std::optional<W>, ARRAY> ids_;
};

/// The view table: which windows each view shows and hides, and the switch between views.
namespace cV {

/// For `cW::Add`. Makes the screen invisible.
void Add(W nW, Screen& screen);
void SetShow(V nV, W nW);
void SetHide(V nV, W nW);
/// The window is shown with every view that does not hide it.
void SetShowAll(W nW);

/// Switches views; the current one again does nothing. With `bActuallyHide` the view's own windows
/// stay invisible until their screens show themselves.
void Show(V nV, bool bActuallyHide = false);
/// Hides every window. The current view stays what it was.
void HideAll();
std::optional<V> Current();

}  // namespace cV
}  // namespace quorvex
