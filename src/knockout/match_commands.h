#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/fault.h"

// The knockout commands other than the poll of a match, which lives with the match it fills.
namespace quorvex {

/// Has the server create the round game of a match, or a practice game, which becomes the current
/// game.
namespace cSC_QX_Knockout_GQ_Create {

void Go(Callback cbApp, const std::string& szMatch, bool bPractice);

}  // namespace cSC_QX_Knockout_GQ_Create

/// Copies a match with all its players into a new one, whose code the callback gets.
namespace cSC_Matches_Copy {

void Go(std::function<void(const std::string& szMatch)> cbApp, int nCID,
        const std::string& szMatch);

}  // namespace cSC_Matches_Copy

/// One match on the user's list.
struct MatchListing {
    std::string szMatch;
    std::string szDescription;

    bool operator==(const MatchListing&) const = default;
};

/// What the list command tells: the list, unless it is unchanged, and an invitation, if any.
struct MatchList {
    bool bList = false;
    /// The last list received when this reply has none.
    std::vector<MatchListing> matches;
    bool bJoin = false;
    bool bJoin_Pending = false;
    MatchListing invitation;
};

/// Fetches the user's matches and a pending invitation into a copied match.
namespace cSC_Matches_List {

/// `bForce` asks for the whole list and any invitation, whatever was received before.
void Go(bool bForce, std::function<void(const MatchList&)> cbApp, int nCID);

}  // namespace cSC_Matches_List

/// Turns an invitation down. The callback runs whatever the server answers.
namespace cSC_Matches_Ignore {

void Go(Callback cbApp, int nCID, const std::string& szMatch);

}  // namespace cSC_Matches_Ignore

/// Takes every match off the user's list; joining one again restores the place in it. The
/// callback runs whatever the server answers.
namespace cSC_Matches_RemoveAll {

void Go(Callback cbApp, int nCID);

}  // namespace cSC_Matches_RemoveAll

/// Why a join was refused; all false and nothing named when it succeeded.
struct JoinRefusal {
    bool bBad = false;
    bool bGone = false;
    bool bFull = false;
    /// The code belongs to another product, or to another section of it, named here.
    bool bIncorrect = false;
    std::string szCorrect_App;
    std::string szCorrect_Section;
};

/// Joins a match by its code.
namespace cSC_Matches_Join {

void Go(std::function<void(const JoinRefusal&)> cbApp, int nCID, const std::string& szMatch,
        const std::string& szFirst, bool bJoinRemove);

}  // namespace cSC_Matches_Join

/// What the create form asks for, as the wire carries it.
struct KnockoutSettings {
    /// 0 to 3 for 5, 10, 20 and 30 players.
    int nPlayers = 0;
    int nDifficulty = 0;
    /// 1 to 3 for 3, 7 and 11 practices a round, 0 for no limit.
    int nPractices = 1;
    bool bIncludeYou = true;
    std::string szDescription;
};

/// Creates a knockout match. The callback gets whether the request limit was hit, and otherwise
/// the new match's code.
namespace cSC_QX_Knockout_Create {

void Go(std::function<void(bool bRequestLimit, const std::string& szMatch)> cbApp,
        const KnockoutSettings& settings, const std::string& szFirst);

}  // namespace cSC_QX_Knockout_Create

}  // namespace quorvex
