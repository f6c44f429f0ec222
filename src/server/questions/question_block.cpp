/*
 * Writes a game's boards as one element stream, and derives from such a stream a sample with the
 * same layout but neutral contents. The writers and the sampler share no description of the
 * layout, so a change to the order or number of elements in a writer needs the same change in the
 * sampler. After the question count, a slot board follows once for all questions, while the other
 * styles repeat their part per question.
 */
#include "server/questions/question_block.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "protocol/element_reader.h"
#include "protocol/element_writer.h"
#include "server/questions/records.h"

namespace quorvex::server {
namespace {

/// In the order of `Relation`.
constexpr std::array<int, 3> kRelationCodes = {TID::OPERAND_EQUALS, TID::OPERAND_GREATER_THAN,
                                               TID::OPERAND_LESS_THAN};

// The sampler relies on this order: on a slot board it works out the number of tiles from the
// fill-in kind, which it reads first.
void WriteForm(ElementWriter& block, const Form& form) {
    block.U8(form.fillIn ? TID::QX_GQ_FITB_SINGLE_DIGIT : TID::QX_GQ_FITB_NONE);
    block.U8(static_cast<int>(form.orientation));
}

void WriteQuestions(ElementWriter& block, const Board& board) {
    for (const Problem& problem : board.questions) {
        block.U8(TID::QX_GQ_ELEMENT_ELEMENT_QUESTION).Chunk(QuestionRecord(problem.question));
    }
}

// Fill-in changes only the kind in front of the record; the record itself is built the same way.
void WriteAnswers(ElementWriter& block, const Board& board, const Form& form) {
    for (const Numeral& answer : board.answers) {
        block.U8(form.fillIn ? TID::QX_GQ_ELEMENT_ELEMENT_ANSWER_FILL_IN_THE_BLANKS
                             : TID::QX_GQ_ELEMENT_ELEMENT_ANSWER);
        block.Chunk(AnswerRecord(answer));
    }
}

// With fill-in, the answers of the equations stand between the questions and the answer tiles.
// Five questions with five answers thus give 10 tiles, or 15 with fill-in.
void WriteSlots(ElementWriter& block, const Board& board, const Form& form) {
    WriteForm(block, form);
    WriteQuestions(block, board);
    if (form.fillIn) {
        for (const Problem& equation : board.questions) {
            block.U8(TID::QX_GQ_ELEMENT_ELEMENT_ANSWER).Chunk(AnswerRecord(equation.answer));
        }
    }
    WriteAnswers(block, board, form);
}

void WriteChoice(ElementWriter& block, const Board& board, const Form& form) {
    WriteForm(block, form);
    // One side holds a single tile and the other the options, so the larger size is the number of
    // options: one question with four answers writes 4, and five tiles follow.
    block.U8(std::max(std::ssize(board.questions), std::ssize(board.answers)));
    if (form.fillIn) {
        for (const Problem& equation : board.questions) {
            // This kind is followed by two chunks under one kind byte, which `CopySampleTiles`
            // must know to stay in step with the stream.
            block.U8(TID::QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER);
            block.Chunk(QuestionRecord(equation.question)).Chunk(AnswerRecord(equation.answer));
        }
    } else {
        WriteQuestions(block, board);
    }
    WriteAnswers(block, board, form);
}

// Has neither the fill-in kind nor the orientation: one relation byte leads the two tiles.
void WriteStatement(ElementWriter& block, const Board& board, const Form& form) {
    block.U8(kRelationCodes.at(static_cast<std::size_t>(board.relation)));
    WriteQuestions(block, board);
    WriteAnswers(block, board, form);
}

/// Stands for every digit and operator of a sample: the digit 1 and the operator "+".
constexpr std::uint8_t kSampleCell = 1;
// The sampler does not work out which cells of a record are digits and which are operators, so one
// value has to be valid as both.
static_assert(kSampleCell == TID::OPERAND_ADDITION);

/// Copies the elements of `count` tiles. A record keeps its length and its type, which lead it.
void CopySampleTiles(ElementReader& block, ElementWriter& sample, int count) {
    for (int tile = 0; tile < count; ++tile) {
        const int kind = block.U8();
        sample.U8(kind);
        const int records = kind == TID::QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER ? 2 : 1;
        for (int read = 0; read < records; ++read) {
            Bytes record = block.Chunk();
            // Padding and blanks are overwritten along with the digits. The answer 42 in four
            // cells, {6, type, 0xFF, 0xFF, 4, 2}, becomes {6, type, 1, 1, 1, 1}. The size check
            // keeps the start of the fill inside the record.
            if (record.size() > 2) {
                std::fill(record.begin() + 2, record.end(), kSampleCell);
            }
            sample.Chunk(record);
        }
    }
}

/// Copies `count` numbers that stand before the tiles.
void CopySampleNumbers(ElementReader& block, ElementWriter& sample, int count) {
    for (int number = 0; number < count; ++number) {
        sample.U8(block.U8());
    }
}

}  // namespace

// The leading count comes from the solution, since a slot board holds several questions on one
// board. The solution's values are not written.
Bytes QuestionBlock(const Game& game) {
    ElementWriter block;
    block.U8(std::ssize(game.solution));
    for (const Board& board : game.boards) {
        if (game.form.IsSlotBoard()) {
            WriteSlots(block, board, game.form);
        } else if (game.form.style == Style::MultipleChoice) {
            WriteChoice(block, board, game.form);
        } else {
            WriteStatement(block, board, game.form);
        }
    }
    return block.Close();
}

Bytes WarmUpSample(ByteView questionBlock, Style style) {
    // Turns a fault in the stream into the exception that callers are promised.
    ElementReader block([](const StreamFault& fault) {
        throw std::invalid_argument("a question block to sample: " + fault.text);
    });
    block.Setup(questionBlock);
    ElementWriter sample;
    const int questionCount = block.U8();
    sample.U8(questionCount);
    // Only the style decides this, so a form with defaults elsewhere will do.
    if (Form{.style = style}.IsSlotBoard()) {
        // The fill-in kind and the orientation. The fill-in answers, when there are any, stand
        // between the questions and the answers.
        const int fillIn = block.U8();
        sample.U8(fillIn);
        CopySampleNumbers(block, sample, 1);
        CopySampleTiles(block, sample,
                        questionCount * (fillIn == TID::QX_GQ_FITB_SINGLE_DIGIT ? 3 : 2));
    } else {
        for (int question = 0; question < questionCount; ++question) {
            if (style == Style::MultipleChoice) {
                // The fill-in kind, the orientation and the options; one tile more than options.
                CopySampleNumbers(block, sample, 2);
                // Read by itself rather than copied with the two numbers before it, because it
                // sets how many tiles to copy.
                const int options = block.U8();
                sample.U8(options);
                CopySampleTiles(block, sample, options + 1);
            } else {
                // The relation, the question and the answer.
                CopySampleNumbers(block, sample, 1);
                CopySampleTiles(block, sample, 2);
            }
        }
    }
    block.Finished();
    return sample.Close();
}

}  // namespace quorvex::server
