#pragma once

#include <memory>

#include "boards/question_readers.h"
#include "foundation/interval.h"
#include "screen/pager.h"
#include "screen/screen.h"

namespace quorvex {

class QX_GQ_Correct;

/// The answer review: the last uploaded game, one question to a page, with the right answer and
/// the player's.
class QX_GameCorrect : public Screen {
public:
    QX_GameCorrect();

    void Start();

private:
    void Hiding() override { simulation_.CancelSingle(); }
    /// Reads the kept game. False after a fault.
    bool ReadGame();
    void Load(int page);
    void LoadPairs(const PairingReader& reader, int question);
    void LoadStatement(const cQX_GameExtract_TrueOrFalse& reader, int question);
    /// A step that throws goes to the game-question log, and the page shows the rest.
    void Attempt(int point, const Callback& step) const;
    void cbSimulation(int page);
    void ckBack();

    QX_GQ_Correct* view_ = nullptr;
    Page* pager_ = nullptr;

    int g_nGame = 0;
    int g_nQuestions = 0;
    std::unique_ptr<bQX_GameExtract> reader_;
    cInterval simulation_;
};

}  // namespace quorvex
