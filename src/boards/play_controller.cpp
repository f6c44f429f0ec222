/*
 * Runs one game from its question block to its closed answers block. Start sets up the board, has
 * the board's reader load the questions and shows question 0. Each answer step is appended to the
 * answer string and brings up the next question, until the count is reached and Finish delivers
 * the result. g_pQX_GQ_Game is set only during a run, and steps that arrive without it are
 * dropped.
 */
#include "boards/play_controller.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "boards/board.h"
#include "foundation/application.h"

namespace quorvex {
namespace {

constexpr std::string_view CN = "cQX_GQ_Controller";

/// Puts the pairs of a Click and Match game in the order of their top slots.
std::string SequentialAdjust(const std::string& answers) {
    if (answers.size() % 2 != 0) {
        cF::Error(CN, "SequentialAdjust", 10,
                  "Length must be multiple of 2 (nLength," + std::to_string(answers.size()) + ")");
        return {};
    }
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < answers.size(); i += 2) {
        pairs.push_back(answers.substr(i, 2));
    }
    // Top letters differ between pairs, so plain string order is top slot order: "CAABBC" becomes
    // "ABBCCA". The reader finds the choice for question n by its place in this string.
    std::ranges::sort(pairs);

    std::string sorted;
    for (const std::string& pair : pairs) {
        sorted += pair;
    }
    return sorted;
}

}  // namespace

void cQX_GQ_Controller::Start(Board& board, BoardRun run,
                              std::function<void(double scale)> cbUpdateScale) {
    Stop();
    run_ = std::move(run);
    g_nQuestionNumber = 0;
    g_szAnswerString.clear();

    const int count = run_.nQuestionCount;
    board.Setup({.bFakeStart = run_.bFakeStart,
                 .nQuestionCount = count,
                 .cbFakeFinished = run_.cbFakeFinished,
                 .cbUpdateScale = std::move(cbUpdateScale),
                 .cbStartTimer = run_.cbStartTimer,
                 .cbAnswerClick = [this](const std::string& step) { cbAnswerClick(step); }});
    if (count < 1 || count > board.MaxQuestions()) {
        cF::UN(CN, "Start", 14, count);
    }
    // If a fault is already recorded, the block is not read at all. The board is not in
    // g_pQX_GQ_Game yet, so it is stopped directly and not through Stop().
    if (cError::Any() || board.Reader().LoadQuestions(count, run_.oBEE_Questions)) {
        board.Stop();
        return;
    }
    g_pQX_GQ_Game = &board;
    ShowCurrentQuestion();
}

void cQX_GQ_Controller::Stop() {
    // The pointer is cleared first, so a step or a second Stop() made from inside board->Stop()
    // finds no run.
    if (Board* board = std::exchange(g_pQX_GQ_Game, nullptr)) {
        board->Stop();
    }
}

void cQX_GQ_Controller::cbAnswerClick(const std::string& szAnswer) {
    if (g_pQX_GQ_Game == nullptr || run_.bFakeStart) {
        return;
    }
    g_szAnswerString += szAnswer;
    // Steps are counted, not characters: a Click and Match pair adds two letters but moves on by
    // one.
    if (++g_nQuestionNumber < run_.nQuestionCount) {
        ShowCurrentQuestion();
    } else {
        Finish();
    }
}

void cQX_GQ_Controller::ShowCurrentQuestion() {
    Board& board = *g_pQX_GQ_Game;
    if (!run_.bFakeStart) {
        cApp::Get().SetScreen_Play_IncrementQuestionNumber();
    }
    Guard(CN, "ShowCurrentQuestion", board.Style() == TID::QX_GAME_CLICK_AND_MATCH ? 10 : 11,
          [&] { board.ShowQuestion(g_nQuestionNumber); });
    if (cError::Any()) {
        Stop();
    }
}

void cQX_GQ_Controller::Finish() {
    if (g_pQX_GQ_Game->Style() == TID::QX_GAME_CLICK_AND_MATCH) {
        g_szAnswerString = SequentialAdjust(g_szAnswerString);
    }
    Stop();
    const Bytes answers = run_.oBEC_Answers.MyString(g_szAnswerString).Close();
    if (!cError::Any()) {
        // The callback is copied because it may start another run, which replaces run_ while the
        // function is still executing.
        const auto cbGameFinished = run_.cbGameFinished;
        cbGameFinished(answers);
    }
}

}  // namespace quorvex
