/*
 * Builds question blocks byte by byte, in layers. Number and sum texts become cell codes,
 * ElementChunk frames the codes, Elements gathers chunks by side, and the block functions write
 * them with their counts and headings through an ElementWriter. GameBlock picks the layout for a
 * game style and, for Multiple Choice, first splits the shared elements into one set per question.
 */
#include "support/question_blocks.h"

#include <algorithm>
#include <string>

#include "game/element_decoder.h"
#include "protocol/digit_shapes.h"
#include "protocol/element_writer.h"
#include "protocol/type_ids.h"

namespace quorvex::test {
namespace {

// Right-aligns the text in four cells: "7" gives three kNoDigit and a 7, and "2?" gives two
// kNoDigit, a 2 and a kBlankDigit. The text may have at most four characters, each a digit or "?".
void AddFourCells(std::vector<int>& codes, std::string_view digits) {
    codes.insert(codes.end(), 4 - digits.size(), kNoDigit);
    for (const char digit : digits) {
        codes.push_back(digit == '?' ? kBlankDigit : digit - '0');
    }
}

// The kind is repeated before each chunk, and an empty list writes nothing, so callers can pass a
// side that is not in use.
void AddElements(ElementWriter& block, int kind, const std::vector<Bytes>& chunks) {
    for (const Bytes& chunk : chunks) {
        block.U8(kind).Chunk(chunk);
    }
}

void AddHeading(ElementWriter& block, const Elements& elements) {
    // The presence of fill-in answers alone decides the first byte.
    block.U8(elements.fillIns.empty() ? TID::QX_GQ_FITB_NONE : TID::QX_GQ_FITB_SINGLE_DIGIT)
        .U8(elements.orientation);
}

void AddChoice(ElementWriter& block, const Elements& choice) {
    AddHeading(block, choice);
    const auto& answerSide = choice.fillIns.empty() ? choice.answers : choice.fillIns;
    // The count is that of the options, not of the single element on top. With the question on top
    // and four fill-ins it is 4; in other orientations it is the number of questions.
    block.U8(choice.orientation == TID::TOP_BOTTOM_QUESTIONS_TOP ? std::ssize(answerSide)
                                                                 : std::ssize(choice.questions));
    if (choice.fillIns.empty()) {
        AddElements(block, TID::QX_GQ_ELEMENT_ELEMENT_QUESTION, choice.questions);
        AddElements(block, TID::QX_GQ_ELEMENT_ELEMENT_ANSWER, choice.answers);
        return;
    }
    // With fill-ins a question and its answer travel as one element, so there must be an answer
    // for each question; at() throws otherwise.
    for (std::size_t i = 0; i < choice.questions.size(); ++i) {
        block.U8(TID::QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER)
            .Chunk(choice.questions.at(i))
            .Chunk(choice.answers.at(i));
    }
    AddElements(block, TID::QX_GQ_ELEMENT_ELEMENT_ANSWER_FILL_IN_THE_BLANKS, choice.fillIns);
}

}  // namespace

Bytes ElementChunk(int type, const std::vector<int>& codes) {
    // The length byte counts itself and the type as well as the codes. A sum has 4 + 4 + 1 = 9
    // codes and so a length of 11. More than 253 codes would not fit the byte.
    Bytes chunk{static_cast<std::uint8_t>(codes.size() + 2), static_cast<std::uint8_t>(type)};
    for (const int code : codes) {
        chunk.push_back(static_cast<std::uint8_t>(code));
    }
    return chunk;
}

Bytes SumChunk(std::string_view left, std::string_view right) {
    std::vector<int> codes;
    AddFourCells(codes, left);
    AddFourCells(codes, right);
    // The operator follows both operands instead of standing between them.
    codes.push_back(TID::OPERAND_ADDITION);
    return ElementChunk(TID::QX_QUESTION_I4I4, codes);
}

Bytes NumberChunk(std::string_view digits) {
    std::vector<int> codes;
    AddFourCells(codes, digits);
    return ElementChunk(TID::QX_ANSWER_I4, codes);
}

Bytes OverWideChunk() {
    // Four operands of eight cells, all showing 8, then the three plus signs that join them: 35
    // codes, length 37.
    std::vector<int> codes(32, 8);
    codes.insert(codes.end(), 3, TID::OPERAND_ADDITION);
    return ElementChunk(TID::QX_QUESTION_I8I8I8I8, codes);
}

Bytes DigitChunk(int digit) {
    return ElementChunk(TID::QX_ANSWER_I1, {digit});
}

// The answers serve as labels and are not the sums: k = 3 gives "3 + 20" with the answer 103.
// Fill-ins put "2?" in the question and add the digit 3. As numbers have four cells, 100 + k must
// stay below 10000.
Elements NumberedSlots(int count, int orientation, bool fillIns, int first) {
    Elements elements{.orientation = orientation};
    for (int k = first; k < first + count; ++k) {
        elements.questions.push_back(SumChunk(std::to_string(k), fillIns ? "2?" : "20"));
        elements.answers.push_back(NumberChunk(std::to_string(100 + k)));
        if (fillIns) {
            elements.fillIns.push_back(DigitChunk(k % 10));
        }
    }
    return elements;
}

Elements NumberedChoice(int options, int orientation, bool fillIns, int first) {
    const bool questionOnTop = orientation == TID::TOP_BOTTOM_QUESTIONS_TOP;
    // Both sides are made from the same `first`, so the single element on top matches the first
    // option.
    const Elements questionSide =
        NumberedSlots(questionOnTop ? 1 : options, orientation, fillIns, first);
    const Elements answerSide =
        NumberedSlots(questionOnTop ? options : 1, orientation, fillIns, first);
    // With fill-ins the options or the top are digits, and the whole answers stay paired with the
    // questions. Four options with the question on top give one question, one answer and four
    // fill-ins; with the question side as options they give four questions, four answers and one
    // fill-in.
    return {.orientation = orientation,
            .questions = questionSide.questions,
            .answers = fillIns ? questionSide.answers : answerSide.answers,
            .fillIns = answerSide.fillIns};
}

// One heading serves the whole board, and the kinds follow one another in groups, unlike in a
// statement block, where question and answer alternate.
Bytes SlotBlock(const Elements& game) {
    ElementWriter block;
    block.U8(std::ssize(game.questions));
    AddHeading(block, game);
    AddElements(block, TID::QX_GQ_ELEMENT_ELEMENT_QUESTION, game.questions);
    AddElements(block, TID::QX_GQ_ELEMENT_ELEMENT_ANSWER, game.answers);
    AddElements(block, TID::QX_GQ_ELEMENT_ELEMENT_ANSWER_FILL_IN_THE_BLANKS, game.fillIns);
    return block.Close();
}

// Each question brings its own heading and option count, so questions of different shapes can
// share a block.
Bytes ChoiceBlock(const std::vector<Elements>& questions) {
    ElementWriter block;
    block.U8(std::ssize(questions));
    for (const Elements& choice : questions) {
        AddChoice(block, choice);
    }
    return block.Close();
}

Bytes StatementBlock(const Elements& game, int operatorCode) {
    ElementWriter block;
    block.U8(std::ssize(game.questions));
    for (std::size_t i = 0; i < game.questions.size(); ++i) {
        block.U8(operatorCode);
        block.U8(TID::QX_GQ_ELEMENT_ELEMENT_QUESTION).Chunk(game.questions.at(i));
        block.U8(TID::QX_GQ_ELEMENT_ELEMENT_ANSWER).Chunk(game.answers.at(i));
    }
    return block.Close();
}

Bytes GameBlock(int style, const Elements& game) {
    if (style == TID::QX_GAME_TRUE_OR_FALSE) {
        return StatementBlock(game, TID::OPERAND_EQUALS);
    }
    if (style != TID::QX_GAME_MULTIPLE_CHOICE) {
        return SlotBlock(game);
    }
    std::vector<Elements> questions;
    for (std::size_t k = 0; k < game.questions.size(); ++k) {
        // Starts from a copy of the whole game and then cuts down the side on top, which leaves
        // the other side complete as the options.
        Elements& choice = questions.emplace_back(game);
        // The element is copied into the new list before the old content goes, so a side can be
        // assigned from itself.
        const auto keepOne = [k](std::vector<Bytes>& side) { side = {side.at(k)}; };
        if (game.orientation != TID::TOP_BOTTOM_QUESTIONS_TOP) {
            keepOne(game.fillIns.empty() ? choice.answers : choice.fillIns);
            continue;
        }
        keepOne(choice.questions);
        if (!game.fillIns.empty()) {
            // The answer belongs to the question when there are fill-ins, so it is cut down with
            // it; the options are then the fill-ins. Without them the answers are the options and
            // stay whole.
            keepOne(choice.answers);
        }
    }
    return ChoiceBlock(questions);
}

Bytes AnswersBlock(int count, std::string_view answers) {
    return ElementWriter().U8(count).MyString(answers).Close();
}

Bytes DigitGlyphBlock() {
    // Two bytes precede the shapes: the image type, and a second byte that keeps its initial zero.
    Bytes block(2 + DigitShapes().size());
    block.front() = TID::QX_NUMBER_IMAGE_48x70;
    std::ranges::copy(DigitShapes(), block.begin() + 2);
    return block;
}

}  // namespace quorvex::test
