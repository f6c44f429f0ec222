/*
 * Loads the review views with two tiles at a time and checks what a player would see: the
 * completed equations, the colour of "You", the shared scale and the page shown last. The
 * question, answer and fill-in elements are fixture members handed over by address, so one set
 * serves every page.
 */
#include "boards/review_views.h"

#include "boards/board_fixture.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;

class ReviewViews : public BoardFixture {
protected:
    QX_GQ_Correct& view = Shown<QX_GQ_Correct>();
    const sQX_GQ_Element_Question blanked{SumChunk("1?", "5")};
    const sQX_GQ_Element_Question wide{OverWideChunk()};
    const sQX_GQ_Element_Answer answer{NumberChunk("17")};
    const sQX_GQ_Element_Answer two{DigitChunk(2)};
    const sQX_GQ_Element_Answer three{DigitChunk(3)};
};

TEST_F(ReviewViews, BothEquationsAreFilledInAndYouIsRedWhenWrong) {
    // The last argument holds one mark per question: question 0 is marked 0 and must give the red
    // 0xCC0000, question 1 is marked 1 and must give 0x444444.
    cGameCorrect::SaveAll(kChoice, {}, {}, {}, 2, Bytes{0, 1});
    for (const auto& [question, colour] : {std::pair{0, 0xCC0000U}, {1, 0x444444U}}) {
        cGameCorrect::CorrectFlag_Set(question);
        view.Load_Standard({&blanked, &answer, &two}, {&blanked, &answer, &three});
        window.Settle();
        EXPECT_THAT(Tiles(), ElementsAre("12 + 5 = 17", "13 + 5 = 17"));
        EXPECT_EQ(dynamic_cast<ui::Label&>(*window.FindAll("You").at(0)).TextColour(),
                  ui::Colour(colour));
    }
}

TEST_F(ReviewViews, AWidePageShrinksBothTilesAndOnlyThatPage) {
    view.Load_Standard({&blanked, &answer, &two}, {&wide, &answer});
    window.Settle();
    // These pointers are read again after the second load, so the view has to refill its two tiles
    // instead of building new ones.
    const auto tiles = ShownTiles(view);
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_NEAR(tiles[1]->Width(), 3740, 1e-6);
    EXPECT_EQ(tiles[0]->Scale(), tiles[1]->Scale());
    const double height = view.Height();

    // This page has no answer element, so its equation must end at the equals sign.
    view.Load_Standard({&blanked, &answer, &two}, {.question = &blanked, .fillIn = &two});
    window.Settle();
    EXPECT_EQ(tiles[0]->Scale(), 1);
    EXPECT_EQ(view.Height(), height) << "The pager under the view would move";
    EXPECT_EQ(TileText(*tiles[1]), "12 + 5 =");
}

TEST_F(ReviewViews, ATurnedPageDoesNotComeBackOverTheNext) {
    sQX_GQ_Element_Answer yes;
    sQX_GQ_Element_Answer no;
    yes.Create_TrueOrFalse(1);
    no.Create_TrueOrFalse(0);

    view.Load_Standard({&blanked, &answer, &two}, {&blanked, &answer, &three});
    // No Settle separates the two loads, so whatever the first page left pending must not
    // overwrite this one.
    view.Load_TrueOrFalse({&blanked, &answer, TID::OPERAND_GREATER_THAN, &yes, &no});
    window.Settle();
    EXPECT_THAT(Tiles(), ElementsAre("1? + 5", "17", "True", "False"));
    EXPECT_TRUE(window.Shows(">"));
}

}  // namespace
}  // namespace quorvex::test
