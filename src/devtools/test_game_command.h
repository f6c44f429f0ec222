#pragma once

#include "foundation/fault.h"

/// Has the server make a test game from a question-set id: the game becomes the current one, and
/// its questions and answers go by the testing commands.
namespace quorvex::cSC_QX_Testing_GQ_Create {

/// Any id may be sent: whether it names a game is the server's to judge.
void Go(Callback cbApp, int nQID);

}  // namespace quorvex::cSC_QX_Testing_GQ_Create
