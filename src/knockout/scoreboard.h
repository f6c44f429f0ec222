#pragma once

#include <array>
#include <vector>

#include "knockout/match_state.h"
#include "screen/controls.h"

namespace quorvex {

/// How the scoreboard of one size of match is laid out, in design units.
struct ScoreboardLayout {
    int nPlayers_Maximum;
    int nColumns;
    int nPerColumn;
    double columnGap;
    double rowGap;
    double width;
    double height;
    double positionWidth;
    double positionSize;
    double columnWidth;
    double columnSize;
    /// The most characters of name and score together.
    std::size_t characters;

    int Slots() const { return nColumns * nPerColumn; }
};

/// The four layouts, for matches of up to 5, 10, 20 and 30 players.
inline constexpr std::array<ScoreboardLayout, 4> kScoreboardLayouts{{
    {5, 1, 5, 0, 10, 2070, 1130, 125, 85, 1485, 145, 17},
    {10, 2, 5, 110, 10, 2825, 825, 105, 65, 1085, 105, 17},
    {20, 2, 10, 80, 4, 2450, 1350, 90, 55, 1000, 85, 18},
    {30, 3, 10, 80, 4, 3400, 1400, 90, 55, 935, 85, 17},
}};

/// One row of the scoreboard: a rank, a name and that player's score in the round.
class Match_Scores_Item : public Canvas {
public:
    /// `nGroup` picks the row's layout.
    explicit Match_Scores_Item(int nGroup);

    /// Position 0 empties the row.
    void Load(int nPosition, bool bPlayer_You, const std::string& szPlayer, int nScore, bool bOut,
              bool bWinner);

    const ui::Label& Name() const { return *tPlayer; }
    const ui::Label& ScoreText() const { return *tScore; }
    bool Own() const;

private:
    const ScoreboardLayout& layout_;
    ui::Box* hb = nullptr;
    ui::Label* tPosition = nullptr;
    ui::Label* tPlayer = nullptr;
    ui::Label* tScore = nullptr;
};

/// The ranked table of one round, in the layout that fits the match's size.
class Match_Scores : public Canvas {
public:
    Match_Scores();

    /// Shows the group for a match of that many players. Above 30 is a fault, which changes
    /// nothing.
    void Setup(int nPlayers_Maximum);
    void Load(bool bIncludeYou, int nPlayer_You, const std::vector<MatchEntry>& entries,
              bool bOut_Possible, bool bWinner_Possible);
    void Hiding();

    /// -1 before the first `Setup`.
    int Group() const { return g_nGroup; }
    const std::vector<Match_Scores_Item*>& Slots(int nGroup) const { return slots_.at(nGroup); }
    /// Null before the first `Setup`.
    const ui::Box* ShownGroup() const { return g_nGroup < 0 ? nullptr : G.at(g_nGroup); }

private:
    std::array<ui::Box*, kScoreboardLayouts.size()> G{};
    std::array<std::vector<Match_Scores_Item*>, kScoreboardLayouts.size()> slots_;
    int g_nGroup = -1;
    double g_nWidth = 0;
    double g_nHeight = 0;
    cSort_Match_Scores ranking_;
};

}  // namespace quorvex
