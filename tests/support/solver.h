#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/bytes.h"

// Works out a game's answers as a player does, from what the tiles show. It uses the game's own
// decoders and its own arithmetic, nothing of the server's, and touches no class-wide state.
// Anything malformed throws std::runtime_error.
namespace quorvex::test {

/// The records on one tile. A question, an answer or a digit has one; an equation has both.
struct TileRecords {
    Bytes question = {};
    Bytes answer = {};

    bool operator==(const TileRecords&) const = default;
};

/// What a player sees for one question.
struct Puzzle {
    TileRecords top = {};
    /// Empty in True or False.
    std::vector<TileRecords> bottom = {};
    /// In True or False, the `TID::OPERAND_` between the two sides of `top`.
    std::optional<int> relation = std::nullopt;

    bool operator==(const Puzzle&) const = default;
};

/// One puzzle per question of a question block in the `TID::QX_GAME_` style.
std::vector<Puzzle> ReadPuzzles(int style, ByteView questionBlock);

/// The numbers of all bottom tiles that match the top one. In True or False, 1 or 0.
std::vector<int> RightChoices(const Puzzle& puzzle);

inline constexpr int kAllRight = -1;

/// What to choose for each question to get the first `rightCount` right and the others wrong.
/// On the two slot boards one mistake forces another, so all but one right becomes all but two.
std::vector<int> Choices(int style, ByteView questionBlock, int rightCount = kAllRight);

/// The answer string that a board sends for `choices`.
std::string AnswerString(int style, const std::vector<int>& choices);

/// A record as text, such as "2 1/2 x ?4" or "25% of 0.5".
std::string QuestionText(ByteView record);
std::string AnswerText(ByteView record);
std::string Describe(const Puzzle& puzzle);

/// An exact value in lowest terms.
struct Ratio {
    long long top = 0;
    long long bottom = 1;

    bool operator==(const Ratio&) const = default;
};

struct Working {
    Ratio value;
    /// Every result on the way, the value included.
    std::vector<Ratio> steps;
};

/// Works out a text without blanks. Nothing if it divides by zero.
std::optional<Working> WorkOut(const std::string& text);

}  // namespace quorvex::test
