#pragma once

#include <functional>

#include "foundation/fault.h"
#include "link/command.h"

namespace quorvex {

/// Reads the reply of any mode's game-create command, from where its reader stands, into the
/// game's header and warm-up sample. The command's parser goes on with `reply.CallBack`. A reply
/// without data fails the parser.
void ReadCreatedGame(bSC::Reply& reply);

/// The mode of the game in hand, which decides the commands that fetch and upload it.
namespace cSC_GQ {

void QX_Group_Set();
void QX_Knockout_Set();
void QX_Levels_Set();
void QX_Testing_Set();
void Training_Set();

bool QX_Group();
bool QX_Knockout();
bool QX_Levels();
bool QX_Testing();
bool Training();

}  // namespace cSC_GQ

// If the server no longer knows the game, neither of these two commands calls back: the player is
// told, and taken Home.

/// Fetches the questions of the created game, and puts its glyphs in force.
namespace cSC_GQ_Get {

void Go(std::function<void(int nGame, const Bytes& baQuestions, int nQuestions)> cbApp, int nAGQ,
        const Bytes& baPID_GameData);

/// The style and the question block of the game fetched last.
int GetTID_Game();
const Bytes& GetQuestions();

}  // namespace cSC_GQ_Get

/// Uploads the answers to the game fetched last, and keeps the results and the copy for the review.
namespace cSC_GQ_Upload {

/// Until the server has answered, the upload is also kept on disk, for `ResendKept`; if the disk
/// has no room for it, in memory for the rest of the run.
void Go(Callback cbApp, int nAGQ, const Bytes& baPID_GameData, const Bytes& baAnswers_User,
        int nTT_User);

/// Sends the upload that was kept for the current user once more, exactly as it was first sent,
/// and calls back as `Go` does. False, and nothing sent, if there is none. The server answers a
/// repeated upload as it answered the first, so a game whose answer was lost counts once.
bool ResendKept(Callback cbApp);

}  // namespace cSC_GQ_Upload

}  // namespace quorvex
