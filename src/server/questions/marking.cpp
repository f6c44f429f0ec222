#include "server/questions/marking.h"

#include <algorithm>
#include <set>

namespace quorvex::server {
namespace {

constexpr std::int64_t kTopScore = 999 * kScoreUnitsPerPoint;
constexpr int kMillisecondsToNoSpeed = 100'000;

int ChoiceCount(const Game& game) {
    if (game.form.style == Style::TrueOrFalse) {
        return 2;
    }
    const Board& board = game.boards.at(0);
    return static_cast<int>(std::max(board.questions.size(), board.answers.size()));
}

}  // namespace

int Score(int correctCount, int questionCount, int milliseconds) {
    if (correctCount <= 0) {
        return 0;
    }
    const int spare = kMillisecondsToNoSpeed - std::clamp(milliseconds, 0, kMillisecondsToNoSpeed);
    return static_cast<int>(kTopScore * (correctCount * kMillisecondsToNoSpeed + spare) /
                            ((questionCount + 1) * kMillisecondsToNoSpeed));
}

AnswerKey::AnswerKey(const Game& game)
    : form_(game.form), solution_(game.solution), choiceCount_(ChoiceCount(game)) {}

std::string AnswerKey::AnswerString() const {
    std::string answers;
    for (int question = 0; question < QuestionCount(); ++question) {
        answers += Step(question, solution_[question]);
    }
    return answers;
}

std::optional<std::vector<bool>> AnswerKey::Mark(std::string_view answers) const {
    const std::size_t stepLength = Step(0, 0).size();
    if (answers.size() != stepLength * solution_.size()) {
        return std::nullopt;
    }
    std::vector<bool> marks;
    std::set<int> used;
    for (int question = 0; question < QuestionCount(); ++question) {
        const std::optional<int> choice =
            ChoiceOf(question, answers.substr(question * stepLength, stepLength));
        // A tile of a slot board disappears once it is chosen.
        if (!choice || (form_.IsSlotBoard() && !used.insert(*choice).second)) {
            return std::nullopt;
        }
        marks.push_back(*choice == solution_[question]);
    }
    return marks;
}

std::string AnswerKey::Step(int question, int choice) const {
    const auto chosen = static_cast<char>((form_.IsSlotBoard() ? 'A' : '0') + choice);
    if (form_.style == Style::ClickAndMatch) {
        return {static_cast<char>('A' + question), chosen};
    }
    return {chosen};
}

std::optional<int> AnswerKey::ChoiceOf(int question, std::string_view step) const {
    for (int choice = 0; choice < choiceCount_; ++choice) {
        if (Step(question, choice) == step) {
            return choice;
        }
    }
    return std::nullopt;
}

}  // namespace quorvex::server
