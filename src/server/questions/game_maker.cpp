/*
 * Draws problems from the recipes of a plan and lays them out as boards, with the solution noted
 * alongside. `MakeGame` gives each attempt a fresh `GameMaker`, whose `Make` picks the layout from
 * the plan's form. Problems come through `Draw`, which counts them and throws `DeadEnd` past the
 * limit, so that the loops above it may simply try again. A problem joins `asked_` once it is
 * used, and `IsNew` checks later ones against that list.
 */
#include "server/questions/game_maker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "server/arithmetic/fill_in.h"
#include "server/arithmetic/near_misses.h"

namespace quorvex::server {
namespace {

constexpr int kMostStarts = 20;
constexpr int kMostDrawsPerStart = 3000;
/// Wrong questions are the closest in value of this many that look like the right one.
constexpr int kLookAlikeDraws = 16;
constexpr double kShareOfComparisons = 0.25;
constexpr double kLowestHeightForComparisons = 2;
/// Two equations of this many digits and operators still stand side by side at a legible size.
constexpr std::size_t kLongestSlotEquation = 18;

/// The questions chosen so far leave none that could join them, as when they hold all the digits
/// that the others have to offer.
struct DeadEnd {};

/// A question tile with the answer tile that belongs to it.
struct Pair {
    Problem question;
    Numeral answer;
};

Numeral Digit(int digit) {
    return {.whole = std::to_string(digit)};
}

bool HasValue(const std::vector<Problem>& problems, Rational value) {
    return std::ranges::find(problems, value, &Problem::value) != problems.end();
}

/// How many digits stand side by side in it.
std::size_t Length(const Numeral& number) {
    return number.whole.size() + number.decimals.size() +
           std::max(number.numerator.size(), number.denominator.size());
}

// For 12 + 34 = 46 this is 1 operator, 2 digits of answer and 4 of terms, 7 in all; the equals
// sign is left out.
std::size_t EquationLength(const Problem& problem) {
    std::size_t length = problem.question.operators.size() + Length(problem.answer);
    for (const Numeral& term : problem.question.terms) {
        length += Length(term);
    }
    return length;
}

/// Assembles one game.
class GameMaker {
public:
    GameMaker(const GamePlan& plan, Dice& dice) : plan_(plan), dice_(dice), game_{plan.form} {}

    Game Make() && {
        if (plan_.form.IsSlotBoard()) {
            AddSlotBoard();
        } else if (plan_.form.style == Style::TrueOrFalse) {
            AddStatements();
        } else {
            // Either call may give up without adding a board, so progress is read from the
            // solution, which grows only with a finished one.
            while (std::ssize(game_.solution) < plan_.questionCount) {
                QuestionsOnTop() ? AddChoiceOfAnswers() : AddChoiceOfQuestions();
            }
        }
        return std::move(game_);
    }

private:
    bool QuestionsOnTop() const { return plan_.form.orientation == Orientation::QuestionsOnTop; }

    const Recipe& PickRecipe() {
        const Syllabus& syllabus = plan_.syllabus;
        const double lowerRung = std::floor(syllabus.height);
        // A height of 2.3 gives rung 2 in seven draws of ten and rung 3 in the other three.
        const int rung = static_cast<int>(lowerRung) + dice_.Chance(syllabus.height - lowerRung);
        const bool offTopic = dice_.Chance(syllabus.wholeNumberShare);
        return dice_.Pick(RecipesOf(offTopic ? Topic::MixedWholeNumbers : syllabus.topic, rung));
    }

    /// Every loop of the maker draws through here, which is what bounds them all.
    std::optional<Problem> Draw(const Recipe& recipe) {
        if (++draws_ > kMostDrawsPerStart) {
            throw DeadEnd();
        }
        std::optional<Problem> problem = recipe.Draw(dice_);
        // A plain number leaves nothing to work out, as the tile would show its own answer. Only a
        // True or False statement can use it, in a comparison.
        if (problem && problem->question.IsPlainNumber() &&
            plan_.form.style != Style::TrueOrFalse) {
            return std::nullopt;
        }
        return problem;
    }

    bool IsNew(const Problem& problem) const {
        return std::ranges::none_of(asked_,
                                    [&](const Problem& old) { return old.Repeats(problem); });
    }

    Problem DrawNew() {
        while (true) {
            if (std::optional<Problem> problem = Draw(PickRecipe()); problem && IsNew(*problem)) {
                return std::move(*problem);
            }
        }
    }

    /// The two tiles of `problem`. With fill-ins its digit is a new one, which joins `taken`.
    std::optional<Pair> MakePair(const Problem& problem, DigitSet& taken) {
        if (!plan_.form.fillIn) {
            return Pair{problem, problem.answer};
        }
        // Without a blank that fits, `taken` stays as it was and the caller can go on with another
        // problem.
        std::optional<FillIn> fillIn = LeaveBlank(problem, taken, dice_);
        if (!fillIn) {
            return std::nullopt;
        }
        taken.set(fillIn->digit);
        return Pair{std::move(fillIn->equation), Digit(fillIn->digit)};
    }

    /// Shuffles `options`, whose first is the right one, and notes where that one ends up.
    template <typename Tile>
    std::vector<Tile> Deal(std::vector<Tile> options) {
        Tile right = std::move(options.front());
        options.erase(options.begin());
        dice_.Shuffle(options);
        // With three wrong tiles left the place runs from 0 to 3, so that the right one may also
        // come last.
        const int place = dice_.Between(0, static_cast<int>(options.size()));
        options.insert(options.begin() + place, std::move(right));
        game_.solution.push_back(place);
        return options;
    }

    void AddSlotBoard() {
        std::vector<Pair> pairs;
        DigitSet taken;
        while (std::ssize(pairs) < plan_.questionCount) {
            const Problem problem = DrawNew();
            const bool tooLong =
                plan_.form.fillIn && EquationLength(problem) > kLongestSlotEquation;
            // Two questions of one value would have the same answer tile, and the player could not
            // tell which belongs to which.
            if (tooLong || HasValue(asked_, problem.value)) {
                continue;
            }
            if (std::optional<Pair> pair = MakePair(problem, taken)) {
                pairs.push_back(std::move(*pair));
                asked_.push_back(problem);
            }
        }

        // `solution[top]` is the bottom place of the partner. With {2, 0, 1}, pair 0 has its top
        // tile at 0 and its bottom tile at 2, whichever of the two is the question.
        game_.solution.resize(pairs.size());
        std::iota(game_.solution.begin(), game_.solution.end(), 0);
        dice_.Shuffle(game_.solution);
        Board board{std::vector<Problem>(pairs.size()), std::vector<Numeral>(pairs.size())};
        for (std::size_t top = 0; top < pairs.size(); ++top) {
            const std::size_t bottom = game_.solution[top];
            board.questions.at(QuestionsOnTop() ? top : bottom) = pairs[top].question;
            board.answers.at(QuestionsOnTop() ? bottom : top) = pairs[top].answer;
        }
        game_.boards.push_back(std::move(board));
    }

    void AddChoiceOfAnswers() {
        const Problem problem = DrawNew();
        const int wrongCount = plan_.optionCount - 1;
        Board board;
        if (!plan_.form.fillIn) {
            board = {{problem}, NearMisses(problem, wrongCount, dice_)};
            // `Deal` expects the right answer in front, as the fill-in branch below also has it.
            board.answers.insert(board.answers.begin(), problem.answer);
        } else if (const std::optional<FillIn> fillIn = LeaveBlank(problem, {}, dice_)) {
            board = {{fillIn->equation}, {Digit(fillIn->digit)}};
            for (const int digit : WrongDigits(*fillIn, wrongCount, dice_)) {
                board.answers.push_back(Digit(digit));
            }
        } else {
            return;
        }
        board.answers = Deal(std::move(board.answers));
        asked_.push_back(problem);
        game_.boards.push_back(std::move(board));
    }

    /// Problems of one recipe with different values, those closest to the first coming first.
    std::vector<Problem> DrawLookAlikes() {
        const Recipe& recipe = PickRecipe();
        std::vector<Problem> problems;
        for (int draw = 0; draw < kLookAlikeDraws; ++draw) {
            std::optional<Problem> problem = Draw(recipe);
            if (problem && !HasValue(problems, problem->value)) {
                problems.push_back(std::move(*problem));
            }
        }
        if (!problems.empty()) {
            // Equal distances are settled by value: after a first value of 12, 11 comes before 13.
            // The first is at distance 0 and so stays in front. Its value is copied, because
            // sorting moves the problems about.
            std::ranges::sort(problems, {}, [first = problems.front().value](const Problem& other) {
                return std::pair(Distance(other.value, first), other.value);
            });
        }
        return problems;
    }

    void AddChoiceOfQuestions() {
        std::vector<Problem> problems = DrawLookAlikes();
        // Too many draws failed or shared a value; `Make` calls again, with a newly picked recipe.
        if (std::ssize(problems) < plan_.optionCount) {
            return;
        }
        problems.resize(plan_.optionCount);
        // Any of them may become the right one, not just the one in the middle.
        dice_.Shuffle(problems);
        // The front one is the right one from here on. Only it has to be new; the wrong ones may
        // have been asked before.
        if (!IsNew(problems.front())) {
            return;
        }
        Board board;
        DigitSet taken;
        for (const Problem& problem : problems) {
            // The shared `taken` gives each fill-in a different digit, so that the one digit on
            // show does not also belong to a wrong question.
            std::optional<Pair> pair = MakePair(problem, taken);
            if (!pair) {
                return;
            }
            board.questions.push_back(std::move(pair->question));
            board.answers.push_back(std::move(pair->answer));
        }
        // Only the answer of the right question, still the first, is shown.
        board.answers.resize(1);
        board.questions = Deal(std::move(board.questions));
        asked_.push_back(problems.front());
        game_.boards.push_back(std::move(board));
    }

    void AddStatements() {
        // Not exactly half, or the last answers could be told by counting.
        game_.solution.assign(plan_.questionCount / 2 + dice_.Between(-1, 1), 1);
        game_.solution.resize(plan_.questionCount, 0);
        dice_.Shuffle(game_.solution);
        for (const int verdict : game_.solution) {
            asked_.push_back(DrawNew());
            game_.boards.push_back(MakeStatement(asked_.back(), verdict == 1));
        }
    }

    Board MakeStatement(const Problem& problem, bool isTrue) {
        const Numeral miss = NearMisses(problem, 1, dice_).at(0);
        // A plain number is always compared, as claiming that it equals itself would ask nothing.
        const bool compares = problem.question.IsPlainNumber() ||
                              (plan_.syllabus.height >= kLowestHeightForComparisons &&
                               dice_.Chance(kShareOfComparisons));
        if (!compares) {
            return {{problem}, {isTrue ? problem.answer : miss}, Relation::Equals};
        }
        // With a value of 12 and a miss of 15, a true statement says less than and a false one
        // greater than. This counts on the miss differing from the value, since with equal ones
        // neither relation would hold.
        const bool isLess = problem.value < miss.Value().value();
        return {{problem}, {miss}, isLess == isTrue ? Relation::LessThan : Relation::GreaterThan};
    }

    const GamePlan& plan_;
    Dice& dice_;
    Game game_;
    std::vector<Problem> asked_;
    // Counts failed and rejected draws too, over the whole attempt.
    int draws_ = 0;
};

}  // namespace

Game MakeGame(const GamePlan& plan, Dice& dice) {
    for (int start = 0; start < kMostStarts; ++start) {
        try {
            // A dead end throws away all that this attempt chose. The next starts with an empty
            // `asked_` and a new count, but the dice have moved on, so it draws differently. In
            // all there are at most 20 * 3000 = 60000 counted draws.
            return GameMaker(plan, dice).Make();
        } catch (const DeadEnd&) {
            continue;
        }
    }
    throw std::runtime_error("too few different questions for this game");
}

}  // namespace quorvex::server
