#pragma once

#include <string_view>

#include "screen/controls.h"
#include "screen/screen.h"

namespace quorvex {

/// An overlay that covers the whole stage, so that no tap and no key reaches what lies under it.
class Modal : public Screen {
public:
    explicit Modal(std::string_view className);

protected:
    /// Dims the stage and puts the column in a window in the middle of it.
    void AddWindow(Node<ui::Box> column);
};

/// A column that is as wide as its content, up to a limit at which its full-width texts wrap or
/// shrink.
class BoundedColumn : public ui::Box {
public:
    BoundedColumn(double widest, const BoxStyle& style)
        : Box(ui::Axis::Down, style), widest_(widest) {}

protected:
    double MeasureContent(ui::Axis axis) override;

private:
    double widest_;
};

/// The widest that the content of a dialog's window may be.
inline constexpr double kWidestDialog = 3300;

/// Sets a line's text. An empty line takes no room.
void SetLine(ui::Label& line, const std::string& text);

}  // namespace quorvex
