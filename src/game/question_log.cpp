/*
 * Builds one-line reports of problems with game questions and writes them to the question log, and
 * holds the simulator's settings. The source and details are remembered between calls and added to
 * every line, so they must be set before a problem is reported.
 */
#include "game/question_log.h"

#include "link/server_log.h"

namespace quorvex {

namespace cGQ_Error {
namespace {

std::string g_szSource;
std::string g_szDetails;
bool g_bCorrectScreen = false;

// Empty parts are left out: problem "P" with source "S" and no details gives "[Error: P] [Source:
// S]".
std::string Line(std::string_view problem) {
    std::string line = "[Error: " + std::string(problem) + "]";
    if (!g_szSource.empty()) {
        line += " [Source: " + g_szSource + "]";
    }
    if (!g_szDetails.empty()) {
        line += " [Details: " + g_szDetails + "]";
    }
    return line;
}

}  // namespace

void Initialise(bool bCorrectScreen) {
    g_bCorrectScreen = bCorrectScreen;
    // The source is kept, and labels further lines until `Source` replaces it.
    g_szDetails.clear();
}

void Source(std::string_view szSource) {
    g_szSource = szSource;
}

void Details(std::string_view sz) {
    // Appended without a separator: "ab" and then "cd" are logged as "abcd".
    g_szDetails += sz;
}

void FITB_Set() {
    if (g_bCorrectScreen) {
        cLog::GQ(Line("FITB Set but in correct!"));
    }
}

void Caught(std::string_view szCN, std::string_view szF, int nUniqueID) {
    Error(szCN, szF, nUniqueID, "Caught");
}

bool Error(std::string_view szCN, std::string_view szF, int nUniqueID, std::string_view szError) {
    cLog::GQ(CreateLog(szCN, szF, nUniqueID, szError));
    // Always true, so a caller can report a failure and return it in one statement.
    return true;
}

bool Error_ReadByte(std::string_view szCN, std::string_view szF, int nUniqueID) {
    return Error(szCN, szF, nUniqueID, "ReadByte");
}

bool Error_FITB_Insert(std::string_view szCN, std::string_view szF, int nUniqueID,
                       int nGQElement_Answer) {
    return Error(szCN, szF, nUniqueID,
                 "FITB_Insert,Unhandled nGQElement_Answer," + std::to_string(nGQElement_Answer));
}

std::string CreateLog(std::string_view szCN, std::string_view szF, int nUniqueID,
                      std::string_view szError) {
    return Line(std::string(szCN) + "," + std::string(szF) + "," + std::to_string(nUniqueID) +
                ", " + std::string(szError));
}

}  // namespace cGQ_Error

namespace cGQ_Simulator {
namespace {

bool g_bActive = false;
int g_nTrainingID = -1;

}  // namespace

bool Active() {
    return g_bActive;
}

void SetActive() {
    // Nothing here resets it, so it holds for the rest of the run.
    g_bActive = true;
}

void TrainingID_Save(int nTrainingID) {
    g_nTrainingID = nTrainingID;
}

int TrainingID_Get() {
    return g_nTrainingID;
}

}  // namespace cGQ_Simulator

}  // namespace quorvex
