/*
 * Implements two trace consoles on a common frame with a Reset and an Okay button. The frame
 * creates an empty column, to which each derived constructor adds its labels. Reset goes to the
 * derived class, while Okay calls the application operation given at construction. One console
 * fills a fixed set of lines, the other collects a single string and displays its end.
 */
#include "devtools/consoles.h"

#include "foundation/application.h"

namespace quorvex {
namespace {

constexpr double kButtonHeight = 180;
constexpr double kLineSize = 60;
/// The running text shows its end: this much of it fills the area without running off the stage.
constexpr std::size_t kShownCharacters = 2600;

}  // namespace

ConsoleOverlay::ConsoleOverlay(std::string_view className, void (Application::*hide)())
    : Modal(className), hide_(hide) {
    // The qualification is needed because this class's own `Add`, which takes a trace text, hides
    // the inherited one.
    Canvas::Add(Tiled(GID::DOTTED_SQUARES_BLUE,
                      VB({.width = Full,
                          .height = Full,
                          .gap = 10,
                          .padding = 40,
                          .border = ui::Border{6, palette::kNight}},
                         HB({.gap = 60},  //
                            Button(GID::BUTTON_RESET, kButtonHeight).OnTap([this] { ckReset(); }),
                            Button(GID::BUTTON_OKAY, kButtonHeight).OnTap([this] { ckOkay(); })),
                         VB({.width = Full, .gap = 0}).Keep(texts_))));
}

void ConsoleOverlay::ckOkay() {
    Guard(CN, "ckOkay", 10, [this] { (cApp::Get().*hide_)(); });
}

TMD::TMD() : ConsoleOverlay("TMD", &Application::tmdHide) {
    // Iterates by reference, so that `Keep` stores each label's pointer in the array itself.
    for (ui::Label*& line : SO) {
        texts_->Add(Text("", {.size = kLineSize, .width = Full}).Keep(line));
    }
}

void TMD::Add(const std::string& sz) {
    // `g_nNext` is both the next free line and the number of lines in use. This check keeps it
    // from passing `ELEMENT_COUNT`, so `at` does not throw here.
    if (g_nNext < ELEMENT_COUNT) {
        SO.at(static_cast<std::size_t>(g_nNext))->SetText(sz);
        ++g_nNext;
    }
}

const std::string& TMD::Line(int index) const {
    // An index outside 0 to 25 throws std::out_of_range, a negative one included.
    return SO.at(static_cast<std::size_t>(index))->Text();
}

void TMD::ckReset() {
    g_nNext = 0;
    for (ui::Label* line : SO) {
        line->SetText("");
    }
}

TMC::TMC() : ConsoleOverlay("TMC", &Application::tmcHide) {
    texts_->Add(Text("", {.size = kLineSize, .width = Full}).Keep(SO_0));
}

void TMC::Add(const std::string& sz) {
    content_ += sz;
    content_ += ' ';
    ShowEnd();
}

void TMC::ckReset() {
    content_.clear();
    ShowEnd();
}

// Only the label's text is cut. `content_` stays whole and grows until Reset.
void TMC::ShowEnd() {
    if (content_.size() <= kShownCharacters) {
        SO_0->SetText(content_);
        return;
    }
    // Start at a text's beginning, after the blank that ends the one before.
    std::size_t from = content_.size() - kShownCharacters;
    // With 3000 characters the search starts at 400. A blank at 405 moves the start to 406, and
    // 2594 characters follow the dots.
    if (const std::size_t blank = content_.find(' ', from); blank != std::string::npos) {
        from = blank + 1;
    }
    SO_0->SetText("... " + content_.substr(from));
}

}  // namespace quorvex
