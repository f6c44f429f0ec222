/*
 * Gives dialogs their common base: a full-size screen that blocks taps, and a centred window on a
 * dimmed background.
 */
#include "dialogs/modal.h"

#include <algorithm>
#include <utility>

namespace quorvex {

Modal::Modal(std::string_view className) : Screen(className) {
    SetSize(Full, Full);
    SetBlocksTaps(true);
}

void Modal::AddWindow(Node<ui::Box> column) {
    Add(VB({.width = Full,
            .height = Full,
            .align = Centre,
            .verticalAlign = Middle,
            .background = ui::Colour(0x060B18, 0.7)},
           Framed(HB({.padding = Insets(160, 80)}, std::move(column)))));
}

// Caps the width but not the height: with widest_ at 3000, content of 3400 measures 3000 and
// content of 2000 stays 2000.
double BoundedColumn::MeasureContent(ui::Axis axis) {
    const double content = Box::MeasureContent(axis);
    return axis == ui::Axis::Across ? std::min(content, widest_) : content;
}

void SetLine(ui::Label& line, const std::string& text) {
    line.SetText(text);
    cVisible::Set(&line, !text.empty());
}

}  // namespace quorvex
