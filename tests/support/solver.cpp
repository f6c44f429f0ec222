/*
 * Finds the answers to the game's puzzles from the bytes of a question block, and can spoil some
 * of them on purpose. `ReadPuzzles` cuts the block into tiles, whose records become plain text
 * such as "2 3/4 + 1". `WorkOut` calculates such a text in exact fractions, and `RightChoices`
 * compares the results. `Choices` and `AnswerString` turn them into the answers to send. The texts
 * link the two halves, so the spacing that `OperatorText` writes must be what `Calculator` skips.
 */
#include "support/solver.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

#include "game/element_decoder.h"
#include "protocol/element_reader.h"
#include "protocol/type_ids.h"

namespace quorvex::test {
namespace {

void Require(bool condition, const std::string& complaint) {
    if (!condition) {
        throw std::runtime_error(complaint);
    }
}

// On these boards all questions share one row of answers, and a choice is a position in the
// opposite row. In the other styles each puzzle brings its own tiles.
bool IsSlotBoard(int style) {
    return style == TID::QX_GAME_CLICK_AND_MATCH || style == TID::QX_GAME_MULTIPLE_CLICK;
}

// Unused cells are left out and a blank to fill in becomes '?', so an unused cell followed by 4
// and 2 gives "42".
std::string Digits(CellRun cells) {
    std::string digits;
    for (const CellCode cell : cells) {
        Require(cell >= kBlankDigit && cell <= 9, "a cell outside the glyph block");
        if (cell != kNoDigit) {
            digits += cell == kBlankDigit ? '?' : static_cast<char>('0' + cell);
        }
    }
    return digits;
}

std::string OperatorText(int code) {
    // The spaces are part of what the calculator looks for. It needs no token for "% of ", which
    // it reads as "%" and then " of ". It has none for the relations either, and refuses a text
    // that contains one.
    static const std::map<int, std::string> texts = {{TID::OPERAND_MULTIPLICATION, " x "},
                                                     {TID::OPERAND_ADDITION, " + "},
                                                     {TID::OPERAND_SUBTRACTION, " - "},
                                                     {TID::OPERAND_DIVISION, " : "},
                                                     {TID::OPERAND_OF, " of "},
                                                     {TID::OPERAND_PERCENTAGE, "%"},
                                                     {TID::OPERAND_PERCENTAGE_OF, "% of "},
                                                     {TID::OPERAND_EQUALS, " = "},
                                                     {TID::OPERAND_GREATER_THAN, " > "},
                                                     {TID::OPERAND_LESS_THAN, " < "}};
    Require(texts.contains(code), "an unknown operator");
    return texts.at(code);
}

std::string RecordText(std::span<const ElementType> types, ByteView record) {
    // The second byte of a record holds its type, so a shorter record has none.
    const ElementType* type = record.size() < 2 ? nullptr : FindElementType(types, record[1]);
    Require(type != nullptr, "an unknown type of record");
    const std::optional<DecodedElement> element = DecodeElement(*type, record);
    Require(element.has_value(), "a malformed record");
    std::string text;
    for (const DecodedNumber& number : element->Numbers()) {
        text += Digits(number.Whole());
        if (number.Decimal()) {
            text += "." + Digits(number.Decimals());
        }
        if (number.Fraction()) {
            // The space joins a mixed number, as in "2 3/4", and `Calculator::Number` relies on
            // it.
            text += number.Integer() ? " " : "";
            text += Digits(number.Numerator()) + "/" + Digits(number.Denominator());
        }
        if (number.operatorAfter) {
            text += OperatorText(*number.operatorAfter);
        }
    }
    return text;
}

/// A recursive-descent calculator for the texts of records.
class Calculator {
public:
    // Keeps only a view that `Run` uses up, so the text must outlive the calculator, and each text
    // needs a new one.
    explicit Calculator(std::string_view text) : rest_(text) {}

    std::optional<Working> Run() {
        const Ratio value = Sum();
        Require(rest_.empty(), "cannot read: " + std::string(rest_));
        // The result is added even if the last step already gave it: "2 + 3" leaves 5 twice, and a
        // lone "7" leaves 7 once. The steps are therefore never empty.
        steps_.push_back(value);
        return dividedByZero_ ? std::nullopt : std::optional(Working{value, steps_});
    }

private:
    Ratio Sum() {
        Ratio sum = Product();
        // Works from left to right, so "10 - 4 - 3" is 3. For "1/2 - 1/3" the step is (1 * 3 - 1 *
        // 2) / (2 * 3), which is 1/6.
        while (const int sign = Skip(" + ") ? 1 : Skip(" - ") ? -1 : 0) {
            const Ratio term = Product();
            sum = Step(sum.top * term.bottom + sign * term.top * sum.bottom,
                       sum.bottom * term.bottom);
        }
        return sum;
    }

    // Multiplication, division and "of" rank alike and go from left to right: "12 : 3 x 2" is 4
    // and then 8.
    Ratio Product() {
        Ratio product = Number();
        while (true) {
            const bool divides = Skip(" : ");
            if (!divides && !Skip(" x ") && !Skip(" of ")) {
                return product;
            }
            Ratio factor = Number();
            if (divides) {
                // Dividing by 0/1 becomes multiplying by 1/0, and the zero at the bottom is what
                // `Reduce` notices.
                std::swap(factor.top, factor.bottom);
            }
            product = Step(product.top * factor.top, product.bottom * factor.bottom);
        }
    }

    // Reads "3.25" as 3/1, 32/10 and 325/100, reduced to 13/4. In "2 3/4" the digit after the
    // space tells a mixed number from an operator; the rest is read as 3/4, and 2 * 4 + 3 gives
    // 11/4.
    Ratio Number() {
        Ratio number{Integer(), 1};
        if (Skip(".")) {
            for (; AtDigit(0); rest_.remove_prefix(1)) {
                number = {number.top * 10 + (rest_.front() - '0'), number.bottom * 10};
            }
        } else if (Skip("/")) {
            number.bottom = Integer();
        } else if (AtDigit(1) && Skip(" ")) {
            const Ratio part = Number();
            number = {number.top * part.bottom + part.top, part.bottom};
        }
        return Reduce(number.top, number.bottom * (Skip("%") ? 100 : 1));
    }

    long long Integer() {
        // A '?' fails here too, so a blank must be filled in before the text is worked out.
        Require(AtDigit(0), "a number without digits");
        long long integer = 0;
        for (; AtDigit(0); rest_.remove_prefix(1)) {
            integer = integer * 10 + (rest_.front() - '0');
        }
        return integer;
    }

    bool AtDigit(std::size_t offset) const {
        return offset < rest_.size() && rest_[offset] >= '0' && rest_[offset] <= '9';
    }

    // Takes the token away only if it is next, so callers can try one token after another.
    bool Skip(std::string_view token) {
        const bool found = rest_.starts_with(token);
        rest_.remove_prefix(found ? token.size() : 0);
        return found;
    }

    // A zero bottom is only noted, and reading goes on, so that a text that is also malformed
    // still throws. Bottoms stay positive, because numbers are read without a sign and only a
    // subtraction makes a top negative.
    Ratio Reduce(long long top, long long bottom) {
        if (bottom == 0) {
            dividedByZero_ = true;
            return {};
        }
        const long long common = std::gcd(top, bottom);
        return {top / common, bottom / common};
    }

    // Keeps each intermediate result in the order of working. Reductions within a single number
    // are not steps.
    Ratio Step(long long top, long long bottom) { return steps_.emplace_back(Reduce(top, bottom)); }

    std::string_view rest_;
    std::vector<Ratio> steps_;
    bool dividedByZero_ = false;
};

bool Holds(const std::string& left, int relation, const std::string& right) {
    const std::optional<Working> a = WorkOut(left);
    const std::optional<Working> b = WorkOut(right);
    if (!a || !b) {
        return false;
    }
    // Cross-multiplying compares without rounding, and needs positive bottoms: for 1/2 and 2/5 it
    // gives 1 * 5 - 2 * 2 = 1, so the left side is greater. A side that divides by zero satisfies
    // no relation.
    const long long difference = a->value.top * b->value.bottom - b->value.top * a->value.bottom;
    return relation == (difference == 0  ? TID::OPERAND_EQUALS
                        : difference > 0 ? TID::OPERAND_GREATER_THAN
                                         : TID::OPERAND_LESS_THAN);
}

// A question tile that also has an answer record is an equation with one blank, and the answer
// tile is the digit for it. With "? x 4", "12" and the digit 3, it checks that "3 x 4" equals
// "12".
bool Matches(const TileRecords& questionTile, const TileRecords& answerTile) {
    std::string left = QuestionText(questionTile.question);
    if (questionTile.answer.empty()) {
        return Holds(left, TID::OPERAND_EQUALS, AnswerText(answerTile.answer));
    }
    std::string right = AnswerText(questionTile.answer);
    const std::string digit = AnswerText(answerTile.answer);
    Require(answerTile.answer.at(1) == TID::QX_ANSWER_I1, "a fill-in answer that is not one digit");
    Require(std::ranges::count(left + right, '?') == 1, "an equation without exactly one blank");
    // The blank may be on either side. As there is exactly one, only one of these two lines
    // changes anything.
    std::ranges::replace(left, '?', digit.at(0));
    std::ranges::replace(right, '?', digit.at(0));
    return Holds(left, TID::OPERAND_EQUALS, right);
}

std::vector<TileRecords> ReadTiles(ElementReader& block, int count) {
    std::vector<TileRecords> tiles(count);
    for (TileRecords& tile : tiles) {
        const int kind = block.U8();
        // Relies on the order of the kinds: those below the combined one carry only a question,
        // those above it only an answer. The combined kind passes both tests, and its question
        // comes first.
        if (kind <= TID::QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER) {
            tile.question = block.Chunk();
        }
        if (kind >= TID::QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER) {
            tile.answer = block.Chunk();
        }
    }
    return tiles;
}

std::vector<Puzzle> ReadSlots(ElementReader& block, int count) {
    const bool fillIn = block.U8() != TID::QX_GQ_FITB_NONE;
    const bool questionsOnTop = block.U8() == TID::TOP_BOTTOM_QUESTIONS_TOP;
    std::vector<TileRecords> questions = ReadTiles(block, count);
    if (fillIn) {
        // The right sides of the equations follow after all the left ones, one tile each. Storing
        // them in `answer` is what makes `Matches` treat the tile as a fill-in.
        for (TileRecords& equation : questions) {
            equation.answer = ReadTiles(block, 1).front().answer;
        }
    }
    const std::vector<TileRecords> answers = ReadTiles(block, count);
    std::vector<Puzzle> puzzles;
    for (const TileRecords& top : questionsOnTop ? questions : answers) {
        puzzles.push_back({top, questionsOnTop ? answers : questions});
    }
    return puzzles;
}

// The questions come first in the block whichever side is on top. With 4 options that means 1
// question and 4 answers, or 4 questions and 1 answer.
Puzzle ReadChoice(ElementReader& block) {
    block.U8();
    const bool questionsOnTop = block.U8() == TID::TOP_BOTTOM_QUESTIONS_TOP;
    const int optionCount = block.U8();
    const std::vector<TileRecords> questions = ReadTiles(block, questionsOnTop ? 1 : optionCount);
    const std::vector<TileRecords> answers = ReadTiles(block, questionsOnTop ? optionCount : 1);
    return questionsOnTop ? Puzzle{questions.at(0), answers} : Puzzle{answers.at(0), questions};
}

Puzzle ReadStatement(ElementReader& block) {
    const int relation = block.U8();
    const std::vector<TileRecords> sides = ReadTiles(block, 2);
    // Setting `relation` marks a true-or-false puzzle for `RightChoices`; there is no bottom row.
    return {.top = {sides[0].question, sides[1].answer}, .relation = relation};
}

std::string Describe(const TileRecords& tile, int relation = TID::OPERAND_EQUALS) {
    const std::string question = tile.question.empty() ? "" : QuestionText(tile.question);
    const std::string answer = tile.answer.empty() ? "" : AnswerText(tile.answer);
    return question + (question.empty() || answer.empty() ? "" : OperatorText(relation)) + answer;
}

}  // namespace

std::vector<Puzzle> ReadPuzzles(int style, ByteView questionBlock) {
    ElementReader block;
    block.Setup(questionBlock);
    const int count = block.U8();
    std::vector<Puzzle> puzzles;
    if (IsSlotBoard(style)) {
        puzzles = ReadSlots(block, count);
    }
    // A slot board has already given all its puzzles, so this loop reads only the other styles.
    while (std::ssize(puzzles) < count) {
        puzzles.push_back(style == TID::QX_GAME_TRUE_OR_FALSE ? ReadStatement(block)
                                                              : ReadChoice(block));
    }
    Require(!block.Finished(), "a malformed question block");
    return puzzles;
}

std::vector<int> RightChoices(const Puzzle& puzzle) {
    if (puzzle.relation) {
        const TileRecords& sides = puzzle.top;
        // A statement has one right choice: 1 if it is true, 0 if it is false.
        return {Holds(QuestionText(sides.question), *puzzle.relation, AnswerText(sides.answer))};
    }
    std::vector<int> choices;
    for (int choice = 0; choice < std::ssize(puzzle.bottom); ++choice) {
        const TileRecords& bottom = puzzle.bottom[choice];
        // Either row may hold the questions, and `Matches` wants the question tile first.
        if (bottom.question.empty() ? Matches(puzzle.top, bottom) : Matches(bottom, puzzle.top)) {
            choices.push_back(choice);
        }
    }
    return choices;
}

std::vector<int> Choices(int style, ByteView questionBlock, int rightCount) {
    std::vector<int> choices;
    for (const Puzzle& puzzle : ReadPuzzles(style, questionBlock)) {
        const std::vector<int> right = RightChoices(puzzle);
        // A puzzle with no right answer or with several stops the test here, so each entry in
        // `choices` stands for one certain answer.
        if (right.size() != 1) {
            throw std::runtime_error("not exactly one right answer: " + Describe(puzzle));
        }
        choices.push_back(right.front());
    }
    const int count = static_cast<int>(choices.size());
    if (rightCount == kAllRight || rightCount >= count) {
        return choices;
    }
    if (IsSlotBoard(style)) {
        // Moving the choices round by one keeps each tile used once. With 4 slots and `rightCount`
        // 1, the choices 2 0 3 1 become 2 3 1 0. One slot cannot be wrong alone, so asking for 3
        // right out of 4 gives 2.
        const auto firstWrong = choices.begin() + std::min(rightCount, std::max(0, count - 2));
        std::rotate(firstWrong, firstWrong + 1, choices.end());
    } else {
        for (int& choice : std::span(choices).subspan(rightCount)) {
            // Choice 1 replaces a right 0, and 0 replaces anything else, so the new choice always
            // differs from the right one.
            choice = choice == 0 ? 1 : 0;
        }
    }
    return choices;
}

// The choices 2 and 0 become "ACBA" for click and match, where each question's own letter goes
// first, "CA" for multiple click and "20" for the other styles.
std::string AnswerString(int style, const std::vector<int>& choices) {
    std::string answers;
    for (std::size_t question = 0; question < choices.size(); ++question) {
        if (style == TID::QX_GAME_CLICK_AND_MATCH) {
            answers += static_cast<char>('A' + question);
        }
        answers += static_cast<char>((IsSlotBoard(style) ? 'A' : '0') + choices[question]);
    }
    return answers;
}

std::string QuestionText(ByteView record) {
    return RecordText(QuestionTypes(), record);
}

std::string AnswerText(ByteView record) {
    return RecordText(AnswerTypes(), record);
}

std::string Describe(const Puzzle& puzzle) {
    std::string text = Describe(puzzle.top, puzzle.relation.value_or(TID::OPERAND_EQUALS));
    for (const TileRecords& tile : puzzle.bottom) {
        text += "  [" + Describe(tile) + "]";
    }
    return text;
}

// Gives nothing for a division by zero, and throws for a text that cannot be read.
std::optional<Working> WorkOut(const std::string& text) {
    return Calculator(text).Run();
}

}  // namespace quorvex::test
