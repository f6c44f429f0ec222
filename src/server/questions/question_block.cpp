#include "server/questions/question_block.h"

#include <algorithm>
#include <array>

#include "protocol/element_writer.h"
#include "server/questions/records.h"

namespace quorvex::server {
namespace {

/// In the order of `Relation`.
constexpr std::array<int, 3> kRelationCodes = {TID::OPERAND_EQUALS, TID::OPERAND_GREATER_THAN,
                                               TID::OPERAND_LESS_THAN};

void WriteForm(ElementWriter& block, const Form& form) {
    block.U8(form.fillIn ? TID::QX_GQ_FITB_SINGLE_DIGIT : TID::QX_GQ_FITB_NONE);
    block.U8(static_cast<int>(form.orientation));
}

void WriteQuestions(ElementWriter& block, const Board& board) {
    for (const Problem& problem : board.questions) {
        block.U8(TID::QX_GQ_ELEMENT_ELEMENT_QUESTION).Chunk(QuestionRecord(problem.question));
    }
}

void WriteAnswers(ElementWriter& block, const Board& board, const Form& form) {
    for (const Numeral& answer : board.answers) {
        block.U8(form.fillIn ? TID::QX_GQ_ELEMENT_ELEMENT_ANSWER_FILL_IN_THE_BLANKS
                             : TID::QX_GQ_ELEMENT_ELEMENT_ANSWER);
        block.Chunk(AnswerRecord(answer));
    }
}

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
    block.U8(std::max(std::ssize(board.questions), std::ssize(board.answers)));
    if (form.fillIn) {
        for (const Problem& equation : board.questions) {
            block.U8(TID::QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER);
            block.Chunk(QuestionRecord(equation.question)).Chunk(AnswerRecord(equation.answer));
        }
    } else {
        WriteQuestions(block, board);
    }
    WriteAnswers(block, board, form);
}

void WriteStatement(ElementWriter& block, const Board& board, const Form& form) {
    block.U8(kRelationCodes.at(static_cast<std::size_t>(board.relation)));
    WriteQuestions(block, board);
    WriteAnswers(block, board, form);
}

}  // namespace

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

}  // namespace quorvex::server
