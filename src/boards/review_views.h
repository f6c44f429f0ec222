#pragma once

#include "boards/statement_view.h"

namespace quorvex {

/// What one tile of the review shows. Any record may be null.
struct ReviewRecords {
    const sQX_GQ_Element_Question* question = nullptr;
    const sQX_GQ_Element_Answer* answer = nullptr;
    const sQX_GQ_Element_Answer* fillIn = nullptr;
};

/// A statement of a True or False game with the two verdicts on it. Any record may be null.
struct ReviewedStatement {
    const sQX_GQ_Element_Question* question = nullptr;
    const sQX_GQ_Element_Answer* answer = nullptr;
    int operatorCode = 0;
    const sQX_GQ_Element_Answer* correct = nullptr;
    const sQX_GQ_Element_Answer* user = nullptr;
};

/// The review of one question: the right equation above the player's.
class QX_GQ_Correct_Standard : public Canvas {
public:
    QX_GQ_Correct_Standard();

    /// Colours "You" by the current `cGameCorrect` flag, and shows the view once it fits.
    void Load(const ReviewRecords& correct, const ReviewRecords& user);
    /// Drops the waits of the last load, which would make the view visible.
    void Stop() { page_.End(); }

private:
    QX_GQ_Element* QX_GQ_Element_Correct = nullptr;
    ui::Label* tYou = nullptr;
    QX_GQ_Element* QX_GQ_Element_User = nullptr;
    Lifetime page_;
};

/// The review of one statement, with the right verdict and the player's.
class QX_GQ_Correct_TrueOrFalse : public Canvas {
public:
    QX_GQ_Correct_TrueOrFalse();

    void Load(const ReviewedStatement& statement);

private:
    QX_GQ_TrueOrFalse* statement_ = nullptr;
    QX_GQ_Element* QX_GQ_Element_Correct = nullptr;
    QX_GQ_Element* QX_GQ_Element_User = nullptr;
};

/// One page of the answer review, in whichever of the two views suits the game.
class QX_GQ_Correct : public Canvas {
public:
    QX_GQ_Correct();

    void Load_Standard(const ReviewRecords& correct, const ReviewRecords& user);
    void Load_TrueOrFalse(const ReviewedStatement& statement);

private:
    QX_GQ_Correct_Standard* standard_ = nullptr;
    QX_GQ_Correct_TrueOrFalse* trueOrFalse_ = nullptr;
};

}  // namespace quorvex
