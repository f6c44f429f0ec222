#pragma once

#include <string>

#include "screen/buttons.h"

namespace quorvex {

/// A title in a full-width row that looks like the play screen's bars.
Node<ui::Box> PlayBar(const std::string& title, double fontSize);

/// The play screen's top bar: the game's style, the stopwatch and the question counter. It also
/// keeps the time limit.
class PlayMain_Title : public Canvas {
public:
    PlayMain_Title();

    /// `cbGameFinished` is what the time-out screen's Continue will call.
    void Setup(Callback cbGameFinished, int style);
    void InitialiseQuestionCountAndNumber();
    void IncrementQuestionNumber();

    void StartTimer();
    /// Returns the milliseconds since `StartTimer`.
    int StopTimer();
    /// A time above the limit stops the stopwatch and opens the time-out screen.
    void ShowTime(int milliseconds);

private:
    void SetScreenData();

    ui::Label* tLeft = nullptr;
    ui::Label* tCenter = nullptr;
    ui::Label* tRight = nullptr;

    Callback g_cbGameFinished;
    int g_nQuestionNumber = 0;
    int g_nQuestionCount = 0;
    int g_nTimeInMilliseconds = 0;
    std::string g_szGameDescription;
};

/// The play screen's bottom bar, with Cancel Game.
class PlayMain_Bottom : public Canvas {
public:
    PlayMain_Bottom();

    void Setup(Callback cbCancelGame) { bCancelGame->Setup(std::move(cbCancelGame)); }
    void SetGame() { tLeft->SetText("Game 1"); }

private:
    ui::Label* tLeft = nullptr;
    ImageButton* bCancelGame = nullptr;
};

}  // namespace quorvex
