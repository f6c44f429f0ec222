#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/bytes.h"
#include "server/questions/game.h"

namespace quorvex::server {

/// Scores are counted in ten-thousandths of a point.
inline constexpr int kScoreUnitsPerPoint = 10'000;

/// 999 x (correct + speed) / (questions + 1), where speed falls from 1 to 0 over 100 seconds; 0
/// with nothing correct. One more right answer beats any speed, so guessing fast does not pay.
int Score(int correctCount, int questionCount, int milliseconds);

/// How far a game's own time may fall behind the server's clock since the fetch: the questions
/// take a while to arrive, and the answers to come back.
inline constexpr std::chrono::milliseconds kNetworkAllowance{2'000};

/// The time by which a game whose clock runs on the server is scored: the game's own, which its
/// results show, unless that falls further behind the server's clock than the network explains;
/// then the server's clock, less the allowance. The allowance grows by `notRunning`, the time
/// since the fetch that the server was not running (the games' `Downtime` says why).
int ScoredMilliseconds(int ownMilliseconds, std::chrono::milliseconds sinceFetch,
                       std::chrono::milliseconds notRunning = {});

/// All that must be kept of a game to mark it.
class AnswerKey {
public:
    explicit AnswerKey(const Game& game);
    /// A key as `Stored` gave it, for a game that outlives the server's process. Throws on any
    /// other bytes.
    static AnswerKey FromStored(ByteView stored);

    Bytes Stored() const;

    int QuestionCount() const { return static_cast<int>(solution_.size()); }
    /// What a player with everything right would send.
    std::string AnswerString() const;
    /// Per question whether it is right. Nothing if no board could have produced `answers`.
    std::optional<std::vector<bool>> Mark(std::string_view answers) const;

private:
    AnswerKey(Form form, std::vector<int> solution, int choiceCount);

    /// The step of an answer string that picks bottom tile `choice` for `question`.
    std::string Step(int question, int choice) const;
    std::optional<int> ChoiceOf(int question, std::string_view step) const;

    Form form_;
    std::vector<int> solution_;
    int choiceCount_;
};

}  // namespace quorvex::server
