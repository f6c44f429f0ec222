/*
 * Holds one knockout match, brings it up to date from server replies and ranks a round's results.
 * A request says how much is already held; the reply is read in full into a Reply, checked against
 * the held state and merged after that, so a refused one changes nothing. Results arrive as one
 * growing list of records, and the rounds are worked out here by moving players on after each
 * result. Go asks the server and Round uses what is held, and both hand the caller a copy of one
 * round.
 */
#include "knockout/match_state.h"

#include <algorithm>
#include <stdexcept>

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "link/command.h"
#include "link/server_address.h"
#include "protocol/byte_order.h"
#include "protocol/element_reader.h"
#include "protocol/element_writer.h"

namespace quorvex {
namespace {

constexpr std::string_view CN = "cSC_Knockout_Match";
constexpr int kLastRound = cSC_Knockout_Match::ARRAY - 1;

// The names of the held match, indexed by player number; Merge replaces the list with each reply
// that it accepts.
std::vector<std::string> g_aszPlayers;

std::string Pair(long long first, long long second) {
    return "(" + std::to_string(first) + "," + std::to_string(second) + ")";
}

bool InTable(int index) {
    return index >= 0 && index < cSC_Knockout_Match::ARRAY;
}

}  // namespace

// Packed scores

int cDBM_Score::Score(Packed value) {
    // A packed value is a sequence number times DBM_SEQUENCE plus the score, so the remainder is
    // the score.
    return static_cast<int>(value % G::DBM_SEQUENCE);
}

// Orders by score first. On equal scores the value with the higher sequence part counts as lower:
// with S for DBM_SEQUENCE, 2 * S + 50 is lower than S + 50. Of two zeros, which stand for no
// result yet, neither is lower. Two equal values other than 0 are reported and answered with true.
bool cDBM_Score::Lower(std::string_view szSource, Packed a, Packed b) {
    const Packed scoreA = a % G::DBM_SEQUENCE;
    const Packed scoreB = b % G::DBM_SEQUENCE;
    if (scoreA != scoreB) {
        return scoreA < scoreB;
    }
    if (a != b) {
        return a > b;
    }
    if (a == 0) {
        return false;
    }
    cF::Error("cDBM_Score", "Lower", 10,
              "[" + std::string(szSource) + "] Sequences are the same! " + Pair(a, b));
    return true;
}

bool cDBM_Score::Higher(std::string_view szSource, Packed a, Packed b) {
    // Equal values have to be caught first: for two zeros Lower gives false, and its negation
    // would call one higher than the other.
    if (a == b) {
        // Only to report two equal results.
        cDBM_Score::Lower(szSource, a, b);
        return false;
    }
    return !Lower(szSource, a, b);
}

// Player names

int cDBM_Players::Count() {
    return static_cast<int>(g_aszPlayers.size());
}

void cDBM_Players::Update(int nPlayers, const std::vector<std::string>& aszPlayer) {
    // The clamp keeps the end of the copied range inside aszPlayer, whatever count is passed.
    const auto count = static_cast<std::size_t>(std::clamp(nPlayers, 0, int(aszPlayer.size())));
    g_aszPlayers.assign(aszPlayer.begin(), aszPlayer.begin() + static_cast<long>(count));
}

std::string cDBM_Players::Get(int nPlayer) {
    if (nPlayer < 0 || nPlayer >= Count()) {
        cF::Error("cDBM_Players", "Get", 10, "nPlayer >= g_nPlayers " + Pair(nPlayer, Count()));
        return "Error";
    }
    return g_aszPlayers[static_cast<std::size_t>(nPlayer)];
}

// A round handed over

bool MatchRound::IsDecidedFinal() const {
    constexpr std::ptrdiff_t kFinalists = 2;
    // An entry without a result has the value 0, so a final with one game still to be played
    // counts 1 and is not decided.
    return nRound == G::KnockoutFinalRound(nPlayers) &&
           std::ranges::count_if(
               entries, [](const MatchEntry& entry) { return entry.nScore > 0; }) == kFinalists;
}

// The match held

/// Everything that one reply says, read before any of it is believed.
struct cSC_Knockout_Match::Reply {
    int nPlayers_Echo = 0;
    MatchHeading heading;
    std::vector<std::string> aszPlayers;
    int nMarker = 0;
    bool bUnchanged = true;
    int nNRD = 0;
    int nRounds = 0;
    MatchStanding standing;
    bool bResults = false;
    int nBinaryScores_Client = 0;
    Bytes baScores;

    // The echo is the number of players that the server took the client to hold, and the names
    // follow on from there. An echo of 4 with two names fills places 4 and 5.
    int FirstPlayer() const { return nPlayers_Echo == kNoneYet ? 0 : nPlayers_Echo; }
};

void cSC_Knockout_Match::Match(const Bytes& user, const std::string& szMatch) {
    if (g_bHeld && user == g_baUser && szMatch == g_szMatch) {
        return;
    }
    // Nothing of the previous match, or of the previous user's standing, may show in this one.
    const int generation = generation_ + 1;
    *this = cSC_Knockout_Match();
    // Carried over the reset and one higher, so that Go can recognise replies that were asked for
    // under the former match.
    generation_ = generation;
    g_bHeld = true;
    g_baUser = user;
    g_szMatch = szMatch;
}

void cSC_Knockout_Match::WriteRequest(ElementWriter& data) const {
    // Tells the server how much is held. Check later compares the reply's player and byte counts
    // with these, to find where its data joins on.
    data.MyString(g_szMatch).U8(g_nPlayers_Downloaded).U16(g_nNRD).U16(g_nBinaryScores_Client);
}

// The reads follow the order on the wire, so none may be moved or left out. The heading is there
// when the echo is kNoneYet, and the rest after bUnchanged when something has changed; fields that
// were not sent keep their defaults. A failed read gives nullopt.
std::optional<cSC_Knockout_Match::Reply> cSC_Knockout_Match::Read(ElementReader& data) {
    Reply reply;
    reply.nPlayers_Echo = data.U8();
    if (reply.nPlayers_Echo == kNoneYet) {
        reply.heading.szDescription = data.MyString();
        reply.heading.nPlayers_Maximum = data.U8();
        reply.heading.bCopy_Allowed = data.MB();
    }
    reply.aszPlayers.resize(static_cast<std::size_t>(data.U8()));
    for (std::string& name : reply.aszPlayers) {
        name = data.MyString();
    }
    reply.nMarker = data.U16();
    reply.bUnchanged = data.MB();
    if (!reply.bUnchanged) {
        reply.nNRD = data.U16();
        reply.nRounds = data.U8();
        MatchStanding& standing = reply.standing;
        standing.bIncludeYou = data.MB();
        if (standing.bIncludeYou) {
            standing.nPlayer_You = data.U8();
            standing.nStatus_You = data.U8();
            standing.nRound_You = data.U8();
            standing.nPractice_Score = data.U32();
            standing.nPractices = data.U8();
            standing.nPractices_Allowed = data.U8();
        }
        reply.bResults = data.MB();
        if (reply.bResults) {
            reply.nBinaryScores_Client = data.U16();
            const int length = data.U16();
            reply.baScores = data.Binary();
            // A reader that has already failed is left to the nullopt below. A block that read
            // well but is shorter than its stated length throws, and a longer one is cut to that
            // length.
            if (!data.ErrorOccured() && static_cast<int>(reply.baScores.size()) < length) {
                throw std::length_error("The result block is shorter than it says");
            }
            reply.baScores.resize(std::min<std::size_t>(reply.baScores.size(), length));
        }
    }
    if (data.ErrorOccured()) {
        return std::nullopt;
    }
    return reply;
}

// Runs before Merge and is const, so a bad reply is turned away while the match is still whole.
bool cSC_Knockout_Match::Check(const Reply& reply) const {
    const int echo = reply.nPlayers_Echo;
    // An echo above the number held would leave a gap of players without names.
    if (echo != kNoneYet && (g_nPlayers_Downloaded == kNoneYet || echo > g_nPlayers_Downloaded)) {
        cF::Error(CN, "bPlayers", 18,
                  "nPlayers_Echo > g_nPlayers_Downloaded " + Pair(echo, g_nPlayers_Downloaded));
        return false;
    }
    const int players = reply.FirstPlayer() + static_cast<int>(reply.aszPlayers.size());
    if (players > ARRAY) {
        cF::Error(CN, "bPlayers", 19, "nPlayers > ARRAY " + Pair(players, ARRAY));
        return false;
    }
    if (reply.nMarker != G::MATCH_MARKER) {
        cF::Error(CN, "bPlayers", 17,
                  "Match marker mismatch " + Pair(G::MATCH_MARKER, reply.nMarker));
        return false;
    }
    if (reply.bUnchanged) {
        return true;
    }
    if (reply.nRounds > kLastRound) {
        cF::UN(CN, "RD", 36, reply.nRounds);
        return false;
    }
    if (!reply.bResults) {
        return true;
    }

    const int assumed = reply.nBinaryScores_Client;
    if (assumed > g_nBinaryScores_Client) {
        cF::Error(CN, "RD", 34,
                  "nBinaryScores_Client > g_nBinaryScores_Client " +
                      Pair(assumed, g_nBinaryScores_Client));
        return false;
    }
    const int count = static_cast<int>(reply.baScores.size());
    // The block starts at the byte that the server assumed, which may lie before what is held by
    // now, for instance when another reply was merged in between. With 15 bytes held, 10 assumed
    // and 15 sent, the first 5 are repeats and the other 10 are two new records.
    const int repeated = std::min(g_nBinaryScores_Client - assumed, count);
    if ((count - repeated) % kRecordSize != 0) {
        cF::Error(CN, "RD", 35,
                  "nBinaryScores % 5 not zero! (" + std::to_string(count - repeated) + ")");
        return false;
    }
    // A trial run on a copy of the counters. A player's results belong to rounds 0, 1, 2 and so on
    // in order of arrival, so several records for one player in one block climb through the
    // rounds. A round outside the table is found here, before Merge has changed anything.
    std::array<int, ARRAY> rounds = g_anPlayer_Round;
    for (int start = repeated; start < count; start += kRecordSize) {
        const int player = reply.baScores[static_cast<std::size_t>(start)];
        if (!InTable(player)) {
            cF::UN(CN, "Pointers", 11, player);
            return false;
        }
        if (const int round = rounds.at(player)++; !InTable(round)) {
            cF::UN(CN, "Pointers", 10, round);
            return false;
        }
    }
    return true;
}

bool cSC_Knockout_Match::RD(ElementReader& data) {
    const std::optional<Reply> reply = Read(data);
    if (!reply || !Check(*reply)) {
        return false;
    }
    Merge(*reply);
    return true;
}

// Relies on Check having accepted the reply: the places in the tables are not tested again here.
void cSC_Knockout_Match::Merge(const Reply& reply) {
    if (reply.nPlayers_Echo == kNoneYet) {
        g_heading = reply.heading;
    }
    const int first = reply.FirstPlayer();
    for (std::size_t name = 0; name < reply.aszPlayers.size(); ++name) {
        g_aszPlayers_Downloaded.at(first + name) = reply.aszPlayers[name];
    }
    g_nPlayers_Downloaded = first + static_cast<int>(reply.aszPlayers.size());
    cDBM_Players::Update(g_nPlayers_Downloaded, g_aszPlayers_Downloaded);
    // Puts each player into round 0 even without a result. Update keeps the larger value, so
    // results already there survive the 0.
    for (int player = 0; player < g_nPlayers_Downloaded; ++player) {
        Update(0, player, 0);
    }
    if (reply.bUnchanged) {
        return;
    }

    g_nNRD = reply.nNRD;
    // Propogate may already have raised the count from the results, so the server's number does
    // not lower it.
    g_nRounds = std::max(g_nRounds, reply.nRounds);
    // A reply without the user's standing leaves it all 0.
    g_standing = reply.standing;
    if (!reply.bResults) {
        return;
    }

    const int count = static_cast<int>(reply.baScores.size());
    // Skips the same repeats as Check did, and has to be worked out before g_nBinaryScores_Client
    // grows below.
    const int repeated = std::min(g_nBinaryScores_Client - reply.nBinaryScores_Client, count);
    if (count == repeated) {
        return;
    }
    g_nBinaryScores_Client += count - repeated;
    const ByteView scores(reply.baScores);
    for (int start = repeated; start < count; start += kRecordSize) {
        const int player = scores[static_cast<std::size_t>(start)];
        // A record is one byte for the player and four for the packed value.
        const ByteView packed = scores.subspan(static_cast<std::size_t>(start) + 1, 4);
        const auto value =
            static_cast<cDBM_Score::Packed>(cNC::BS32(packed[0], packed[1], packed[2], packed[3]));
        // Takes the player's current round for this result and moves the counter on, so a first
        // result goes to round 0.
        const int round = g_anPlayer_Round.at(player)++;
        Update(round, player, value);
        // Each result moves players on before the next is merged, so that a round lists its
        // players in the order in which they reached it, however the replies cut the results.
        Propogate(round);
    }
}

void cSC_Knockout_Match::Update(int nRound, int nPlayer, cDBM_Score::Packed value) {
    std::vector<MatchEntry>& entries = g_aRounds.at(nRound);
    const auto held = std::ranges::find(entries, nPlayer, &MatchEntry::nPlayer);
    if (held == entries.end()) {
        entries.push_back({nPlayer, value});
    } else {
        held->nScore = std::max(held->nScore, value);
    }
}

// Moves on all players with a result except the lowest. Results of 30, 20 and 10 in round 0 send
// the first two to round 1. If 5 comes in next, it becomes the lowest and the player with 10
// follows. Nobody has to be taken back, because a further result can lower the lowest but not
// raise it.
void cSC_Knockout_Match::Propogate(int nRound) {
    const std::vector<MatchEntry>& entries = g_aRounds.at(nRound);
    std::optional<cDBM_Score::Packed> lowest;
    int results = 0;
    for (const MatchEntry& entry : entries) {
        if (entry.nScore > 0) {
            ++results;
            if (!lowest || cDBM_Score::Lower("Propogate", entry.nScore, *lowest)) {
                lowest = entry.nScore;
            }
        }
    }
    // Fewer than three results decide nothing: not in a round that is still filling, nor in the
    // final.
    if (results < 3 || nRound == kLastRound) {
        return;
    }
    // The next round has index nRound + 1, so the match now has at least nRound + 2 rounds.
    g_nRounds = std::max(g_nRounds, nRound + 2);
    const std::vector<MatchEntry> advancing = entries;
    for (const MatchEntry& entry : advancing) {
        // Whole packed values are compared, so of two players with the same score and different
        // sequence parts just one stays behind.
        if (entry.nScore > 0 && entry.nScore != *lowest) {
            Update(nRound + 1, entry.nPlayer, 0);
        }
    }
}

const std::vector<MatchEntry>& cSC_Knockout_Match::Entries(int nRound) const {
    // Static, so that the reference returned for a round outside the table stays valid.
    static const std::vector<MatchEntry> none;
    if (!InTable(nRound)) {
        cF::UN(CN, "Pointers", 10, nRound);
        return none;
    }
    return g_aRounds.at(nRound);
}

// The entries are copied, so later merges do not change a round already handed out. Before the
// first reply the match has 0 players and still one round to show.
MatchRound cSC_Knockout_Match::Round(int nRound) const {
    return {.szDescription = g_heading.szDescription,
            .bCopy_Allowed = g_heading.bCopy_Allowed,
            .nPlayers = g_nPlayers_Downloaded == kNoneYet ? 0 : g_nPlayers_Downloaded,
            .nPlayers_Maximum = g_heading.nPlayers_Maximum,
            .bIncludeYou = g_standing.bIncludeYou,
            .nPlayer_You = g_standing.nPlayer_You,
            .entries = Entries(nRound),
            .nStatus_You = g_standing.nStatus_You,
            .nRound_You = g_standing.nRound_You,
            .nRound = nRound,
            .nRounds = std::max(1, g_nRounds),
            .nPractice_Score = g_standing.nPractice_Score,
            .nPractices = g_standing.nPractices,
            .nPractices_Allowed = g_standing.nPractices_Allowed};
}

// The store

namespace {

// The single match held. Select empties it when the code or the user differs, so switching back to
// an earlier match starts from nothing.
cSC_Knockout_Match g_oMatch;

cSC_Knockout_Match& Select(const std::string& szMatch) {
    g_oMatch.Match(cUPID::Get(), szMatch);
    return g_oMatch;
}

}  // namespace

void cSCB_Knockout_Match::Go(MatchCallback cbApp, int nCID, const std::string& szMatch,
                             int nRound) {
    cSC_Knockout_Match& match = Select(szMatch);
    ElementWriter& data = bSC::Data();
    match.WriteRequest(data);
    bSC::Send(
        nCID, data,
        [cbApp = std::move(cbApp), nRound, generation = match.Generation()](bSC::Reply& reply) {
            // The answer about a match that is no longer the one held.
            if (g_oMatch.Generation() != generation) {
                return;
            }
            if (reply.Code() == RC::BAD || reply.Code() == RC::FBM) {
                tmo::FBM_Match([] { s::ssHome(); });
                return;
            }
            if (!reply.Okay()) {
                cF::UN("cSCB_Knockout_Match", "cbGo", 10, reply.Code());
                return;
            }
            // When RD turns the reply down, cbApp is not called and the caller keeps what it last
            // drew.
            if (g_oMatch.RD(reply.Data())) {
                reply.CallBack({"cSCB_Knockout_Match"}, cbApp, g_oMatch.Round(nRound));
            }
        });
}

void cSCB_Knockout_Match::Round(const MatchCallback& cbApp, const std::string& szMatch,
                                int nRound) {
    // Answers from the held data without a request. The copy is taken before the callback, which
    // may therefore select another match without this round changing under it.
    const MatchRound round = Select(szMatch).Round(nRound);
    Guard("cSCB_Knockout_Match", "Round", 10, [&] { cbApp(round); });
}

const cSC_Knockout_Match& cSCB_Knockout_Match::Held() {
    return g_oMatch;
}

// Ranking

void cSort_Match_Scores::Load(const std::vector<MatchEntry>& entries) {
    out_.reset();
    winner_.reset();
    std::optional<MatchEntry> lowest;
    std::optional<MatchEntry> highest;
    for (const MatchEntry& entry : entries) {
        // A player who has no result yet can be neither out nor the winner.
        if (entry.nScore == 0) {
            continue;
        }
        if (!lowest || cDBM_Score::Lower("WinnerOut1", entry.nScore, lowest->nScore)) {
            lowest = entry;
        }
        if (!highest || cDBM_Score::Higher("WinnerOut2", entry.nScore, highest->nScore)) {
            highest = entry;
        }
    }
    // A player alone in a round has nobody to lose to, so nobody is out.
    if (lowest && entries.size() > 1) {
        out_ = lowest->nPlayer;
    }
    if (highest) {
        winner_ = highest->nPlayer;
    }

    ranked_.clear();
    for (const MatchEntry& entry : entries) {
        // Each entry starts at the end and climbs past those it beats: 20, 0, 30 becomes 30, 20,
        // 0. Entries at 0 do not beat each other and keep their order.
        auto place = ranked_.end();
        while (place != ranked_.begin() &&
               cDBM_Score::Higher("Sort", entry.nScore, std::prev(place)->nScore)) {
            --place;
        }
        ranked_.insert(place, entry);
    }
}

bool cSort_Match_Scores::Out(bool bOut_Possible, int nPlayer) const {
    // An empty out_ equals no player number, so nobody is marked before there is a result.
    return bOut_Possible && out_ == nPlayer;
}

bool cSort_Match_Scores::Winner(bool bWinner_Possible, int nPlayer) const {
    return bWinner_Possible && winner_ == nPlayer;
}

}  // namespace quorvex
