#pragma once

#include "protocol/bytes.h"

namespace quorvex {

/// One question of a game, still in the chunk in which the server sent it.
class sQX_GQ_Element_Question {
public:
    /// Throws std::out_of_range if the chunk ends before its type code.
    explicit sQX_GQ_Element_Question(Bytes chunk);

    /// The type code, one of `TID::QX_QUESTION_*` in a sound chunk.
    int GetTID() const { return type_; }
    const Bytes& GetQuestion() const { return chunk_; }

private:
    int type_;
    Bytes chunk_;
};

/// One answer of a game: a number, the digit that fills a blank, or the word "True" or "False".
class sQX_GQ_Element_Answer {
public:
    /// An answer without a chunk, of type `TID::QX_ANSWER_NOT_SET`.
    sQX_GQ_Element_Answer();
    /// Throws std::out_of_range if the chunk ends before its type code.
    explicit sQX_GQ_Element_Answer(Bytes chunk);

    /// Turns the record into the answer "True" (1) or "False" (0), which the server never sends.
    void Create_TrueOrFalse(int nTrueOrFalse);

    /// The type code, one of `TID::QX_ANSWER_*` in a sound chunk.
    int GetTID() const { return type_; }
    const Bytes& GetGQ_Element_Answer() const { return chunk_; }

private:
    int type_;
    Bytes chunk_;
};

/// The fill-in kind that a question block names for its questions.
namespace cQX_GQ_FITB {

/// Whether fill-in answers follow the questions. An unknown kind is a fault, and gives false.
bool Calculate(int nFITB);

}  // namespace cQX_GQ_FITB

}  // namespace quorvex
