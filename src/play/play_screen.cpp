/*
 * Drives one game as a chain of callbacks: the Start button, a short delay, a warm-up board on
 * sample questions, the fetch, the real board, the upload, and then the results. g_nStatus decides
 * what the one bottom button does at each stage. Callbacks given to boards and server calls are
 * bound through game_, so EndGame can cut the chain at any point. Leaving the screen ends the
 * game, except while OpenBoard is at work.
 */
#include "play/play_screen.h"

#include "foundation/application.h"
#include "foundation/configuration.h"
#include "foundation/stopwatch.h"
#include "game/game_commands.h"
#include "game/game_records.h"
#include "game/glyphs.h"
#include "game/question_log.h"
#include "platform/memory.h"
#include "play/game_styles.h"

namespace quorvex {
namespace {

constexpr int kPreparingDelay = 250;
constexpr double kBottomButtonHeight = 360;

}  // namespace

Play_Main::Play_Main() : Screen("Play_Main") {
    SetSize(Full, Full);
    Add(VB({.width = Full, .height = Full, .gap = 0},  //
           Make<PlayMain_Title>().Keep(title_),
           VB({.width = Full, .height = Full, .align = Centre, .verticalAlign = Middle},
              Make<PlayMain_Instructions>().Keep(instructions_),
              Make<PlayMain_PreparingGame>().Keep(preparing_), SpacerDown(300),
              Button().Keep(bBottom).OnTap([this] { ckBottom(); })),
           Make<PlayMain_Bottom>().Keep(bottom_)));
}

void Play_Main::Start(const Callback& cbGF, const Callback& functionCancelGame) {
    // Ends whatever the previous game left pending before any state is set up, so that a late
    // reply cannot reach the new game.
    EndGame();
    if (cbGF) {
        g_cbGF = cbGF;
    }
    if (functionCancelGame) {
        g_functionCancelGame = functionCancelGame;
    }
    const int style = cGameData::GetGameID();
    if (cError::Any() || FindGameStyle(style, CN, "Start") == nullptr) {
        return;
    }

    // The title gets the cancel callback, so Continue on the time-out screen leads to the same
    // place as Cancel Game.
    title_->Setup(g_functionCancelGame, style);
    title_->InitialiseQuestionCountAndNumber();
    bottom_->Setup([this] { cbCancelGame(); });
    bottom_->SetGame();
    instructions_->Setup(style);
    cVisible::Show(instructions_);
    cVisible::Hide(preparing_);

    Guard(CN, "Start", 11, [] { cApp::Get().ShowView(V::PLAY_START); });
    sv();
    // Comes last because, under the simulator, SetStatus presses the button at once and the game
    // begins inside this call.
    SetStatus(Status::STATUS_START);
}

void Play_Main::Hiding() {
    // Without this test, the hiding caused by OpenBoard would run EndGame and drop the callbacks
    // just bound for that very board.
    if (!openingBoard_) {
        EndGame();
    }
}

// Also called when no game is running, as at the top of Start, so each step here has to tolerate
// having nothing to stop.
void Play_Main::EndGame() {
    game_.End();
    g_oInterval.CancelSingle();
    cTimer::Abandon();
    cNI::ClearFakeQuestions();
    // What the game's run has freed goes back to the device, so that a child's hundredth game
    // costs no more than the first.
    platform::GiveBackFreedMemory();
}

void Play_Main::SetStatus(Status status) {
    // Stored before the simulated press below, because ckBottom switches on it.
    g_nStatus = status;
    cVisible::Set(bBottom, status != Status::STATUS_PLAYING);
    bBottom->Set(status == Status::STATUS_START ? GID::BUTTON_START : GID::BUTTON_CONTINUE,
                 kBottomButtonHeight);
    if (cGQ_Simulator::Active() && !cError::Any()) {
        ckBottom();
    }
}

void Play_Main::ckBottom() {
    switch (g_nStatus) {
    case Status::STATUS_START:
        PlayNextGame();
        break;
    case Status::STATUS_PLAYING:
        break;
    case Status::STATUS_RESULTS:
        // Moved on before the results open, because their Continue button calls ckBottom again and
        // must find STATUS_CONTINUE to reach g_cbGF. That callback is not bound through game_, so
        // it still works after EndGame.
        SetStatus(Status::STATUS_CONTINUE);
        Guard(CN, "ckBottom", 10,
              [this] { cApp::Get().ssPlay_Results([this] { ckBottom(); }, false); });
        break;
    case Status::STATUS_CONTINUE:
        Guard(CN, "ckBottom", 11, g_cbGF);
        break;
    }
}

void Play_Main::cbCancelGame() {
    // Ended before the caller is told, so that no step of the cancelled game can run afterwards.
    EndGame();
    HideBoards("cbCancelGame");
    if (!g_functionCancelGame) {
        cF::Null(CN, "cbCancelGame", 11, "g_functionCancelGame");
        return;
    }
    Guard(CN, "cbCancelGame", 12, g_functionCancelGame);
}

void Play_Main::PlayNextGame() {
    title_->ShowTime(0);
    // Hides the bottom button, and ckBottom ignores presses in this status, so a second game
    // cannot be started on top of this one.
    SetStatus(Status::STATUS_PLAYING);
    cVisible::Show(preparing_);
    cVisible::Hide(instructions_);
    g_oInterval.Single([this] { cbPreparingGame(); }, kPreparingDelay);
}

void Play_Main::cbPreparingGame() {
    const int style = cGameData_Fake::GetTID_Game();
    const Bytes& sample = cGameData_Fake::GetQuestions();
    const auto reader = cGameExtract::Initialise(sample);
    // An unreadable sample or an unknown style stops the chain here, before any board is opened.
    if (!reader || FindGameStyle(style, CN, "cbPreparingGame") == nullptr) {
        return;
    }
    // With this setting on, the warm-up is skipped and the chain goes straight to the fetch.
    if (cINI::MB(INI::QX_IGNORE_FAKE_QUESTIONS)) {
        cbFakeFinished();
        return;
    }
    // Switched on before the board opens. cbFakeFinished switches it off, and so does EndGame if
    // the warm-up is cut short.
    cNI::SetFakeQuestions();
    OpenBoard(style, {.bFakeStart = true,
                      .nQuestionCount = cGameExtract::GetQuestionCount(sample),
                      .oBEE_Questions = *reader,
                      .cbFakeFinished = game_.Bind([this] { cbFakeFinished(); })});
}

void Play_Main::cbFakeFinished() {
    cNI::ClearFakeQuestions();
    const auto reply = game_.Bind([this](int nGame, const Bytes& baQuestions, int nQuestionCount) {
        cbGet(nGame, baQuestions, nQuestionCount);
    });
    Guard(CN, "cbFakeFinished", 10,
          [&] { cSC_GQ_Get::Go(reply, cGameData::AGQ(), cGameData::PID_GameData()); });
}

void Play_Main::cbGet(int nGame, const Bytes& baQuestions, int nQuestionCount) {
    cVisible::Hide(preparing_);
    cVisible::Hide(instructions_);
    const auto reader = cGameExtract::Initialise(baQuestions);
    if (!reader || FindGameStyle(nGame, CN, "cbGet") == nullptr) {
        return;
    }
    // Unlike the warm-up, this run carries an answer block sized for the question count and a
    // callback that starts the stopwatch. The clock therefore starts when the board calls it, not
    // when the questions arrive.
    OpenBoard(nGame, {.nQuestionCount = nQuestionCount,
                      .oBEE_Questions = *reader,
                      .oBEC_Answers = cGameCreate::InitialiseAnswers(nQuestionCount),
                      .cbStartTimer = game_.Bind([this] { title_->StartTimer(); }),
                      .cbGameFinished = game_.Bind([this](const Bytes& data) { cbGF(data); })});
}

void Play_Main::cbGF(const Bytes& answers) {
    HideBoards("cbGF");
    // Bound first: a last answer just past the time limit is uploaded, but the game is over.
    const auto reply = game_.Bind([this] { cbUpload(); });
    const int milliseconds = title_->StopTimer();
    // The final time goes through ShowTime once more, so the title shows the figure that is saved
    // and uploaded, and a time above the limit still opens the time-out screen.
    title_->ShowTime(milliseconds);
    cGameResults::SaveTime(milliseconds);
    cSC_GQ_Upload::Go(reply, cGameData::AGQ(), cGameData::PID_GameData(), answers, milliseconds);
}

void Play_Main::cbUpload() {
    SetStatus(Status::STATUS_RESULTS);
    Guard(CN, "cbUpload", 10, [] { cApp::Get().QX_Sound_Play_Finish(); });
}

void Play_Main::OpenBoard(int style, const BoardRun& run) {
    openingBoard_ = true;
    Guard(CN, "OpenBoard", 10, [&] { cApp::Get().ssQX_Game(style, run); });
    openingBoard_ = false;
    // After a fault the game is ended, so the callbacks bound into the run cannot carry it
    // further.
    if (cError::Any()) {
        EndGame();
    }
}

void Play_Main::HideBoards(std::string_view F) {
    Guard(CN, F, 10, [] { cApp::Get().shQX_Play(); });
}

}  // namespace quorvex
