#pragma once

#include "boards/board.h"
#include "boards/statement_view.h"

namespace quorvex {

/// The True or False board: one statement at a time, above the tiles "True" and "False".
class QX_GQ_Game_TrueOrFalse final : public Board {
public:
    QX_GQ_Game_TrueOrFalse();

    cQX_GameExtract_TrueOrFalse& Reader() override { return reader_; }
    void ShowQuestion(int n) override;

    /// The tile that gives this verdict.
    QX_GQ_Element& Tile(bool verdict) const {
        return verdict ? *QX_GQ_Element_True : *QX_GQ_Element_False;
    }

private:
    /// The statement gives up its layouts, which the warm-up pass then builds again.
    void NewGame() override;
    void AnswerClick(bool verdict) { Answer(verdict ? "1" : "0"); }
    void cbSimulation() override { AnswerClick(false); }

    cQX_GameExtract_TrueOrFalse reader_;
    QX_GQ_TrueOrFalse* statement_ = nullptr;
    QX_GQ_Element* QX_GQ_Element_True = nullptr;
    QX_GQ_Element* QX_GQ_Element_False = nullptr;
};

}  // namespace quorvex
