/*
 * Supplies the rows for the screens used during a game, and the operations that open, advance and
 * close them. The QX constructor collects the rows from PlayScreens. An opener hands its arguments
 * to OpenWith, which copies them and passes them to the screen's Start once that screen has been
 * created. A board is picked by game style through kHosts, and the kBoard flag from BoardRow lets
 * shQX_Play find it again.
 */
#include <algorithm>

#include "play/board_host.h"
#include "play/play_screen.h"
#include "play/results_screen.h"
#include "play/review_screen.h"
#include "play/timeout_screen.h"
#include "protocol/type_ids.h"
#include "shell/qx.h"

namespace quorvex {
namespace {

/// The board hosts, by game style.
constexpr std::pair<int, W> kHosts[] = {
    {TID::QX_GAME_CLICK_AND_MATCH, W::QX_GAME_CLICK_AND_MATCH},
    {TID::QX_GAME_MULTIPLE_CHOICE, W::QX_GAME_MULTIPLE_CHOICE},
    {TID::QX_GAME_MULTIPLE_CLICK, W::QX_GAME_MULTIPLE_CLICK},
    {TID::QX_GAME_TRUE_OR_FALSE, W::QX_GAME_TRUE_OR_FALSE},
};

// Leaves the title and Back action empty, as a board hides the title bar. The class of a board
// must derive from BoardHost, because ssQX_Game and shQX_Play cast to it by reference, which
// throws on a mismatch.
ScreenRow BoardRow(ScreenKind kind, W window, V view, std::string_view opener) {
    return {.kind = kind,
            .window = window,
            .view = view,
            .opener = opener,
            .flags = kBoard | kOpenerShowsView | kNoTitleBar,
            .prepare = [] { cApp::Get().QX_Sounds_Start(); }};
}

}  // namespace

// The row of Play_Main names only PLAY_START. RegisterWindows adds its second view, PLAY_MAIN, and
// also shows its window in the view of every board.
ScreenTable PlayScreens() {
    return {
        {Kind<Play_Main>, W::PLAY_MAIN, V::PLAY_START, "ssPlay_Main", "", kNoBack,
         kKeepsView | kNoTitleBar | kWholeStage},
        BoardRow(Kind<QX_Game_ClickAndMatch>, W::QX_GAME_CLICK_AND_MATCH,
                 V::QX_GAME_CLICK_AND_MATCH, "ssQX_Game_ClickAndMatch"),
        BoardRow(Kind<QX_Game_MultipleChoice>, W::QX_GAME_MULTIPLE_CHOICE,
                 V::QX_GAME_MULTIPLE_CHOICE, "ssQX_Game_MultipleChoice"),
        BoardRow(Kind<QX_Game_MultipleClick>, W::QX_GAME_MULTIPLE_CLICK, V::QX_GAME_MULTIPLE_CLICK,
                 "ssQX_Game_MultipleClick"),
        BoardRow(Kind<QX_Game_TrueOrFalse>, W::QX_GAME_TRUE_OR_FALSE, V::QX_GAME_TRUE_OR_FALSE,
                 "ssQX_Game_TrueOrFalse"),
        {Kind<Play_Timeout>, W::PLAY_TIMEOUT, V::PLAY_TIMEOUT, "ssPlay_Timeout", "Timeout", kNoBack,
         kKeepsView | kOpenerShowsView},
        {Kind<Play_Results>, W::PLAY_RESULTS, V::PLAY_RESULTS, "ssPlay_Results", "Play Results",
         kNoBack, kKeepsView | kOpenerShowsView | kNoTitleBar | kWholeStage},
        {Kind<QX_GameCorrect>, W::QX_GAME_CORRECT, V::QX_GAME_CORRECT, "ssGameCorrect",
         "Correct Answers", kNoBack, kNoTitleBar | kWholeStage},
    };
}

void QX::ssPlay_Main(Callback cbPlayFinished, Callback functionCancelGame) {
    OpenWith<Play_Main>(W::PLAY_MAIN, std::move(cbPlayFinished), std::move(functionCancelGame));
}

void QX::ssQX_Game(int nGame, const BoardRun& run) {
    const auto* host = std::ranges::find(kHosts, nGame, &std::pair<int, W>::first);
    // A style without an entry in kHosts is reported with its number and opens nothing, so a new
    // board needs an entry there as well as a row.
    if (host == std::end(kHosts)) {
        cF::UN(CN, "ssQX_Game", 10, nGame);
        return;
    }
    OpenWith<BoardHost>(host->second, run);
}

// Closes every board, open or not, as nothing here records which one is in use.
void QX::shQX_Play() {
    for (const auto& [window, screen] : screens_) {
        if (RowOf(window).Has(kBoard)) {
            dynamic_cast<BoardHost&>(*screen).Close();
        }
    }
}

// Goes through Tell, so it changes the screen without opening it, and does nothing if cW has no
// such window.
void QX::SetScreen_Play_IncrementQuestionNumber() {
    Tell<Play_Main>(W::PLAY_MAIN, "SetScreen_Play_IncrementQuestionNumber",
                    &Play_Main::IncrementQuestionNumber);
}

void QX::ssPlay_Timeout(Callback functionContinue) {
    OpenWith<Play_Timeout>(W::PLAY_TIMEOUT, std::move(functionContinue));
}

void QX::ssPlay_Results(Callback cbButtonContinue, bool bGameCorrectSource) {
    OpenWith<Play_Results>(W::PLAY_RESULTS, std::move(cbButtonContinue), bGameCorrectSource);
}

}  // namespace quorvex
