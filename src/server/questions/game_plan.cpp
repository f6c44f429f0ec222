#include "server/questions/game_plan.h"

#include <algorithm>
#include <array>

namespace quorvex::server {
namespace {

using enum Style;
using enum Orientation;

constexpr int kUsualQuestionCount = 10;
constexpr int kFewestSlots = 6;

struct FormChoice {
    Form form;
    /// How often the form is picked, relative to the others.
    int weight;
    /// It would puzzle anyone below this height.
    double lowestHeight;
    /// It takes longer per question, which is made up for by going this far down the ladder.
    double easing;
};

// clang-format off
constexpr std::array<FormChoice, 13> kForms = {{
    // style          orientation     fill-in  weight  lowest  easing
    {{TrueOrFalse,    QuestionsOnTop, false},  6,      0,      0},
    {{MultipleChoice, QuestionsOnTop, false},  5,      0,      0},
    {{MultipleChoice, QuestionsOnTop, true},   2,      0,      0.5},
    {{MultipleChoice, AnswersOnTop,   false},  1,      2,      1},
    {{MultipleChoice, AnswersOnTop,   true},   1,      4,      1.5},
    {{ClickAndMatch,  QuestionsOnTop, false},  4,      0,      0},
    {{ClickAndMatch,  QuestionsOnTop, true},   1,      0.5,    0.5},
    {{ClickAndMatch,  AnswersOnTop,   false},  1,      0,      0},
    {{ClickAndMatch,  AnswersOnTop,   true},   1,      2,      0.5},
    {{MultipleClick,  QuestionsOnTop, false},  4,      0,      0},
    {{MultipleClick,  QuestionsOnTop, true},   1,      0.5,    0.5},
    {{MultipleClick,  AnswersOnTop,   false},  1,      2,      1},
    {{MultipleClick,  AnswersOnTop,   true},   1,      4,      1.5},
}};
// clang-format on

int QuestionCount(const Syllabus& syllabus, const Form& form) {
    if (!form.IsSlotBoard()) {
        return kUsualQuestionCount;
    }
    const bool searchesQuestions = form.style == MultipleClick && form.orientation == AnswersOnTop;
    if (syllabus.height < 2 || form.fillIn || searchesQuestions) {
        return kFewestSlots;
    }
    // The longest sums take so much room that eight of them would be drawn too small.
    const bool sums = syllabus.topic == Topic::Addition || syllabus.topic == Topic::Subtraction;
    if (sums && syllabus.height > 6) {
        return kFewestSlots;
    }
    // Times tables are recalled rather than worked out, and their tiles are narrow.
    if (syllabus.topic == Topic::TimesTables && syllabus.height >= 4) {
        return syllabus.height >= 6 ? 12 : 10;
    }
    return 8;
}

int OptionCount(const Syllabus& syllabus, const Form& form) {
    if (form.orientation == AnswersOnTop || syllabus.height < 2) {
        return 3;
    }
    return syllabus.height < 6 ? 4 : 5;
}

}  // namespace

double HeightOf(int difficulty) {
    return 2 * std::clamp(difficulty, TID::DIFFICULTY_EASY, TID::DIFFICULTY_INTENSE) + 0.5;
}

GamePlan PlanGame(const Syllabus& syllabus, const Form& form) {
    return {syllabus, form, QuestionCount(syllabus, form), OptionCount(syllabus, form)};
}

GamePlan PlanGame(const Syllabus& syllabus, Dice& dice) {
    std::vector<FormChoice> lots;
    for (const FormChoice& choice : kForms) {
        if (syllabus.height >= choice.lowestHeight) {
            lots.insert(lots.end(), choice.weight, choice);
        }
    }
    const FormChoice& choice = dice.Pick(lots);
    Syllabus eased = syllabus;
    eased.height = std::max(0.0, syllabus.height - choice.easing);
    return PlanGame(eased, choice.form);
}

}  // namespace quorvex::server
