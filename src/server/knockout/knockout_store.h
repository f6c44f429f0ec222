#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/command/command.h"
#include "server/knockout/bracket.h"
#include "server/support/wall_clock.h"

namespace quorvex::server {

class Context;
class Database;
class RandomSource;

/// What the creator chose.
struct MatchRules {
    std::string description;
    int maximumPlayers = 5;
    /// One of the `TID::DIFFICULTY_` values up to Hard.
    int difficulty = 0;
    /// 0 for no limit.
    int practicesAllowed = 0;
};

struct Match {
    std::int64_t id = 0;
    std::string code;
    /// 0 once the creator's account is gone.
    PlayerId creator = 0;
    MatchRules rules;
    /// Gives each round its style and number of questions.
    std::uint64_t seed = 0;
    /// Counts every change that a player can see, from 1.
    std::int64_t changes = 1;
    /// The change at which a name was last replaced, or 0.
    std::int64_t namesChanged = 0;
    /// Nothing of it is left but its code.
    bool gone = false;
    /// The first match, from which this one was copied, directly or through other copies.
    std::int64_t family = 0;
};

/// A place in a match, by joining order.
struct MatchPlace {
    int number = 0;
    /// 0 once the account is gone.
    PlayerId player = 0;
    std::string name;
};

/// One round's practices of one player.
struct Practices {
    int used = 0;
    /// In ten-thousandths; 0 for none.
    int bestScore = 0;
};

/// A match as a list shows it.
struct ListedMatch {
    std::string code;
    std::string description;
};

/// The knockout matches with their players, results and practices, and each player's list of
/// matches and invitations: the tables whose names begin with `knockout_`.
class KnockoutStore {
public:
    static constexpr std::size_t kCodeLength = 12;

    explicit KnockoutStore(Context& context);

    std::optional<Match> Find(std::string_view code);
    /// Under a fresh code; a copy belongs to the family of the match that it copies.
    Match Add(PlayerId creator, const MatchRules& rules, RandomSource& random, Time now,
              std::optional<std::int64_t> family = std::nullopt);
    /// Counts a change that players can see.
    void Touch(std::int64_t match, Time now);
    /// Copies are counted for the whole family, on its first match.
    void CountCopy(std::int64_t family);
    int CopiesOf(std::int64_t family);
    /// Leaves only the codes of matches that nobody has touched since `before`.
    void EndIdleMatches(Time before);

    std::vector<MatchPlace> Places(std::int64_t match);
    int PlaceCount(std::int64_t match);
    std::optional<MatchPlace> PlaceOf(std::int64_t match, PlayerId player);
    /// Gives the new place's number.
    int AddPlace(std::int64_t match, PlayerId player, std::string_view name);

    /// In the order played.
    std::vector<MatchResult> Results(std::int64_t match);
    void AddResult(std::int64_t match, MatchResult result);

    Practices PracticesOf(std::int64_t match, int number, int round);
    void SetPractices(std::int64_t match, int number, int round, Practices practices);

    /// Puts the match at the top of the player's list, and shows it again if it was hidden.
    void List(PlayerId player, std::int64_t match);
    void Hide(PlayerId player, std::int64_t match);
    void HideAll(PlayerId player);
    /// The newest first.
    std::vector<ListedMatch> Latest(PlayerId player, int count);

    void Invite(PlayerId player, std::int64_t match);
    void Uninvite(PlayerId player, std::int64_t match);
    /// The oldest invitation not yet answered.
    std::optional<ListedMatch> Invitation(PlayerId player);
    /// Moves with every invitation given or answered; never 0.
    int InvitationCounter(PlayerId player);

    /// Keeps the results of a deleted account under a neutral name.
    void Anonymise(PlayerId player, Time now);

private:
    Match ToMatch(const class Row& row) const;
    void CountInvitationChange(PlayerId player);

    Database& database_;
};

/// The values that a change counter takes on the wire.
inline constexpr int kCounterValues = 65'535;
/// What a change counter sends: it runs from 1 to 65535, then from 1 again.
int SentCounter(std::int64_t changes);

}  // namespace quorvex::server
