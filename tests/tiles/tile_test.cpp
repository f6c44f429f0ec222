/*
 * Loads questions, answers and reviews into one tile and checks its text, geometry, colours, log
 * entries and faults. A chunk of bytes is wrapped in a Question or an Answer and handed to the
 * tile, which shows it in a layout for its type. The outcome counts as final after
 * window.Settle(), when the tile calls the function given to Setup. SettledText performs that step
 * and expects exactly one such call since the last check, so a test that loads several times in
 * between has to count for itself. The last tests follow how layouts are kept, reused and dropped.
 */
#include "tiles/tile.h"

#include <set>
#include <utility>

#include "protocol/type_ids.h"
#include "tiles/element_layout.h"
#include "tiles/element_views.h"
#include "tiles/tile_fixture.h"

namespace quorvex {
namespace {

using namespace TID;
using test::Chunk;
using test::ShownParts;
using test::TileText;
using testing::ElementsAre;
using testing::IsEmpty;

using Question = sQX_GQ_Element_Question;
using Answer = sQX_GQ_Element_Answer;
using Lines = std::vector<std::string>;

constexpr int kTimes = OPERAND_MULTIPLICATION;
constexpr int kPlus = OPERAND_ADDITION;
constexpr int kMinus = OPERAND_SUBTRACTION;
constexpr int kOver = OPERAND_DIVISION;

struct Sample {
    Bytes chunk;
    std::string text;
};

// In the decimal types a number has four cells before the point and four after it: "__12 5___"
// reads 12.5, and with no digit after the point the point goes too. In the fraction types the
// groups are whole number, numerator and denominator, and an empty group is left out: "___2 ___1
// ___3" reads 2 1/3 and "__17 ____ ____" reads 17. The operators follow all the cells, in the
// order in which they are read.
const std::vector<Sample> kQuestions{
    {Chunk(0, "__12 5___  ___3 ____", {kPlus}), "12.5 + 3"},
    {Chunk(0, "___4 ____  ____ ?___", {kTimes}), "4 x .?"},
    {Chunk(1, "___0 25__  __10 1___  ___7 0625", {kPlus, kMinus}), "0.25 + 10.1 - 7.0625"},
    {Chunk(2, "___1 1___  ___2 4___  ___3 ?___  ___4 7___", {kTimes, kPlus, kOver}),
     "1.1 x 2.4 + 3.? ÷ 4.7"},
    {Chunk(3, "___2 ___1 ___3"), "2 1/3"},
    {Chunk(3, "__17 ____ ____"), "17"},
    {Chunk(4, "____ ___? _100  __12 __11 __24", {kPlus}), "?/100 + 12 11/24"},
    {Chunk(5, "____ ___1 ___2  ___4 ____ ____  ___1 ___5 ___8", {OPERAND_OF, kMinus}),
     "1/2 of 4 - 1 5/8"},
    {Chunk(6, "____ ___1 ___2  ____ ___2 ___3  ____ ___3 ___4  ____ ___4 ___7",
           {kTimes, kOver, kPlus}),
     "1/2 x 2/3 ÷ 3/4 + 4/7"},
    {Chunk(7, "___7 8___", {kTimes}), "7 x 8"},
    {Chunk(8, "__12 _3?4 5678", {kPlus, kMinus}), "12 + 3?4 - 5678"},
    {Chunk(9, "___1 ___2 ___3 ___4", {kPlus, kTimes, kOver}), "1 + 2 x 3 ÷ 4"},
    {Chunk(10, "___9 ___8 ___7 ___6 __50", {kMinus, kPlus, kTimes, kPlus}), "9 - 8 + 7 x 6 + 50"},
    {Chunk(11, "12345678 ___90111", {kMinus}), "12345678 - 90111"},
    {Chunk(12, "___10000 _____200 ______30", {kPlus, kPlus}), "10000 + 200 + 30"},
    {Chunk(13, "___44444 _______3 ______22 _______1", {kOver, kTimes, kMinus}),
     "44444 ÷ 3 x 22 - 1"},
    {Chunk(14, "_250"), "250%"},
    {Chunk(15, "__25 __80"), "25% of 80"},
    {Chunk(16, "___? ___12000"), "?% of 12000"},
    {Chunk(17, "___12500"), "12500%"},
    {Chunk(19, "1234 56789"), "1234"},
};

// Answers number their types separately: 2 is a single digit here, while question type 2 holds
// four decimals.
const std::vector<Sample> kAnswers{
    {Chunk(0, "___3 14__"), "3.14"},
    {Chunk(1, "___1 ___3 __1?"), "1 3/1?"},
    {Chunk(2, "7"), "7"},
    {Chunk(3, "__56"), "56"},
    {Chunk(4, "87654321"), "87654321"},
    {Chunk(0, "__42 ____"), "42"},
};

class Tile : public test::TileFixture {
protected:
    Tile() {
        cNI::Load(test::DigitGlyphBlock());
        // The width is noted inside the callback, so that SettledText can tell whether the layout
        // was finished before the call.
        tile.Setup([this] {
            ++settles;
            widthAtSettle = tile.Width();
        });
    }

    /// Also checks that the load before it has settled, once, at its final width.
    std::string SettledText() {
        // Fails if a load calls back at once instead of in the settle, or if an earlier settle was
        // not accounted for.
        EXPECT_EQ(settles, 0);
        window.Settle();
        EXPECT_EQ(std::exchange(settles, 0), 1);
        EXPECT_EQ(widthAtSettle, tile.Width());
        return TileText(tile);
    }

    std::string ShowQuestion(const Bytes& chunk) {
        const Question question(chunk);
        // The question is a local object, so the tile has to settle before this method returns.
        tile.LoadQuestion(&question);
        return SettledText();
    }

    std::string ShowAnswer(const Bytes& chunk) {
        const Answer answer(chunk);
        tile.LoadAnswer(&answer);
        return SettledText();
    }

    // Owned by the window, which belongs to the base class and therefore exists before this member
    // is initialised.
    QX_GQ_Element& tile = Shown<QX_GQ_Element>();
    int settles = 0;
    double widthAtSettle = 0;

    const Question product{Chunk(QX_QUESTION_I4I4, "___7 ___8", {kTimes})};
    const Answer result{Chunk(QX_ANSWER_I4, "__5?")};
};

TEST_F(Tile, DrawsEveryTypeWithinItsBorderAndWithoutOverlaps) {
    const auto expectTidy = [this] {
        EXPECT_EQ(tile.Height(), 660);
        const ui::Rect inside = tile.StageArea();
        std::vector<ui::Rect> taken;
        for (const ui::Component* part : ShownParts<ui::Component>(tile)) {
            if (dynamic_cast<const NI*>(part) || dynamic_cast<const Operand*>(part->Parent())) {
                // A hundredth is taken off each side, so that neighbours that merely touch, or a
                // rounding error, do not count as an overlap.
                const ui::Rect area = part->StageArea().Grown(-0.01, -0.01);
                EXPECT_TRUE(inside.Contains({area.x, area.y}) &&
                            inside.Contains({area.Right(), area.Bottom()}));
                EXPECT_TRUE(std::ranges::none_of(
                    taken, [&area](const ui::Rect& other) { return other.Intersects(area); }));
                taken.push_back(area);
            }
        }
    };
    int shown = 0;
    for (const auto& [chunk, text] : kQuestions) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ShowQuestion(chunk), text);
        expectTidy();
        window.Snapshot("tile-question-" + std::to_string(++shown));
    }
    for (const auto& [chunk, text] : kAnswers) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ShowAnswer(chunk), text);
        expectTidy();
        // The number runs on from the questions: after 21 of them the first answer is
        // tile-answer-22.
        window.Snapshot("tile-answer-" + std::to_string(++shown));
    }
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_THAT(application.TakeFaults(), IsEmpty());
}

TEST_F(Tile, EachKindOfNumberHasItsOwnSpacing) {
    struct Case {
        Bytes chunk;
        /// From the start of the first digit to that of the last, leaving the operators out.
        double span;
    };
    // Neighbouring digits of one number start 184 apart, so "_123" spans 2 * 184 = 368. Where an
    // operator stands between two numbers, its width is subtracted below and the rest of the
    // distance is compared: 184 - 16 + 8 = 176 for the second case.
    const std::vector<Case> cases{
        {Chunk(QX_QUESTION_R4, "_123"), 2 * 184},
        {Chunk(QX_QUESTION_I4I4, "___1 ___2", {kPlus}), 184 - 16 + 8},
        {Chunk(QX_QUESTION_I4I4I4, "___1 ___2 ___3", {kPlus, kPlus}), 2 * (184 + 18 - 16 + 8)},
        {Chunk(QX_QUESTION_P4I4, "___1 ___2"), 184 + 8},
        {Chunk(QX_QUESTION_F444F444, "___1 ____ ____  ___2 ____ ____", {kPlus}), 184 + 8},
        {Chunk(QX_QUESTION_D44D44, "___1 ____  ___2 ____", {kPlus}), 184 + 12 + 28 + 8 + 16},
    };
    for (const auto& [chunk, span] : cases) {
        SCOPED_TRACE(ShowQuestion(chunk));
        const auto digits = ShownParts<NI>(tile);
        // Stage positions include the scale of the tile, and dividing by it gives the tile's own
        // units, in which the spans and the operator widths are stated.
        double measured =
            (digits.back()->StageArea().x - digits.front()->StageArea().x) / tile.StageScale();
        for (const Operand* sign : ShownParts<Operand>(tile)) {
            measured -= sign->Width();
        }
        EXPECT_NEAR(measured, span, 0.01);
    }
}

TEST_F(Tile, ANumberStandsInTheMiddleOfItsTile) {
    const auto offCentre = [this] {
        const auto glyphs = ShownParts<ui::PictureView>(tile);
        return (glyphs.front()->StageArea().x + glyphs.back()->StageArea().Right()) / 2 -
               tile.StageArea().Centre().x;
    };
    ShowQuestion(product.GetQuestion());
    EXPECT_NEAR(offCentre(), 0, 0.01);
    // One digit and four must both be centred, so the unused leading cells of "___7" may not take
    // up room.
    for (const char* cells : {"___7", "1234"}) {
        ShowAnswer(Chunk(QX_ANSWER_I4, cells));
        EXPECT_NEAR(offCentre(), 0, 0.01) << cells;
    }
}

TEST_F(Tile, EachLoadShowsItsOwnPartsAndNothingOfTheLastOne) {
    tile.LoadAll(&product, &result);
    EXPECT_EQ(SettledText(), "7 x 8 = 5?");
    tile.LoadQuestion(&product);
    EXPECT_EQ(SettledText(), "7 x 8");
    tile.LoadQuestion(&product, true);
    EXPECT_EQ(SettledText(), "7 x 8 =");
    tile.SetTrueOrFalse(1);
    EXPECT_EQ(SettledText(), "True");
    tile.LoadAnswer(&result);
    EXPECT_EQ(SettledText(), "5?");
    // The low byte of 257 is 1, so this would read "True" if the value were cut down to a byte.
    tile.SetTrueOrFalse(257);
    EXPECT_EQ(SettledText(), "False");
    tile.LoadAll();
    EXPECT_EQ(SettledText(), "");
}

TEST_F(Tile, TheReviewFillsTheFirstBlankOfEachSideAndAlwaysShowsEquals) {
    const Answer six(test::DigitChunk(6));
    const Question blanks(Chunk(QX_QUESTION_I4I4, "___? ___?", {kPlus}));
    // The last argument supplies the digit. The 6 goes into the first blank of "? + ?" and into
    // that of "5?", which gives 6 + ? on the left and 56 on the right; the second blank of the
    // question stays.
    tile.LoadAll_GQ_Correct_Standard(&blanks, &result, &six);
    EXPECT_EQ(SettledText(), "6 + ? = 56");
    tile.LoadAll_GQ_Correct_Standard(&blanks, nullptr, nullptr);
    EXPECT_EQ(SettledText(), "? + ? =");
}

TEST_F(Tile, WhatCannotBeDrawnShowsErrorUntilTheNextLoad) {
    struct Case {
        Bytes question;
        Bytes answer;
        Lines logged{};
        Lines faults{};
    };
    const Bytes& sound = product.GetQuestion();
    const Bytes shortAnswer = Chunk(QX_ANSWER_I4, "1");
    // The short answer has one cell where its type takes four. It is logged in the second case,
    // whose question is sound; in the other cases that use it no entry names the answer, because a
    // question that fails ends the load before the answer is read. The first case shows the error
    // with neither a log entry nor a fault.
    const std::vector<Case> cases{
        {{7, 19, 1, 2, 3, 4}, shortAnswer},
        {sound, shortAnswer, {"[Error: cQX_Answer_I4,Load,12, ReadByte]"}},
        {test::ElementChunk(19, {1, -7, 3, 4}),
         shortAnswer,
         {"[Error: cNI_48x70,Get_DigitData,12, ReadByte]"}},
        {Chunk(7, "___7 ___8", {11}), shortAnswer, {}, {"[Operand,Load,10]  Unhandled (11)"}},
        {Chunk(18, "1234"),
         shortAnswer,
         {"[Error: QX_Question,Load,10, Caught]"},
         {"[QX_Question,GetAndShow,10]  Unhandled (18)"}},
        {sound,
         Chunk(100, "1"),
         {"[Error: QX_Answer,Load,12, Caught]"},
         {"[QX_Answer,GetAndShow,10]  Unhandled (100)"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases.data());
        const Question question(each.question);
        const Answer answer(each.answer);
        tile.LoadAll(&question, &answer);
        EXPECT_EQ(SettledText(), "Error!");
        EXPECT_EQ(log.Take(), each.logged);
        EXPECT_EQ(application.TakeFaults(), each.faults);
        // Also shows that a failed load leaves nothing behind that would spoil the next one.
        EXPECT_EQ(ShowQuestion(sound), "7 x 8");
    }

    const Answer withoutChunk;
    // The product has no blank to fill, yet a filling answer without a chunk still fails the load,
    // and the entry names the question.
    tile.LoadAll_GQ_Correct_Standard(&product, &result, &withoutChunk);
    EXPECT_EQ(SettledText(), "Error!");
    EXPECT_THAT(log.Take(), ElementsAre("[Error: QX_Question,Load,10, Caught]"));
}

TEST_F(Tile, ASettleBringsTheRowColourAndEndsASelection) {
    tile.LoadAnswer(&result);
    SettledText();
    EXPECT_EQ(tile.TileColour(), ui::Colour(0x8EA8D8));
    tile.SetSelected();
    tile.LoadAnswer(&result);
    // With a load still waiting to settle, the new row type does not show yet: the tile keeps
    // 0xF6EE75 until the settle brings 0xD0B2D5.
    tile.SetBackgroundType_BottomElement();
    EXPECT_EQ(tile.TileColour(), ui::Colour(0xF6EE75));
    SettledText();
    EXPECT_EQ(tile.TileColour(), ui::Colour(0xD0B2D5));

    // An empty std::function throws when called, so the tile has to settle, and still take its
    // colour, without calling it.
    tile.Setup({});
    tile.SetTrueOrFalse(1);
    tile.SetBackgroundType_TopElement();
    window.Settle();
    EXPECT_EQ(tile.TileColour(), ui::Colour(0x8EA8D8));
    EXPECT_THAT(application.TakeFaults(), IsEmpty());
}

TEST_F(Tile, EveryLoadSettlesOnceEvenOutOfSightUnlessItIsCancelled) {
    tile.SetVisible(false);
    tile.LoadQuestion(&product);
    // Drops the settle that is waiting, not those of later loads. The two loads below are not
    // merged either: one pass of the window calls back twice.
    tile.CancelSettles();
    tile.LoadQuestion(&product);
    tile.LoadAnswer(&result);
    window.Settle();
    EXPECT_EQ(settles, 2);
}

TEST_F(Tile, AFractionLineFollowsTheWiderOfItsNumbers) {
    // The wider number is the denominator in the first case and the numerator in the second; in
    // the third they are equally wide and a whole number stands beside them.
    for (const char* cells : {"____ ___1 _125", "____ __11 ___2", "___3 ___1 ___2"}) {
        ShowQuestion(Chunk(QX_QUESTION_F444, cells));
        const FractionColumn& column = *ShownParts<FractionColumn>(tile).at(0);
        const auto runs = ShownParts<DigitRun>(column);
        const QX_FractionLine& line = *ShownParts<QX_FractionLine>(column).at(0);
        EXPECT_EQ(line.Width(),
                  static_cast<int>(1.1 * std::max(runs[0]->Width(), runs[1]->Width())));
        for (const DigitRun* run : runs) {
            EXPECT_NEAR(run->StageArea().Centre().x, line.StageArea().Centre().x, 0.01);
        }
        EXPECT_NEAR(line.StageArea().Centre().y, tile.StageArea().Centre().y, 0.01);
    }
}

/// Every layout in the component, on view or not.
std::size_t LayoutCount(const ui::Component& component) {
    // Unlike ShownParts, this walk also enters hidden children, where the layouts kept for later
    // are found.
    std::size_t count = dynamic_cast<const ElementLayout*>(&component) != nullptr ? 1 : 0;
    for (const ui::Component* child : component.Children()) {
        count += LayoutCount(*child);
    }
    return count;
}

TEST_F(Tile, KeepsTheLayoutsOfTheLastTypesThatItShowedAndNoMore) {
    std::vector<const ElementLayout*> built;
    for (const Sample& sample : kQuestions) {
        EXPECT_EQ(ShowQuestion(sample.chunk), sample.text);
        // The pointers are recorded for comparison and not followed, since a layout may be gone by
        // the time its entry is looked at.
        built.push_back(ShownParts<ElementLayout>(tile).at(0));
    }
    EXPECT_EQ(LayoutCount(tile), ElementView::kKeptLayouts);

    // The type before the last is still kept, and draws what it is given again.
    const std::size_t earlier = kQuestions.size() - 2;
    EXPECT_EQ(ShowQuestion(kQuestions.at(earlier).chunk), kQuestions.at(earlier).text);
    // The same address means that the layout was reused and not built anew.
    EXPECT_EQ(ShownParts<ElementLayout>(tile).at(0), built.at(earlier));
    // The first type was given up, and comes back whole.
    EXPECT_EQ(ShowQuestion(kQuestions.front().chunk), kQuestions.front().text);
    EXPECT_EQ(LayoutCount(tile), ElementView::kKeptLayouts);

    // A board gives up those of the tiles that a game leaves unused.
    tile.LoadAll(&product, &result);
    EXPECT_EQ(SettledText(), "7 x 8 = 5?");
    // Takes effect at once: the layouts and the text are gone without a settle.
    tile.DropLayouts();
    EXPECT_EQ(LayoutCount(tile), 0U);
    EXPECT_EQ(TileText(tile), "");
    tile.LoadAll(&product, &result);
    EXPECT_EQ(SettledText(), "7 x 8 = 5?");

    // A board's tile keeps every layout of a game, from its warm-up pass on, until it drops them.
    tile.KeepLayoutsUntilDropped();
    // Removes the layouts from the steps above, so that the count below starts at zero. The order
    // to keep them outlasts this call.
    tile.DropLayouts();
    for (const Sample& sample : kQuestions) {
        EXPECT_EQ(ShowQuestion(sample.chunk), sample.text);
    }
    // Types 0 and 3 each occur twice, so the 21 samples need 19 layouts. The second byte of a
    // chunk is its type.
    std::set<int> types;
    for (const Sample& sample : kQuestions) {
        types.insert(sample.chunk.at(1));
    }
    EXPECT_EQ(LayoutCount(tile), types.size());
    EXPECT_EQ(ShowQuestion(kQuestions.front().chunk), kQuestions.front().text);
    EXPECT_EQ(LayoutCount(tile), types.size());
    tile.DropLayouts();
    EXPECT_EQ(LayoutCount(tile), 0U);
}

TEST_F(Tile, ALayoutIsBuiltOnceAndLoadedInTheWarmUpWithoutItsDigits) {
    cNI::SetFakeQuestions();
    // Codes such as 90 would be refused in normal use. Here they are accepted and no digit or
    // blank is drawn, so the operator is all that shows.
    EXPECT_EQ(ShowQuestion(test::ElementChunk(7, {90, 91, 92, 93, -2, 95, 96, 97, kPlus})), "+");
    const auto layouts = ShownParts<ElementLayout>(tile);
    cNI::ClearFakeQuestions();

    // Another type comes in between, so the layout must leave the view and return, not merely
    // stay.
    EXPECT_EQ(ShowQuestion(Chunk(QX_QUESTION_P4, "___5")), "5%");
    EXPECT_EQ(ShowQuestion(product.GetQuestion()), "7 x 8");
    EXPECT_EQ(ShownParts<ElementLayout>(tile), layouts);
}

}  // namespace
}  // namespace quorvex
