#pragma once

#include <string_view>
#include <vector>

#include "protocol/bytes.h"

// Question blocks written by hand, for tests that need a game the server would not make.
namespace quorvex::test {

/// An element chunk: its length, the type code, then cell and operator codes.
Bytes ElementChunk(int type, const std::vector<int>& codes);
/// The question "left + right", and a whole-number answer. In the texts "?" is the blank.
Bytes SumChunk(std::string_view left, std::string_view right);
Bytes NumberChunk(std::string_view digits);
/// A question that is wider than the screen.
Bytes OverWideChunk();
/// A fill-in answer.
Bytes DigitChunk(int digit);

/// The elements that share a board: a whole game on the slot boards, one Multiple Choice question.
struct Elements {
    int orientation = 0;
    std::vector<Bytes> questions{};
    std::vector<Bytes> answers{};
    std::vector<Bytes> fillIns{};
};

/// Question k is "k + 20", answer k is 100 + k and fill-in answer k is the last digit of k, with k
/// counting from `first`. With fill-in answers each question has a blank in place of the 0.
Elements NumberedSlots(int count, int orientation, bool fillIns, int first = 0);
/// The same, with only the first element on the side that is on top.
Elements NumberedChoice(int options, int orientation, bool fillIns, int first = 0);

Bytes SlotBlock(const Elements& game);
Bytes ChoiceBlock(const std::vector<Elements>& questions);
/// Statement k joins question k and answer k with the operator.
Bytes StatementBlock(const Elements& game, int operatorCode);
/// The elements as a game of any `TID::QX_GAME_` style. Multiple Choice asks its question k with
/// element k on top and the whole other side as options; True or False ignores the fill-in answers.
Bytes GameBlock(int style, const Elements& game);
Bytes AnswersBlock(int count, std::string_view answers);

/// A block of the ten digits, as a game brings it.
Bytes DigitGlyphBlock();

}  // namespace quorvex::test
