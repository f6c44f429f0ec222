#pragma once

#include <optional>
#include <string>

#include "protocol/bytes.h"

namespace quorvex {

/// Why an answers block cannot hold the answers to a game of that style and question block, or
/// nothing if it can. The block must hold the game's question count and a string of one step per
/// question, of the length that the style's steps take, made only of characters that the game's
/// board gives for that step, and nothing else:
///
/// - Click and Match: for question k the letter of top slot k, then that of a bottom slot;
/// - Multiple Choice: the digit of one of the question's own options;
/// - Multiple Click: the letter of a bottom slot;
/// - True or False: "1" or "0".
///
/// A slot's letter is "A" for slot 0 on, and a game has as many slots a row as questions.
std::optional<std::string> AnswersMisfit(int style, ByteView questions, ByteView answers);

}  // namespace quorvex
