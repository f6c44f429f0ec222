/*
 * Builds the panel for a track's current level once, in the constructor, and afterwards changes
 * only its texts and which of two wordings is visible. The three builder methods create the labels
 * and boxes and keep pointers to them in the members, and `Load` writes the figures of a
 * `CurrentLevel` through those pointers. `Load` does not check them for null, so every builder has
 * to have run first.
 */
#include "levels/current_level.h"

#include "foundation/scores.h"

namespace quorvex {
namespace {

constexpr double kStandingSize = 120;
constexpr double kFinishersSize = 100;
constexpr double kNoticeSize = 85;

// The label starts empty. `Keep` stores its pointer in the caller's member, which is how `Load`
// reaches it later.
Node<ui::Label> Value(ui::Label*& value, double size) {
    return Figures("", {.size = size, .colour = palette::kAccent}).Keep(value);
}

/// Words and values in a line, a space apart.
template <class... Pieces>
Node<ui::Box> Sentence(double size, Pieces... pieces) {
    // The gap follows the type size, so it looks like a word space: size 100 gives 30, size 85
    // gives 25.5.
    return HB({.verticalAlign = Middle, .gap = size * 0.3}, std::move(pieces)...);
}

// The fixed label width makes the values of the three rows start at the same place, whatever the
// length of the words.
Node<ui::Box> StandingRow(const std::string& label, ui::Label*& value) {
    return HB({.verticalAlign = Middle},  //
              Text(label, {.size = kStandingSize, .width = 660}), Value(value, kStandingSize));
}

}  // namespace

Levels_LID_Main::Levels_LID_Main() {
    Add(Framed(VW({.width = 2800, .height = 640, .gap = 16, .padding = Insets(90, 10)},
                  HB({.width = Full, .verticalAlign = Middle},  //
                     Standing(), VerticalRule(380), Finishers()),
                  DropNotice())));
}

Node<ui::Box> Levels_LID_Main::Standing() {
    return VB({.width = 1330, .gap = 0},            //
              StandingRow("Level:", tLevel),        //
              StandingRow("Attempts:", tAttempts),  //
              StandingRow("Required:", tRequired));
}

Node<ui::Box> Levels_LID_Main::Finishers() {
    const auto words = [](const std::string& text) { return Text(text, {.size = kFinishersSize}); };
    return VB({.width = Full, .align = Centre, .padding = Insets(60, 0, 0, 0)},
              VB({.align = Centre},
                 Sentence(kFinishersSize, Value(tPlayers, kFinishersSize), words("players,")),
                 Sentence(kFinishersSize, words("averaged"), Value(tAverage, kFinishersSize),
                          words("attempts,")),
                 words("to finish this level!"))
                  .Keep(Players_Average),
              VB({.align = Centre}, words("No players have"), words("completed this level!"))
                  .Keep(Players_None));
}

Node<ui::Box> Levels_LID_Main::DropNotice() {
    const auto words = [](const std::string& text) {
        return Text(text, {.size = kNoticeSize, .colour = 0xCCCCCC});
    };
    return Sentence(kNoticeSize, words("(Required score will drop to"),
                    Value(tRequired_Drop, kNoticeSize), words("after"),
                    Value(tRequired_Drop_Attempts, kNoticeSize), words("more attempts!)"));
}

void Levels_LID_Main::Load(const CurrentLevel& level) {
    // Levels count from 0 but are shown from 1, so level 0 reads "1". The maximum itself is still
    // a level to play; only a number above it reads "Finished!".
    tLevel->SetText(level.nLevel <= G::LEVELS_MAXIMUM ? std::to_string(level.nLevel + 1)
                                                      : "Finished!");
    tAttempts->SetText(std::to_string(level.nAttempts));
    tRequired->SetText(cScore::Format(level.nRequired));

    // The two conditions are exact opposites, so one wording shows and the other is hidden. With
    // no finishers the count and average are still written, but into the hidden box.
    cVisible::Set(Players_Average, level.finishers.nPlayers > 0);
    cVisible::Set(Players_None, level.finishers.nPlayers <= 0);
    tPlayers->SetText(std::to_string(level.finishers.nPlayers));
    tAverage->SetText(std::to_string(level.finishers.nAverage));

    tRequired_Drop->SetText(cScore::Format(level.nRequired_Drop));
    tRequired_Drop_Attempts->SetText(std::to_string(level.nRequired_Drop_Attempts));
}

}  // namespace quorvex
