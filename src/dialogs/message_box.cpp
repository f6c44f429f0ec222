/*
 * Fills one reusable message box from a Message and keeps its callback until Okay is tapped.
 */
#include "dialogs/message_box.h"

namespace quorvex {

TMO::TMO() : Modal("TMO") {
    auto lines = VB({.width = Full});
    for (ui::Label*& line : lines_) {
        lines->Add(Text("", {.size = 120, .colour = 0xBBBBBB, .width = Full}).Keep(line));
    }
    auto column = Make<BoundedColumn>(kWidestDialog, BoxStyle{.gap = 50});
    column->Add(Text_Title("", {.size = 240, .width = Full, .shrinkToFit = true}).Keep(tTitle),
                std::move(lines),
                HB({.width = Full, .align = Right, .padding = Insets(0, 20, 0, 20)},
                   Button().Keep(bTMO_Okay).OnTap([this] { ckTMO_Okay(); })));
    AddWindow(std::move(column));
}

void TMO::Start(const Message& message) {
    // Replaces the callback of an earlier message, even with an empty one, so a stale one cannot
    // run.
    g_cbTMO_Okay = message.cbOkay;
    tTitle->SetText(message.szTitle);
    const std::array texts{&message.sz1, &message.sz2, &message.sz3, &message.sz4};
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        SetLine(*lines_.at(line), *texts.at(line));
    }
    bTMO_Okay->Set(GID::BUTTON_OKAY, 160);
}

void TMO::ckTMO_Okay() {
    // The box is hidden before the callback runs, so a message that the callback shows stays up.
    s::shTMO();
    if (g_cbTMO_Okay) {
        Guard("TMO_Okay", "cbTMO_Okay", 11, g_cbTMO_Okay);
    }
}

}  // namespace quorvex
