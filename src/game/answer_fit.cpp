#include "game/answer_fit.h"

#include <algorithm>
#include <vector>

#include "protocol/element_reader.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

/// The most slots that a row of the slot boards has, and options that a question has.
constexpr int kMostSlots = 21;
constexpr int kMostOptions = 7;

/// A run of characters, from `first` on.
struct Characters {
    char first;
    int count;

    bool Hold(char character) const { return character >= first && character - first < count; }
};

/// What each character of one question's step may be.
using Step = std::vector<Characters>;

/// The number of options of each question of a Multiple Choice block; nothing for a block that
/// cannot be read.
std::optional<std::vector<int>> OptionCounts(ByteView questions) {
    ElementReader block;
    if (block.Setup(questions)) {
        return std::nullopt;
    }
    std::vector<int> counts(static_cast<std::size_t>(block.U8()));
    for (int& count : counts) {
        block.U8();  // The fill-in kind.
        block.U8();  // Which side is on top.
        count = block.U8();
        // The element on top and the options; a question with its answer is two records.
        for (int element = 0; element <= count && !block.ErrorOccured(); ++element) {
            const bool equation = block.U8() == TID::QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER;
            block.Chunk();
            if (equation) {
                block.Chunk();
            }
        }
    }
    if (block.ErrorOccured()) {
        return std::nullopt;
    }
    return counts;
}

/// The steps that the board of the style gives for each question; nothing for a game that no
/// board plays.
std::optional<std::vector<Step>> StepsOf(int style, ByteView questions, int count) {
    const auto each = [count](const Step& step) {
        return std::vector<Step>(static_cast<std::size_t>(count), step);
    };
    const bool slotBoard =
        style == TID::QX_GAME_CLICK_AND_MATCH || style == TID::QX_GAME_MULTIPLE_CLICK;
    if (slotBoard && count > kMostSlots) {
        return std::nullopt;
    }
    switch (style) {
    case TID::QX_GAME_CLICK_AND_MATCH: {
        std::vector<Step> steps;
        for (int question = 0; question < count; ++question) {
            steps.push_back({{static_cast<char>('A' + question), 1}, {'A', count}});
        }
        return steps;
    }
    case TID::QX_GAME_MULTIPLE_CLICK:
        return each({{'A', count}});
    case TID::QX_GAME_TRUE_OR_FALSE:
        return each({{'0', 2}});
    case TID::QX_GAME_MULTIPLE_CHOICE: {
        const std::optional<std::vector<int>> options = OptionCounts(questions);
        if (!options) {
            return std::nullopt;
        }
        std::vector<Step> steps;
        for (const int optionCount : *options) {
            steps.push_back({{'0', std::clamp(optionCount, 0, kMostOptions)}});
        }
        return steps;
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> AnswersMisfit(int style, ByteView questions, ByteView answers) {
    ElementReader questionBlock;
    const int questionCount = questionBlock.Setup(questions) ? 0 : questionBlock.U8();
    const std::optional<std::vector<Step>> steps = StepsOf(style, questions, questionCount);
    if (questionBlock.ErrorOccured() || !steps) {
        return "a game of style " + std::to_string(style) + " that no board plays";
    }

    ElementReader answerBlock;
    const int answerCount = answerBlock.Setup(answers) ? 0 : answerBlock.U8();
    const std::string text = answerBlock.MyString();
    if (answerBlock.Finished()) {
        return "not a count and a string";
    }
    if (answerCount != questionCount) {
        return "answers for " + std::to_string(answerCount) + " of " +
               std::to_string(questionCount) + " questions";
    }
    std::size_t length = 0;
    for (const Step& step : *steps) {
        length += step.size();
    }
    if (text.size() != length) {
        return std::to_string(text.size()) + " characters where the steps take " +
               std::to_string(length);
    }
    std::size_t position = 0;
    for (const Step& step : *steps) {
        for (const Characters& characters : step) {
            if (!characters.Hold(text[position])) {
                return "character " + std::to_string(static_cast<unsigned char>(text[position])) +
                       " at " + std::to_string(position);
            }
            ++position;
        }
    }
    return std::nullopt;
}

}  // namespace quorvex
