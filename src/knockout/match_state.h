#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/bytes.h"
#include "protocol/constants.h"

namespace quorvex {

class ElementReader;
class ElementWriter;

/// One result of a knockout match, packed as sequence x `G::DBM_SEQUENCE` + score; 0 for none yet.
namespace cDBM_Score {

using Packed = std::uint32_t;

int Score(Packed value);
/// True when `a` ranks below `b`: a smaller score, or an equal one that came later. Two entries
/// without a result rank alike; two equal results are a fault, and then `a` ranks below.
bool Lower(std::string_view szSource, Packed a, Packed b);
/// True when `a` ranks above `b`; entries that rank alike never do.
bool Higher(std::string_view szSource, Packed a, Packed b);

}  // namespace cDBM_Score

/// The names of the players of the match held, by player number.
namespace cDBM_Players {

int Count();
void Update(int nPlayers, const std::vector<std::string>& aszPlayer);
/// "Error", after a fault, for a number that has no name.
std::string Get(int nPlayer);

}  // namespace cDBM_Players

/// One player's place in a round.
struct MatchEntry {
    int nPlayer = 0;
    cDBM_Score::Packed nScore = 0;

    bool operator==(const MatchEntry&) const = default;
};

/// What a match says of itself once, with the first names: its description and limits.
struct MatchHeading {
    std::string szDescription;
    int nPlayers_Maximum = 0;
    bool bCopy_Allowed = false;
};

/// The user's own place in a match; all 0 when the user does not play in it.
struct MatchStanding {
    bool bIncludeYou = false;
    int nPlayer_You = 0;
    int nStatus_You = 0;
    int nRound_You = 0;
    int nPractice_Score = 0;
    int nPractices = 0;
    int nPractices_Allowed = 0;
};

/// What the match screen is handed of the match held: its description and limits, the user's
/// standing, and the entries of one round.
struct MatchRound {
    std::string szDescription;
    bool bCopy_Allowed = false;
    int nPlayers = 0;
    int nPlayers_Maximum = 0;
    bool bIncludeYou = false;
    int nPlayer_You = 0;
    /// In the order in which they joined the round.
    std::vector<MatchEntry> entries;
    int nStatus_You = 0;
    int nRound_You = 0;
    int nRound = 0;
    int nRounds = 1;
    int nPractice_Score = 0;
    int nPractices = 0;
    int nPractices_Allowed = 0;

    /// Whether this round is the match's final and both finalists have played it: only then has
    /// the match a winner.
    bool IsDecidedFinal() const;
};

/// The game's copy of one knockout match: the names, every released result sorted into its round,
/// and the user's standing. It is filled from the server's replies, each of which carries only
/// what the copy lacks, and it builds the bracket itself.
class cSC_Knockout_Match {
public:
    /// Player numbers and rounds both run from 0 to 29.
    static constexpr int ARRAY = 30;
    /// Players held and maximum players before the first reply.
    static constexpr int kNoneYet = 99;
    /// The bytes of one result record.
    static constexpr int kRecordSize = 5;

    /// Starts afresh unless it already holds this match for this user.
    void Match(const Bytes& user, const std::string& szMatch);
    /// Rises with every fresh start, so that a reply can tell whether it still belongs here.
    int Generation() const { return generation_; }

    /// The request: code, players held, change counter and result bytes held.
    void WriteRequest(ElementWriter& data) const;
    /// Reads the whole reply and merges it only if all of it is sound. False, after a fault, if
    /// it was not. Throws where the reply is too short, as a reader does.
    bool RD(ElementReader& data);

    MatchRound Round(int nRound) const;
    /// The entries of a round, in the order in which they were added.
    const std::vector<MatchEntry>& Entries(int nRound) const;
    int Rounds() const { return g_nRounds; }
    int PlayersHeld() const { return g_nPlayers_Downloaded; }
    int ResultBytesHeld() const { return g_nBinaryScores_Client; }
    const std::string& Code() const { return g_szMatch; }

private:
    struct Reply;

    static std::optional<Reply> Read(ElementReader& data);
    bool Check(const Reply& reply) const;
    void Merge(const Reply& reply);
    void Update(int nRound, int nPlayer, cDBM_Score::Packed value);
    void Propogate(int nRound);

    Bytes g_baUser;
    std::string g_szMatch;
    int generation_ = 0;
    bool g_bHeld = false;

    MatchHeading g_heading{.szDescription = {}, .nPlayers_Maximum = kNoneYet};
    int g_nPlayers_Downloaded = kNoneYet;
    std::vector<std::string> g_aszPlayers_Downloaded = std::vector<std::string>(ARRAY);
    int g_nNRD = G::NRD_FORCE_GET;
    MatchStanding g_standing;
    int g_nRounds = 1;
    int g_nBinaryScores_Client = 0;
    std::array<std::vector<MatchEntry>, ARRAY> g_aRounds{};
    std::array<int, ARRAY> g_anPlayer_Round{};
};

/// Keeps the one match that the game follows, and polls the server for its news.
namespace cSCB_Knockout_Match {

using MatchCallback = std::function<void(const MatchRound&)>;

/// Asks for the news of the match and hands over round `nRound` once they are merged. A reply
/// that comes after another match or user was selected is dropped.
void Go(MatchCallback cbApp, int nCID, const std::string& szMatch, int nRound);
/// Hands over round `nRound` at once, from what is held.
void Round(const MatchCallback& cbApp, const std::string& szMatch, int nRound);
/// The match held, for what only reads it.
const cSC_Knockout_Match& Held();

}  // namespace cSCB_Knockout_Match

/// Ranks the entries of one round, best first, and finds the entries that are out and winning.
class cSort_Match_Scores {
public:
    void Load(const std::vector<MatchEntry>& entries);

    int Count() const { return static_cast<int>(ranked_.size()); }
    int Player(int nRank) const { return ranked_.at(nRank).nPlayer; }
    int Score(int nRank) const { return cDBM_Score::Score(ranked_.at(nRank).nScore); }
    bool Out(bool bOut_Possible, int nPlayer) const;
    bool Winner(bool bWinner_Possible, int nPlayer) const;

private:
    std::vector<MatchEntry> ranked_;
    std::optional<int> out_;
    std::optional<int> winner_;
};

}  // namespace quorvex
