/*
 * Works out who stands in which round of a knockout match by going through its results in order.
 * The constructor spreads the results over rounds, then walks the rounds and carries everybody but
 * the lowest into the next. The queries read the rounds it has built, and OutResult alone judges
 * who is out, for the constructor as for StatusOf and FinalDecided. Nothing changes after
 * construction, so a new result needs a new Bracket.
 */
#include "server/knockout/bracket.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "protocol/constants.h"

namespace quorvex::server {
namespace {

constexpr int kMostToAdvance = 3;
constexpr std::size_t kFinalSize = 2;

int SequencePart(PackedScore packed) {
    return static_cast<int>(packed / G::DBM_SEQUENCE);
}

}  // namespace

PackedScore PackScore(int sequence, int score) {
    // The score has to stay below DBM_SEQUENCE, or it would spill into the sequence and both parts
    // would read back wrong. Record clamps it before it gets here.
    return static_cast<PackedScore>(sequence) * G::DBM_SEQUENCE + static_cast<PackedScore>(score);
}

int ScorePart(PackedScore packed) {
    return static_cast<int>(packed % G::DBM_SEQUENCE);
}

bool RanksLower(PackedScore a, PackedScore b) {
    if (ScorePart(a) != ScorePart(b)) {
        return ScorePart(a) < ScorePart(b);
    }
    // With scores 40, 30 and 30 played in that order, the third ranks lowest, as its sequence is
    // the higher of the two equal ones.
    return SequencePart(a) > SequencePart(b);
}

Bracket::Bracket(int playerCount, std::span<const MatchResult> results)
    : reached_(static_cast<std::size_t>(playerCount), 0) {
    std::vector<std::vector<MatchResult>> resultsByRound;
    std::vector<std::size_t> resultCounts(reached_.size(), 0);
    for (const MatchResult& result : results) {
        // The results counted so far for a player give the round of its next one: results of
        // players 0, 1 and 0 go to rounds 0, 0 and 1. A number outside the match makes at() throw.
        const std::size_t round = resultCounts.at(static_cast<std::size_t>(result.number))++;
        resultsByRound.resize(std::max(resultsByRound.size(), round + 1));
        resultsByRound.at(round).push_back(result);
    }
    std::vector<int> entries(reached_.size());
    std::iota(entries.begin(), entries.end(), 0);
    // Everybody in a round but its lowest goes on, once three have played.
    for (std::size_t round = 0; !entries.empty(); ++round) {
        rounds_.push_back({std::move(entries), {}});
        if (round < resultsByRound.size()) {
            rounds_.back().results = std::move(resultsByRound.at(round));
        }
        entries.clear();
        // With the entries left empty, this ends the loop. A final stops here too, as its two
        // results send nobody on.
        if (rounds_.back().results.size() < kMostToAdvance) {
            continue;
        }
        // OutResult looks the round up in rounds_, so the results must have been moved there
        // first. The pointer stays good until the next round is pushed.
        const MatchResult* lowest = OutResult(static_cast<int>(round));
        for (const MatchResult& result : rounds_.back().results) {
            if (&result != lowest) {
                entries.push_back(result.number);
                reached_.at(static_cast<std::size_t>(result.number)) = static_cast<int>(round) + 1;
            }
        }
    }
    if (resultsByRound.size() > rounds_.size()) {
        throw std::logic_error("a result in a round that nobody has reached");
    }
}

const std::vector<int>& Bracket::Entries(int round) const {
    return rounds_.at(static_cast<std::size_t>(round)).entries;
}

const std::vector<MatchResult>& Bracket::Results(int round) const {
    return rounds_.at(static_cast<std::size_t>(round)).results;
}

int Bracket::RoundOf(int number) const {
    return reached_.at(static_cast<std::size_t>(number));
}

int Bracket::StatusOf(int number) const {
    const int reached = RoundOf(number);
    const Round& round = rounds_.at(static_cast<std::size_t>(reached));
    const auto own = std::ranges::find(round.results, number, &MatchResult::number);
    if (own == round.results.end()) {
        return G::DBM_STATUS_PLAYING;
    }
    // Both pointers aim into the same results, so comparing addresses tells whether this very
    // result is the lowest. The winner of a decided final reads as waiting.
    return OutResult(reached) == &*own ? G::DBM_STATUS_OUT : G::DBM_STATUS_WAITING;
}

bool Bracket::IsPlaying(int number) const {
    return StatusOf(number) == G::DBM_STATUS_PLAYING;
}

bool Bracket::FinalDecided() const {
    const int final = G::KnockoutFinalRound(static_cast<int>(reached_.size()));
    // The range is checked first because OutResult throws for a round that does not exist yet.
    return final >= 0 && final < RoundCount() && OutResult(final) != nullptr;
}

PackedScore Bracket::NextScore(int number, int score) const {
    const Round& round = rounds_.at(static_cast<std::size_t>(RoundOf(number)));
    return PackScore(static_cast<int>(round.results.size()) + 1, score);
}

const MatchResult* Bracket::OutResult(int round) const {
    const std::vector<MatchResult>& results = rounds_.at(static_cast<std::size_t>(round)).results;
    // Two results decide a round only where nobody else can arrive any more: an early round that
    // two have played still waits for the rest.
    const bool final = round == G::KnockoutFinalRound(static_cast<int>(reached_.size()));
    const bool decided =
        results.size() >= kMostToAdvance || (final && results.size() == kFinalSize);
    if (!decided) {
        return nullptr;
    }
    // A decided round has at least two results, so there is a front.
    const MatchResult* lowest = &results.front();
    for (const MatchResult& result : results) {
        if (RanksLower(result.packedScore, lowest->packedScore)) {
            lowest = &result;
        }
    }
    return lowest;
}

}  // namespace quorvex::server
