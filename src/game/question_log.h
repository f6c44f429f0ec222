#pragma once

#include <string>
#include <string_view>

namespace quorvex {

/// The log of questions and answers that could not be decoded or drawn. Its lines go to the
/// server with the context set beforehand; unlike a fault, they do not stop the game.
namespace cGQ_Error {

/// Empties the details, and says whether it is the answer review that is about to load tiles.
void Initialise(bool bCorrectScreen);
/// Names the game that was asked for, until it is replaced.
void Source(std::string_view szSource);
/// Adds to the details, which say where the load in progress was started.
void Details(std::string_view sz);

/// A blank "?" box is being drawn, which is worth a line only in the answer review.
void FITB_Set();
void Caught(std::string_view szCN, std::string_view szF, int nUniqueID);

// These three return true, for callers whose own result is true on failure.
bool Error(std::string_view szCN, std::string_view szF, int nUniqueID, std::string_view szError);
bool Error_ReadByte(std::string_view szCN, std::string_view szF, int nUniqueID);
bool Error_FITB_Insert(std::string_view szCN, std::string_view szF, int nUniqueID,
                       int nGQElement_Answer);

/// The line that `Error` sends.
std::string CreateLog(std::string_view szCN, std::string_view szF, int nUniqueID,
                      std::string_view szError);

}  // namespace cGQ_Error

/// The developer switch under which the screens play games by themselves.
namespace cGQ_Simulator {

bool Active();
/// For the rest of the process.
void SetActive();

void TrainingID_Save(int nTrainingID);
/// The last training id that a game was asked for, -1 before the first.
int TrainingID_Get();

}  // namespace cGQ_Simulator

}  // namespace quorvex
