/*
 * Builds the two panels that take turns in the middle of the play screen. The instruction lines
 * start empty, and Setup fills them from the style table.
 */
#include "play/play_panels.h"

#include "play/game_styles.h"

namespace quorvex {

PlayMain_Instructions::PlayMain_Instructions() {
    Add(Framed(
        VW({.gap = 60, .padding = Insets(90, 80)},  //
           Text("Instructions", {.size = 235}),
           VB({.align = Centre},  //
              Text("", {.size = 150}).Keep(lines_[0]), Text("", {.size = 150}).Keep(lines_[1]))
               .Keep(stylePanel_))));
}

void PlayMain_Instructions::Setup(int style) {
    const GameStyle* found = FindGameStyle(style, "PlayMain_Instructions", "Setup");
    // Hiding the box takes both lines away together, so the text of an earlier style cannot stay
    // on show.
    cVisible::Set(stylePanel_, found != nullptr);
    if (found == nullptr) {
        return;
    }
    // A width of 2400 is used as it is; 0 becomes a default ui::Length, which also replaces a
    // width set for an earlier style.
    stylePanel_->SetWidth(found->instructionsWidth > 0 ? found->instructionsWidth : ui::Length());
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        lines_.at(line)->SetText(std::string(found->instructions.at(line)));
    }
}

PlayMain_PreparingGame::PlayMain_PreparingGame() {
    Add(Framed(VW({.width = 2400, .height = 800, .gap = 50, .padding = 40},
                  Text("Preparing Game...", {.size = 180}),  //
                  Text("Please wait!", {.size = 140}))));
}

}  // namespace quorvex
