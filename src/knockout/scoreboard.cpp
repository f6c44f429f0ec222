/*
 * Draws one round of a match as a ranked board. The constructor builds the rows of every layout in
 * advance and hides them; Setup then picks the layout for the size of the match, and Load ranks
 * the entries and writes them into that layout's rows. Setup has to come before Load, which does
 * nothing until a layout is chosen.
 */
#include "knockout/scoreboard.h"

#include "foundation/fault.h"
#include "foundation/scores.h"
#include "protocol/utf8.h"
#include "screen/layout_aids.h"

namespace quorvex {
namespace {

// More than decoration: Match_Scores_Item::Own recognises the user's row by this background, so no
// other row may be given it.
constexpr ui::Colour kOwnRow{0x3377BB};
constexpr ui::Colour kName{0x000000};

}  // namespace

Match_Scores_Item::Match_Scores_Item(int nGroup) : layout_(kScoreboardLayouts.at(nGroup)) {
    Add(HB({.verticalAlign = Middle, .gap = 24, .padding = Insets(16, 6), .radius = 24},
           Figures("",
                   {.size = layout_.positionSize, .width = layout_.positionWidth, .align = Right})
               .Keep(tPosition),
           HB({.width = layout_.columnWidth,
               .verticalAlign = Middle,
               .gap = 0,
               .padding = Insets(layout_.columnSize * 0.3, 2),
               .background = palette::kPaper,
               .radius = 20},
              // The name takes what the score leaves, and a name of wide letters is drawn smaller
              // rather than run into the score.
              Text(
                  "",
                  {.size = layout_.columnSize, .colour = kName, .width = Full, .shrinkToFit = true})
                  .Keep(tPlayer),
              SpacerAcross(layout_.columnSize * 0.3),
              Figures("", {.size = layout_.columnSize, .colour = kName}).Keep(tScore)))
            .Keep(hb));
}

void Match_Scores_Item::Load(int nPosition, bool bPlayer_You, const std::string& szPlayer,
                             int nScore, bool bOut, bool bWinner) {
    // Winning goes before being out when both flags are set.
    tPlayer->SetColour(bWinner ? ui::Colour(G::DBM_KNOCKOUT_WINNER)
                       : bOut  ? ui::Colour(G::DBM_KNOCKOUT_OUT)
                               : kName);
    const std::string score = nScore == 0 ? "-" : cScore::Format(nScore);
    // Cut by characters, so that a name with accents is not split inside one. The score's
    // characters are all single bytes.
    std::string name = szPlayer;
    const std::u32string characters = DecodeUtf8(szPlayer);
    // Name and score share one allowance of characters, and only the name gives way. If the layout
    // allows 16, a score of 5 and a name of 14 make 19, so the name loses 3 and keeps 11. The
    // minimum keeps the cut within the name when the score alone is over the allowance; the name
    // is then empty.
    if (const std::size_t length = score.size() + characters.size(); length > layout_.characters) {
        const std::size_t cut = std::min(characters.size(), length - layout_.characters);
        name = EncodeUtf8(std::u32string_view(characters).substr(0, characters.size() - cut));
    }
    tPosition->SetText(std::to_string(nPosition));
    tPlayer->SetText(name);
    tScore->SetText(score);
    hb->SetStyle({.background = bPlayer_You ? kOwnRow : ui::Colour(platform::kTransparent)});
}

bool Match_Scores_Item::Own() const {
    return hb->Background() == kOwnRow;
}

Match_Scores::Match_Scores() {
    Node<ui::Box> groups =
        VB({.width = Full, .height = Full, .align = Centre, .verticalAlign = Middle, .gap = 0});
    for (std::size_t group = 0; group < kScoreboardLayouts.size(); ++group) {
        const ScoreboardLayout& layout = kScoreboardLayouts[group];
        Node<ui::Box> columns = HB({.verticalAlign = Top, .gap = layout.columnGap});
        for (int column = 0; column < layout.nColumns; ++column) {
            Node<ui::Box> rows = VB({.gap = layout.rowGap});
            for (int row = 0; row < layout.nPerColumn; ++row) {
                Match_Scores_Item* slot = nullptr;
                rows->Add(Make<Match_Scores_Item>(static_cast<int>(group)).Keep(slot));
                // Slots are stored column by column, and Load fills them in this order. With 4
                // rows to a column, rank 5 stands at the top of the second column.
                slots_[group].push_back(slot);
            }
            columns->Add(std::move(rows));
        }
        groups->Add(std::move(columns).Keep(G[group]));
        cVisible::Hide(G[group]);
    }
    Add(std::move(groups));
}

void Match_Scores::Setup(int nPlayers_Maximum) {
    // The first layout that is large enough is taken, so the table must run from small to large
    // for this to be the tightest fit.
    const auto fits = std::ranges::find_if(kScoreboardLayouts, [&](const ScoreboardLayout& layout) {
        return nPlayers_Maximum <= layout.nPlayers_Maximum;
    });
    // A match too large for every layout raises a fault and leaves the previous layout, its
    // visibility and the size untouched.
    if (fits == kScoreboardLayouts.end()) {
        cF::UN("Match_Scores", "Setup", 10, nPlayers_Maximum);
        return;
    }
    g_nGroup = static_cast<int>(fits - kScoreboardLayouts.begin());
    for (std::size_t group = 0; group < G.size(); ++group) {
        cVisible::Set(G[group], static_cast<int>(group) == g_nGroup);
    }
    if (fits->width != g_nWidth || fits->height != g_nHeight) {
        g_nWidth = fits->width;
        g_nHeight = fits->height;
        SetSize(g_nWidth, g_nHeight);
    }
}

void Match_Scores::Load(bool bIncludeYou, int nPlayer_You, const std::vector<MatchEntry>& entries,
                        bool bOut_Possible, bool bWinner_Possible) {
    if (g_nGroup < 0) {
        return;
    }
    // Must come before the loop, since rank, score, out and winner are all read from this ranking.
    ranking_.Load(entries);
    // The loop runs over the slots, not the entries, so entries ranked beyond the last slot are
    // not drawn.
    for (int slot = 0; Match_Scores_Item* const item : slots_.at(g_nGroup)) {
        if (slot < ranking_.Count()) {
            const int player = ranking_.Player(slot);
            item->Load(slot + 1, bIncludeYou && player == nPlayer_You, cDBM_Players::Get(player),
                       ranking_.Score(slot), ranking_.Out(bOut_Possible, player),
                       ranking_.Winner(bWinner_Possible, player));
            cVisible::Show(item);
        } else {
            // An unused row is also cleared, so that it does not keep the own-row background and
            // answer true to Own.
            item->Load(0, false, "", 0, true, false);
            cVisible::Set(item, false, true);
        }
        ++slot;
    }
}

// The chosen layout stays remembered, so Load still fills its rows, but only Setup makes the group
// visible again.
void Match_Scores::Hiding() {
    for (ui::Box* group : G) {
        cVisible::Hide(group);
    }
}

}  // namespace quorvex
