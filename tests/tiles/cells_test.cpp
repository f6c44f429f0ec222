/*
 * Puts single cells into the test window, loads codes into them and checks the text they show, the
 * faults they report and the pixels they paint. Glyphs come in through static calls on cNI, so a
 * test that needs them calls cNI::Load before it loads a cell; until then the fixture's built-in
 * digits apply. A load answers false when it takes the code and true when it refuses it. Positions
 * are measured in the painted picture, where digits and signs are told apart by colour.
 */
#include <QImage>

#include "game/question_log.h"
#include "protocol/type_ids.h"
#include "tiles/number_cell.h"
#include "tiles/number_view.h"
#include "tiles/operator_cell.h"
#include "tiles/tile_fixture.h"

namespace quorvex {
namespace {

using test::DigitGlyphBlock;
using test::TileText;
using testing::ElementsAre;
using testing::IsEmpty;

class Cells : public test::TileFixture {
protected:
    /// The bounds of the pixels of exactly that colour.
    QRectF InkBounds(QRgb colour) {
        // Pixels blended at an edge have another colour and do not count. A colour that is nowhere
        // in the window gives an empty rectangle.
        const QImage pixels = window.Pixels();
        QRect bounds;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                if (pixels.pixel(x, y) == colour) {
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        }
        return bounds;
    }
};

TEST_F(Cells, ANumberCellShowsWhatItsCodeStandsFor) {
    NI& cell = Shown<NI>();
    // "hidden" needs both flags to be off, so a cell that is out of sight but still takes up room
    // is not read as hidden.
    const auto reading = [&cell](int code) {
        EXPECT_FALSE(cell.Load(code));
        return cell.Visible() || cell.InLayout() ? TileText(cell) : "hidden";
    };
    EXPECT_EQ(reading(-2), "?");
    EXPECT_EQ(reading(3), "");

    cNI::Load(DigitGlyphBlock());
    EXPECT_EQ(reading(-2), "?");
    EXPECT_EQ(reading(-1), "hidden");
    EXPECT_EQ(reading(9), "9");
    EXPECT_EQ(reading(104), "4");

    EXPECT_TRUE(cell.Load(10));
    EXPECT_TRUE(cell.Load(-5));
    EXPECT_EQ(TileText(cell), "4");

    // From here on even the 10 that was refused above is accepted, and the cell keeps its "4"
    // whatever the code.
    cNI::SetFakeQuestions();
    for (const int code : {-1, -2, 5, 10}) {
        EXPECT_EQ(reading(code), "4");
    }
    EXPECT_THAT(application.TakeFaults(), IsEmpty());
}

TEST_F(Cells, ANumberCellReportsAnUnknownKindOfBlockAgain) {
    cNI::Load(Bytes{3, 0});
    // Clears what the block's own load reported, so that the fault below can come from the cell
    // alone.
    application.TakeFaults();
    EXPECT_FALSE(Shown<NI>().Load(0));
    EXPECT_THAT(application.TakeFaults(), ElementsAre("[NI,Load,10]  Unhandled (3)"));
}

TEST_F(Cells, ADigitCanBeWrittenIntoABlankOnly) {
    cNI::Load(DigitGlyphBlock());
    NI& cell = Shown<NI>();
    cell.Load(-2);
    cell.Load_Answer_FITB(7);
    EXPECT_EQ(TileText(cell), "7");
    cell.Load(-2);
    EXPECT_EQ(TileText(cell), "?");
    // The blank has given way to a digit, so the 7 is not written. The cell then reads empty,
    // showing neither 3 nor 7.
    cell.Load(3);
    cell.Load_Answer_FITB(7);
    EXPECT_EQ(TileText(cell), "");
}

TEST_F(Cells, ABlankIsLoggedInTheReview) {
    NI& cell = Shown<NI>();
    cell.Load(-2);
    // Two loads give one entry: the blank loaded before this call leaves nothing in the log.
    cGQ_Error::Initialise(true);
    cell.Load(-2);
    EXPECT_THAT(log.Take(), ElementsAre("[Error: FITB Set but in correct!]"));
}

TEST_F(Cells, SmallGlyphsStandApartThoughTheirInkReachesTheirEdges) {
    cNI::Load(Bytes(2 + 35, 1));
    DigitRun* run = nullptr;
    window.DesignArea().Add(ui::Make<DigitRun>(2U).Keep(run));
    EXPECT_FALSE(run->Load(std::vector<CellCode>{0, 0}));
    window.Settle();
    const auto glyphs = test::ShownParts<ui::PictureView>(*run);
    ASSERT_EQ(glyphs.size(), 2U);
    EXPECT_LT(glyphs[0]->StageArea().Right(), glyphs[1]->StageArea().x);
}

TEST_F(Cells, AnOperatorCellShowsEachOperatorAndKeepsItAfterAnUnknownOne) {
    Operand& cell = Shown<Operand>();
    std::vector<std::string> texts;
    for (int code = 0; code <= 10; ++code) {
        EXPECT_FALSE(cell.Op(code));
        texts.push_back(TileText(cell));
    }
    EXPECT_THAT(texts, ElementsAre("x", "+", "-", "%", "=", ">", "<", "÷", "of", "% of", "."));

    EXPECT_TRUE(cell.Load(11));
    EXPECT_THAT(application.TakeFaults(), ElementsAre("[Operand,Load,10]  Unhandled (11)"));
    EXPECT_EQ(TileText(cell), ".");
}

TEST_F(Cells, SignsArePaintedLevelWithTheMiddleOfTheDigits) {
    cNI::Load(DigitGlyphBlock());
    Shown<NI>().Load(8);
    const QRectF digit = InkBounds(0xFF0000FF);
    ASSERT_FALSE(digit.isEmpty());

    Operand& cell = Shown<Operand>();
    // The digit is still in the window, so the sign moves aside to keep the two from painting over
    // each other.
    cell.MoveTo(400, 0);
    for (const int sign : {0, 1, 2, 4, 5, 6, 7}) {
        cell.Load(sign);
        EXPECT_NEAR(InkBounds(0xFF0077FF).center().y(), digit.center().y(), 1.5) << sign;
    }
    cell.Load(TID::OPERAND_PERCENTAGE_OF);
    EXPECT_NEAR(InkBounds(0xFF0077FF).bottom(), digit.bottom(), 1.5);
}

TEST_F(Cells, ThePointLiesOnTheBaselineMidwayBetweenItsDigits) {
    cNI::Load(DigitGlyphBlock());
    const NumberShape shape{4, NumberShape::Tail::Decimals};
    NumberView* number = nullptr;
    window.DesignArea().Add(ui::Make<NumberView>(shape, FractionLook{}).Keep(number));
    number->Load({.shape = shape, .cells = {-1, -1, -1, 8, 8, -1, -1, -1}, .operatorAfter{}});
    window.Settle();
    // These bounds take in the point too, which is painted in the digits' colour.
    const QRectF digits = InkBounds(0xFF0000FF);
    // The list is complete before the first parent is hidden, so the walk is not disturbed. What
    // then remains in that colour is the point.
    for (const NI* digit : test::ShownParts<NI>(*number)) {
        digit->Parent()->SetVisible(false);
    }
    const QRectF point = InkBounds(0xFF0000FF);
    EXPECT_NEAR(point.bottom(), digits.bottom(), 1.5);
    EXPECT_NEAR(point.center().x(), digits.center().x(), 1.5);
}

TEST_F(Cells, ASymbolIsThePointOrTheAdditionSign) {
    Symbol& symbol = Shown<Symbol>();
    EXPECT_FALSE(symbol.Op(TID::OPERAND_ADDITION));
    window.Settle();
    EXPECT_EQ(symbol.Height(), 150);

    EXPECT_FALSE(symbol.Period());
    // The refused sign leaves the point in place, hence the height of 60 and not 150.
    EXPECT_TRUE(symbol.Op(TID::OPERAND_SUBTRACTION));
    window.Settle();
    EXPECT_EQ(symbol.Height(), 60);
    EXPECT_THAT(application.TakeFaults(), IsEmpty());
}

}  // namespace
}  // namespace quorvex
