#pragma once

#include "boards/play_controller.h"
#include "foundation/interval.h"
#include "play/play_bars.h"
#include "play/play_panels.h"
#include "screen/screen.h"

namespace quorvex {

/// The screen that runs one game of any mode: instructions, the hidden warm-up pass, the fetch,
/// the timed board, the upload and the way to the results.
class Play_Main : public Screen {
public:
    Play_Main();

    /// Starts on the game that the server created last. An empty callback keeps the one before.
    void Start(const Callback& cbGF, const Callback& functionCancelGame);
    void IncrementQuestionNumber() { title_->IncrementQuestionNumber(); }

private:
    enum class Status { STATUS_START, STATUS_PLAYING, STATUS_RESULTS, STATUS_CONTINUE };

    void Hiding() override;
    /// Stops the timers, leaves the warm-up and drops every callback of the game still to come.
    void EndGame();

    void SetStatus(Status status);
    void ckBottom();
    void cbCancelGame();

    // The steps of a game, in their order.
    void PlayNextGame();
    void cbPreparingGame();
    void cbFakeFinished();
    void cbGet(int nGame, const Bytes& baQuestions, int nQuestionCount);
    void cbGF(const Bytes& answers);
    void cbUpload();

    void OpenBoard(int style, const BoardRun& run);
    void HideBoards(std::string_view F);

    PlayMain_Title* title_ = nullptr;
    PlayMain_Instructions* instructions_ = nullptr;
    PlayMain_PreparingGame* preparing_ = nullptr;
    ImageButton* bBottom = nullptr;
    PlayMain_Bottom* bottom_ = nullptr;

    Status g_nStatus = Status::STATUS_START;
    Callback g_cbGF;
    Callback g_functionCancelGame;
    cInterval g_oInterval;
    Lifetime game_;
    /// Opening a board hides every window for a moment, which is no way out of the game.
    bool openingBoard_ = false;
};

}  // namespace quorvex
