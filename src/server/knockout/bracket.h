#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quorvex::server {

/// One round result as it travels: the round's sequence times `G::DBM_SEQUENCE` plus the score.
using PackedScore = std::uint32_t;

/// A result of a match, by player number.
struct MatchResult {
    int number = 0;
    PackedScore packedScore = 0;

    bool operator==(const MatchResult&) const = default;
};

/// The packed score of the `sequence`th result of a round, counted from 1.
PackedScore PackScore(int sequence, int score);
int ScorePart(PackedScore packed);
/// Whether `a` ranks below `b`: a lower score, or an equal score that came later.
bool RanksLower(PackedScore a, PackedScore b);

/// The rounds of one knockout match, worked out from its results in the order in which they came,
/// exactly as the game works them out from the same results.
///
/// Everybody who has joined stands in round 0. A player's first result belongs to round 0, the next
/// to round 1, and so on. Once a round holds three or more results, all but the lowest go on to the
/// next round; a later, lower result frees the one who was lowest. The final is the round that no
/// further player can reach, and only its two results decide it.
class Bracket {
public:
    /// The results of players who stand in the round that their result belongs to, in order.
    Bracket(int playerCount, std::span<const MatchResult> results);

    /// The rounds that hold at least one player.
    int RoundCount() const { return static_cast<int>(rounds_.size()); }
    /// Player numbers in the order in which they entered the round.
    const std::vector<int>& Entries(int round) const;
    /// In the order played.
    const std::vector<MatchResult>& Results(int round) const;

    /// The last round that the player has reached.
    int RoundOf(int number) const;
    /// One of `G::DBM_STATUS_OUT`, `_PLAYING` and `_WAITING`.
    int StatusOf(int number) const;
    bool IsPlaying(int number) const;
    /// Whether both finalists have played the final. A further player would move the final one
    /// round on, so from then on nobody new may join.
    bool FinalDecided() const;
    /// The packed score that the player's next result in its own round gets.
    PackedScore NextScore(int number, int score) const;

private:
    struct Round {
        std::vector<int> entries;
        std::vector<MatchResult> results;
    };

    /// The lowest result of a round in which somebody is out: three or more results, or a final
    /// that both have played.
    const MatchResult* OutResult(int round) const;

    std::vector<Round> rounds_;
    /// By player number: the round reached.
    std::vector<int> reached_;
};

}  // namespace quorvex::server
