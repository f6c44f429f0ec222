#pragma once

#include <optional>
#include <string>

#include "link/element_streams.h"
#include "protocol/bytes.h"

namespace quorvex {

/// The header of the game that the server created last.
namespace cGameData {

/// Replaces the header and the warm-up sample from a game-create reply. After a broken reply
/// there is no header.
void LoadQuestionData(cBEE& oBEE);
/// Forgets the header, as a new game is on its way.
void Clear();

/// Each of these two is a fault, and 0, while there is no header.
int GetQuestionCount();
/// The game's style, one of `TID::QX_GAME_*`.
int GetGameID();

/// The token and the id by which the server finds the game again.
int AGQ();
const Bytes& PID_GameData();

}  // namespace cGameData

/// The sample game over which a board warms up, hidden, before the real questions are fetched.
namespace cGameData_Fake {

int GetTID_Game();
const Bytes& GetQuestions();

}  // namespace cGameData_Fake

/// Opens the blocks that start with a question count: questions, given and correct answers.
namespace cGameExtract {

/// A reader that stands after the count; nothing, and a fault, if the block is damaged.
std::optional<cBEE> Initialise(ByteView ba);
/// 0, and a fault, if the block is missing or damaged.
int GetQuestionCount(ByteView baQuestions);
/// The review's check before it opens the three blocks. It accepts everything.
bool Verify(int nQuestionCount, ByteView baQuestions, ByteView baAnswerData_User,
            ByteView baAnswerData_Correct);

}  // namespace cGameExtract

/// Starts the stream in which a game's answers are uploaded.
namespace cGameCreate {

/// An open writer that holds the count; the answer string and `Close` are the caller's.
cBEC InitialiseAnswers(int nQuestionCount);

}  // namespace cGameCreate

/// The results of the last game.
namespace cGameResults {

/// Restarts the total playing time, to which `SaveTime` adds.
void Initialise();
void SaveTime(int nTimeTaken);

void SaveQuestionCount(int nQuestionCount);
void Save(int nNumberCorrect, int nTimeTaken);
void SaveFinalScore(std::string szS3B_Final);

const std::string& GetFinalScore();
/// 0 before the first upload.
double GetFinalScore_Float();
/// As in "17/20".
std::string GetGame_CorrectAndQuestionCount();
/// As in "12.030".
std::string GetGame_TimeTaken();
/// Only one game is kept, so the totals are that game's.
std::string GetTotals_CorrectAndQuestionCount();
std::string GetTotals_TimeTaken();

}  // namespace cGameResults

/// The last uploaded game, as the answer review needs it.
namespace cGameCorrect {

void SaveCount_NI(int nQuestionCount, std::optional<Bytes> baBinary_NI_Data);
/// A flag that is missing or is neither 0 nor 1 is traced, and counts as a wrong answer.
void SaveAll(int nGame, Bytes baQuestions, Bytes baBE_AnswerData_Correct,
             Bytes baBE_AnswerData_User, int nCorrectFlags, ByteView baCorrectFlags);

/// Whether a game has been uploaded since the start, and so can be reviewed.
bool Held();
int GetTID_Game();
int GetQuestionCount();
/// Also puts the game's own glyphs back in force.
const Bytes& GetQuestions();
const Bytes& GetAnswerData_Correct();
const Bytes& GetAnswerData_User();

/// Chooses the question, counted from 0, that `CorrectFlag_Get` answers for.
void CorrectFlag_Set(int nQuestion);
bool CorrectFlag_Get();

}  // namespace cGameCorrect

}  // namespace quorvex
