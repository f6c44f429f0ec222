/*
 * Shows whatever DialogContent it is given: the frame is built once, and Start() refills it, so
 * one dialog can serve many contents.
 */
#include "dialogs/dialog.h"

namespace quorvex {

Dialog::Dialog(std::string_view className) : Modal(className) {
    auto column = Make<BoundedColumn>(kWidestDialog, BoxStyle{.align = Centre, .gap = 60});
    column->Add(Text_Title("", {.size = 250}).Keep(tTitle), VB({.width = Full}).Keep(lines_),
                HB({.gap = 80, .padding = Insets(0, 30)}).Keep(choices_));
    AddWindow(std::move(column));
}

void Dialog::Start(const DialogContent& content) {
    tTitle->SetText(content.title);

    lines_->RemoveAll();
    for (const auto& [text, size, family] : content.lines) {
        lines_->Add(Text(
            text,
            {.size = size, .width = Full, .align = Centre, .family = family, .shrinkToFit = true}));
    }

    choices_->RemoveAll();
    for (const DialogContent::Choice& choice : content.choices) {
        // The choice is captured by value, because content may be gone when the button is tapped.
        choices_->Add(
            Button(choice.szGID, choice.height).OnTap([this, choice] { Choose(choice); }));
    }
}

void Dialog::Choose(const DialogContent::Choice& choice) {
    // Hiding comes first, so that a callback that opens this dialog again is not undone.
    if (choice.hides) {
        sh();
    }
    if (!choice.handlerName.empty()) {
        Guard(CN, choice.handlerName, 10, choice.callback);
    }
}

}  // namespace quorvex
