/*
 * Runs one of four game boards inside a test window and records what the controller reports back.
 * Begin hides the other boards, turns a game block into a BoardRun and hands it to the shared
 * controller; Play does the same and then settles the window, so the pending layout passes run.
 * The run's callbacks raise counters or append to uploads. Tests empty these themselves, since one
 * fixture may start many games.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boards/click_and_match.h"
#include "boards/multiple_choice.h"
#include "boards/multiple_click.h"
#include "boards/play_controller.h"
#include "boards/true_or_false.h"
#include "game/game_records.h"
#include "support/board_taps.h"
#include "tiles/tile_fixture.h"

namespace quorvex::test {

inline constexpr int kMatch = TID::QX_GAME_CLICK_AND_MATCH;
inline constexpr int kChoice = TID::QX_GAME_MULTIPLE_CHOICE;
inline constexpr int kClick = TID::QX_GAME_MULTIPLE_CLICK;
inline constexpr int kStatements = TID::QX_GAME_TRUE_OR_FALSE;
inline constexpr std::array kStyles{kMatch, kChoice, kClick, kStatements};

inline constexpr int kQuestionsTop = TID::TOP_BOTTOM_QUESTIONS_TOP;
inline constexpr int kAnswersTop = TID::TOP_BOTTOM_ANSWERS_TOP;

/// The four boards in a play area, with a controller and notes of what it reports.
class BoardFixture : public TileFixture {
protected:
    BoardFixture() {
        cNI::Load(DigitGlyphBlock());
        window.DesignArea().Add(
            TBC_Play(Make<Canvas>(BoxStyle{.width = DIM::GAME_WIDTH, .height = DIM::GAME_HEIGHT})
                         .Keep(playArea)));
        for (Board* board : boards) {
            playArea->Attach(*board);
        }
    }

    /// Starts a run and leaves its layout passes pending.
    void Begin(int style, const Bytes& block, bool warmUp = false) {
        for (Board* other : boards) {
            other->SetVisible(false);
        }
        // The style doubles as the index into boards, so the order of that array has to follow the
        // values of the style constants. A style outside it throws.
        Board& board = *boards.at(style);
        const int count = cGameExtract::GetQuestionCount(block);
        BoardRun run{.bFakeStart = warmUp,
                     .nQuestionCount = count,
                     .oBEE_Questions = cGameExtract::Initialise(block).value()};
        if (warmUp) {
            run.cbFakeFinished = [this] { ++warmUpsFinished; };
        } else {
            // A warm-up gets neither an answer block nor these two callbacks, so it can report
            // through cbFakeFinished alone.
            run.oBEC_Answers = cGameCreate::InitialiseAnswers(count);
            run.cbStartTimer = [this] { ++timerStarts; };
            run.cbGameFinished = [this](const Bytes& answers) { uploads.push_back(answers); };
        }
        controller.Start(board, run, [&board](double scale) { board.SetScale(scale); });
    }

    void Play(int style, const Bytes& block, bool warmUp = false) {
        Begin(style, block, warmUp);
        window.Settle();
    }

    /// What the tiles on view read, top tiles first.
    std::vector<std::string> Tiles() const {
        std::vector<std::string> texts;
        for (const ui::Component* tile : ShownTiles(window.Stage().Root())) {
            texts.push_back(TileText(*tile));
        }
        return texts;
    }

    void ExpectTilesApartAndOnTheScreen() const {
        // One unit of slack on each side, so an edge that is off by a rounding error still passes.
        const ui::Rect area = playArea->StageArea().Grown(1, 1);
        std::vector<ui::Rect> seen;
        for (const ui::Component* tile : ShownTiles(window.Stage().Root())) {
            const ui::Rect place = tile->StageArea();
            EXPECT_TRUE(area.Contains({place.x, place.y}) &&
                        area.Contains({place.Right(), place.Bottom()}))
                << TileText(*tile);
            for (const ui::Rect& other : seen) {
                EXPECT_FALSE(place.Intersects(other)) << TileText(*tile);
            }
            seen.push_back(place);
        }
        // Without this a blank screen would pass, as the loop would have nothing to check.
        EXPECT_FALSE(seen.empty());
    }

    // Filled through Keep while the constructor builds the play area, which has to happen before
    // the boards are attached to it.
    Canvas* playArea = nullptr;
    QX_GQ_Game_ClickAndMatch match;
    QX_GQ_Game_MultipleChoice choice;
    QX_GQ_Game_MultipleClick click;
    QX_GQ_Game_TrueOrFalse statements;
    const std::array<Board*, 4> boards{&match, &choice, &click, &statements};
    cQX_GQ_Controller controller;

    int warmUpsFinished = 0;
    int timerStarts = 0;
    std::vector<Bytes> uploads;
};

}  // namespace quorvex::test
