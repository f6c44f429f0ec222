/*
 * Builds a button as a box around a centred label, with padding, border and radius proportional to
 * the font size.
 */
#include "ui/push_button.h"

namespace quorvex::ui {

LabelledButton::LabelledButton(const std::string& label, double fontSize)
    : Box(Axis::Across, {.align = Align::Centre,
                         .verticalAlign = Align::Centre,
                         .padding = Insets(fontSize * 0.5, fontSize * 0.2),
                         .background = palette::kAction,
                         .border = Border{fontSize * 0.03, 0x9CC6F7},
                         .radius = fontSize * 0.35}) {
    // Keep takes the label's address before Add moves its ownership into the box.
    Add(Make<Label>(label, TextStyle{.size = fontSize, .family = FontFamily::FF_Title})
            .Keep(label_));
}

}  // namespace quorvex::ui
