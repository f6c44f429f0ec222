/*
 * Builds the two pages on which a player picks a mode, each made of tiles with a title, a pitch
 * and a Go button. A tile is constructed blank with the pitches of all modes hidden inside it. Its
 * `Start` then sets the title, reveals one pitch and stores what Go does. Each page's `Start`
 * shows its view, starts its tiles and then shows itself.
 */
#include "home/mode_pickers.h"

#include "foundation/application.h"

namespace quorvex {
namespace {

// The tile is a plain `Canvas`, so it passes this name itself when it guards a tap or reports a
// fault.
constexpr char kTileName[] = "QX_Start_Item";

/// A piece that starts with "*" is stressed.
using PitchLine = std::array<std::string_view, 4>;

// The title and the two pitch lines of one mode.
struct Mode {
    const char* title;
    PitchLine first;
    PitchLine second;
};

// Indexed by `Kind`, so the order must follow the enum: 0 is Group and 3 is Training. A new kind
// needs its entry here too, because a missing one would compile and leave a null title.
constexpr std::array<Mode, QX_Start_Item::kKinds> kModes{{
    {"Group",
     {"*Create", "your own", "*Group", "competition,"},
     {"let others join to find the", "*best", "player!"}},
    {"Knockout",
     {"*Create", "your own", "*Knockout", "competition,"},
     {"let others join to find the", "*best", "player!"}},
    {"Levels",
     {"*Achieve", "the score each level to move up,"},
     {"compare", "*Knockout averages", "with yours!"}},
    {"Training",
     {"*Build", "and", "*Reinforce", "your math skills with"},
     {"our", "*100's", "of different exercises!"}},
}};

// Lays the pieces out as one line, with the gap of the row serving as the space between words.
// "*Create" loses its star and is drawn in the brighter grey, while "your own" is drawn in the
// darker one. Unused places in a `PitchLine` are empty views and add nothing, which avoids a
// double gap.
Node<ui::Box> Pitch(const PitchLine& pieces) {
    constexpr double kSize = 155;
    constexpr double kWordSpace = 43;
    auto line = HB({.gap = kWordSpace});
    for (const std::string_view piece : pieces) {
        if (piece.starts_with('*')) {
            line->Add(Text(std::string(piece.substr(1)), {.size = kSize, .colour = 0xEEEEEE}));
        } else if (!piece.empty()) {
            line->Add(Text(std::string(piece), {.size = kSize, .colour = 0xBBBBBB}));
        }
    }
    return line;
}

void ckKnockout() {
    s::ssMatches_List(SSID::QX_KNOCKOUT);
}

}  // namespace

QX_Start_Item::QX_Start_Item() {
    auto tile =
        VB({.width = 3600, .height = 950, .verticalAlign = Middle, .gap = 40},
           HB({.width = Full, .verticalAlign = Middle, .padding = Insets(40, 0, 25, 0)},
              Plate(Text_Title("", {.size = 240, .colour = 0x333333}).Keep(tTitle)),
              SpacerAcross(Full),
              Button(GID::BUTTON_GO, 260).OnTap([this] { Guard(kTileName, "ckGo", 10, go_); })));
    // A pitch is built for each mode up front, so choosing a mode later only switches visibility
    // and never rebuilds the tile.
    for (std::size_t kind = 0; kind < kModes.size(); ++kind) {
        tile->Add(VB({.gap = 20, .padding = Insets(160, 40, 0, 40)},  //
                     Pitch(kModes[kind].first), Pitch(kModes[kind].second))
                      .Keep(pitches_[kind])
                      .Hidden());
    }
    Add(Framed(std::move(tile), 40));
}

void QX_Start_Item::Start(int nItem, Callback cb) {
    go_ = std::move(cb);
    // `kKinds` is the count and not a mode, so 0 to 3 pass and 4 is refused. The check has to come
    // before `nItem` is used as an index below.
    if (nItem < 0 || nItem >= kKinds) {
        cF::UN(kTileName, "Start", 10, nItem);
        return;
    }
    tTitle->SetText(kModes[nItem].title);
    // Comparing pointers leaves exactly one pitch visible, including when the tile is started
    // again with another kind.
    for (ui::Box* pitch : pitches_) {
        cVisible::Set(pitch, pitch == pitches_[nItem]);
    }
}

QX_Start_Single::QX_Start_Single() : Screen("QX_Start_Single") {
    Add(TBC({.gap = 70},  //
            Make<QX_Start_Item>().Keep(QX_Start_Item_Levels),
            Make<QX_Start_Item>().Keep(QX_Start_Item_Training)));
}

void QX_Start_Single::Start() {
    cApp::Get().ShowView(V::QX_START_SINGLE);
    QX_Start_Item_Levels->Start(QX_Start_Item::kLevels,
                                [] { cApp::Get().Open(W::QX_LEVELS_MAIN); });
    QX_Start_Item_Training->Start(QX_Start_Item::kTraining,
                                  [] { cApp::Get().Open(W::QX_TRAINING_SELECT); });
    sv();
}

QX_Start_Multi::QX_Start_Multi() : Screen("QX_Start_Multi") {
    Add(TBC({.gap = 70},  //
            Make<QX_Start_Item>().Keep(QX_Start_Item_Group).Hidden(),
            Make<QX_Start_Item>().Keep(QX_Start_Item_Knockout)));
}

void QX_Start_Multi::Start() {
    cApp::Get().ShowView(V::QX_START_MULTI);
    // The Group tile is given its title and action although the constructor hides it, so its
    // content is complete whenever it is made visible.
    QX_Start_Item_Group->Start(QX_Start_Item::kGroup, [] { cApp::Get().ssChallenge_List(); });
    QX_Start_Item_Knockout->Start(QX_Start_Item::kKnockout, ckKnockout);
    sv();
}

}  // namespace quorvex
