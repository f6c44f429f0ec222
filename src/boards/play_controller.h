#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/fault.h"
#include "link/element_streams.h"

namespace quorvex {

class Board;

/// One run of a board, as the play screen orders it: the hidden warm-up pass over a sample, which
/// has only `cbFakeFinished`, or the real game, which has everything after it.
struct BoardRun {
    bool bFakeStart = false;
    int nQuestionCount = 0;
    /// Stands after the block's count.
    cBEE oBEE_Questions{};
    Callback cbFakeFinished{};
    /// Open, and already holding the count.
    cBEC oBEC_Answers{};
    Callback cbStartTimer{};
    /// Takes the closed answers block.
    std::function<void(const Bytes& answers)> cbGameFinished{};
};

/// Runs one game on one board: it has the questions read and shown, and turns the board's answer
/// steps into the answer string.
class cQX_GQ_Controller {
public:
    /// The board must outlive the run. After any fault the run goes no further.
    void Start(Board& board, BoardRun run, std::function<void(double scale)> cbUpdateScale);
    /// Ends the run, if there is one, without a result.
    void Stop();

    /// Takes one answer step. Steps count only while a real game runs.
    void cbAnswerClick(const std::string& szAnswer);

private:
    void ShowCurrentQuestion();
    void Finish();

    /// Null between runs.
    Board* g_pQX_GQ_Game = nullptr;
    BoardRun run_;
    int g_nQuestionNumber = 0;
    std::string g_szAnswerString;
};

}  // namespace quorvex
