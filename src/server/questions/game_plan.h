#pragma once

#include "protocol/type_ids.h"
#include "server/arithmetic/dice.h"
#include "server/arithmetic/ladders.h"

namespace quorvex::server {

enum class Style {
    ClickAndMatch = TID::QX_GAME_CLICK_AND_MATCH,
    MultipleChoice = TID::QX_GAME_MULTIPLE_CHOICE,
    MultipleClick = TID::QX_GAME_MULTIPLE_CLICK,
    TrueOrFalse = TID::QX_GAME_TRUE_OR_FALSE,
};

enum class Orientation {
    QuestionsOnTop = TID::TOP_BOTTOM_QUESTIONS_TOP,
    AnswersOnTop = TID::TOP_BOTTOM_ANSWERS_TOP,
};

/// How a game is presented. True or False has neither an orientation nor fill-ins.
struct Form {
    Style style = Style::MultipleChoice;
    Orientation orientation = Orientation::QuestionsOnTop;
    bool fillIn = false;

    /// Click and Match and Multiple Click offer the answers to all questions at once.
    bool IsSlotBoard() const {
        return style == Style::ClickAndMatch || style == Style::MultipleClick;
    }
    auto operator<=>(const Form&) const = default;
};

/// What a game asks about, and how hard.
struct Syllabus {
    Topic topic = Topic::MixedWholeNumbers;
    /// A place on the topic's ladder: at 2.25 three questions in four come from rung 2, the rest
    /// from rung 3.
    double height = 0;
    /// The share of questions that are on mixed whole numbers instead of the topic.
    double wholeNumberShare = 0;

    auto operator<=>(const Syllabus&) const = default;
};

/// Everything about a game but its questions. Games made to one plan are equally hard.
struct GamePlan {
    Syllabus syllabus;
    Form form;
    int questionCount = 0;
    /// Options per question in Multiple Choice.
    int optionCount = 0;

    auto operator<=>(const GamePlan&) const = default;
};

/// The height for one of the `TID::DIFFICULTY_` values.
double HeightOf(int difficulty);

GamePlan PlanGame(const Syllabus& syllabus, const Form& form);

/// Picks a form that suits the height. Dice with equal seeds give equal plans.
GamePlan PlanGame(const Syllabus& syllabus, Dice& dice);

}  // namespace quorvex::server
