#pragma once

#include <string>
#include <vector>

#include "foundation/application.h"

namespace quorvex::test {

/// True for a line in the form that the fault reporter writes: "[cUC,UC,10]  text".
bool IsFaultLine(const std::string& line);

/// An application that only takes notes. It is the one in `cApp` while it lives, and starts with
/// no error state set. Derive from it to make a call do more.
class FakeApplication : public Application {
public:
    FakeApplication();
    ~FakeApplication() override;

    /// The faults so far. It forgets them and clears the error states, as Try Again does, so that
    /// the next fault is shown as well.
    std::vector<std::string> TakeFaults();
    /// How many of `calls` are exactly this one.
    int Count(const std::string& call) const;

    /// Every call that has no list of its own, with its plain arguments: "ssLevels_LID(3)",
    /// "TB_SetUser(Ann,,)", "shTMO()".
    std::vector<std::string> calls;
    /// The lines of the shown faults: "[cUC,UC,10]  Function call failed!".
    std::vector<std::string> faults;
    /// The `TID::TMA_ERROR_...` ids.
    std::vector<int> alerts;
    /// The error code that each of `alerts` would show, or the empty text.
    std::vector<std::string> errorCodes;
    std::vector<std::string> logLines;
    /// What the debug console got, besides `faults`.
    std::vector<std::string> traces;
    std::vector<std::string> commsTraces;
    std::vector<W> opened;
    std::vector<V> views;
    std::vector<Message> messages;
    /// The plain callbacks that the latest call with any was given, in their order.
    std::vector<Callback> callbacks;

    bool sendsErrorMessages = true;
    int productId;

    void ShowView(V view) override;
    void svKnockout_Match(const std::string& szDescription) override;
    void svUser_Register_EmailAlreadyExists() override;
    void HideAll() override;
    void HideAllWindows() override;
    void Open(W window) override;
    void ssHome(bool bTryAgainComms) override;
    void ssLevels_LID(int nLID) override;
    void ssTraining_Scores(const sQX_Training& oQX_Training) override;
    void Reload_Training_Scores(bool bTraining_PlayCount_Force_Reload_Request) override;
    void ssMatches_List(int nSSID) override;
    void ssMatch_Join(int nSSID, const std::string& szMatch) override;
    void ssMatch_Create_Code(int nSSID, const std::string& szMatch) override;
    void ssKnockout_Match(const std::string& szMatch) override;
    void ssKnockout_Match_Reload() override;
    void ssChallenge_List() override;
    void ssUser_Login(const std::optional<std::string>& szEmailLoginFromForgotPassword) override;
    void ssUser_Popup_Countries(CountryCallback cbCountry, Callback cbCountry_Cancel) override;
    void ssTesting(bool bAutoStart, bool bTesting_GQ, bool bTesting_GQ_PlayFinished) override;
    void ssTesting_GQ_Dev() override;
    void ssTesting_GQ_Specific() override;
    void TryAgainComms_Testing() override;
    void ssPlay_Main(Callback cbPlayFinished, Callback functionCancelGame) override;
    void ssQX_Game(int nGame, const BoardRun& run) override;
    void shQX_Play() override;
    void SetScreen_Play_IncrementQuestionNumber() override;
    void ssPlay_Timeout(Callback functionContinue) override;
    void ssPlay_Results(Callback cbButtonContinue, bool bGameCorrectSource) override;
    void Background_Game() override;
    void Background_App() override;
    void LogOut_User() override;
    void TB_SetUser(const std::string& szFirstName, const std::string& szLastName,
                    const std::string& szCountry) override;
    void tmaError(int nTMA) override;
    void tmaStartup() override;
    void TMA_PercentageComplete(const std::string& szPercentageComplete) override;
    void tmaMM_Stage2(int nSecondsRemaining) override;
    void shTMA() override;
    void ShowScreen_AM() override;
    void Startup_Comms() override;
    void tmaComms_Invisible() override;
    void tmaComms_Communicating() override;
    void tmaComms_Clear() override;
    void CWS_Start() override;
    void CWS_Hide() override;
    void ssMM_Stage1(int nSecondsRemaining) override;
    void shMM_Stage1() override;
    void ssTMO(Message message) override;
    void shTMO() override;
    void ssTMS_Level_Reset(Callback cbReset) override;
    void ssTMS_TrainingReset(bool bAll, Callback cbReset) override;
    void ssTMS_Match_Copy(Callback cbYes) override;
    void ssTMS_Matches_RemoveAll(Callback ckTMS_RemoveAll) override;
    void shTMS_Matches_RemoveAll() override;
    void ssTMS_Match_Join(const std::string& szMatch, const std::string& szDescription,
                          MatchCallback cbTMS_Join, MatchCallback cbTMS_Ignore) override;
    void shTMS_Matches_AutoJoin() override;
    void ssTMS_Match_Incorrect(const std::string& szCorrect_App,
                               const std::string& szCorrect_Section) override;
    void ssTMS_CWS() override;
    void shTMO_CWS() override;
    void ssTMS_GQ_Testing(const std::string& szDescription) override;
    void tmcAdd(const std::string& sz) override;
    void tmcHide() override;
    void tmdAdd(const std::string& sz) override;
    void tmdHide() override;
    void ShowPlainAlert(const std::string& sz) override;
    platform::PicturePointer GetBitmap(std::string_view szGID) override;
    void QX_Sounds_Start() override;
    void QX_Sound_Play_Start() override;
    void QX_Sound_Play_Finish() override;
    void LogError(const std::string& line) override;
    bool SendsErrorMessages() const override;
    int ProductId() const override;
};

}  // namespace quorvex::test
