/*
 * Stands in for the application in tests of code that calls it. Methods draw nothing and instead
 * append to lists that a test reads afterwards: many as text in calls, while views, windows,
 * alerts, messages, faults and traces have lists of their own. Order is therefore known within one
 * list but not between two. Some callbacks handed over are kept in callbacks for a test to run.
 * The object registers itself with cApp when built and withdraws when destroyed.
 */
#include "support/fake_application.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "platform/services.h"
#include "shell/assets.h"

namespace quorvex::test {
namespace {

// Writes a call as text: Note("ssTesting", true, false, false) gives ssTesting(true,false,false).
// Strings appear without quotes, so a comma inside one looks like a separator.
template <class... Arguments>
std::string Note(const char* name, const Arguments&... arguments) {
    std::ostringstream note;
    note << std::boolalpha << name << '(';
    // The exchange yields "" before the first argument and "," from then on. With no arguments the
    // fold is empty and nothing reads the separator, hence maybe_unused.
    [[maybe_unused]] const char* separator = "";
    ((note << std::exchange(separator, ",") << arguments), ...);
    note << ')';
    return note.str();
}

// These error states do not belong to any one FakeApplication, so they would outlast a test and
// affect the next.
void ClearErrors() {
    cError::Application_Clear();
    cError::Internet_Clear();
    cF::ClearShown();
}

}  // namespace

bool IsFaultLine(const std::string& line) {
    // Only the first closing bracket counts, and two spaces must follow it. In "[sW,Get,10]  Could
    // not" it stands at 10 and the line passes; "[a] b" has one space and does not. The comparison
    // stops at the end of a short line, so "[a]" fails too.
    const std::size_t end = line.find(']');
    return line.starts_with('[') && end != std::string::npos && line.compare(end, 3, "]  ") == 0;
}

// Errors left by an earlier test are cleared before cApp is given this object. A second one alive
// at the same time would take the place of the first.
FakeApplication::FakeApplication() : productId(SID::QX) {
    ClearErrors();
    cApp::Set(this);
}

// Leaves cApp with null rather than with a pointer to a destroyed object.
FakeApplication::~FakeApplication() {
    cApp::Set(nullptr);
}

// Clears the shared error state along with the list, so the next fault starts afresh. A second
// call in a row returns an empty list.
std::vector<std::string> FakeApplication::TakeFaults() {
    ClearErrors();
    return std::exchange(faults, {});
}

// Compares whole texts: "ssHome(true)" finds the call, while plain "ssHome" does not match it.
int FakeApplication::Count(const std::string& call) const {
    return static_cast<int>(std::ranges::count(calls, call));
}

void FakeApplication::ShowView(V view) {
    views.push_back(view);
}

void FakeApplication::svKnockout_Match(const std::string& szDescription) {
    calls.push_back(Note("svKnockout_Match", szDescription));
}

void FakeApplication::svUser_Register_EmailAlreadyExists() {
    calls.push_back(Note("svUser_Register_EmailAlreadyExists"));
}

void FakeApplication::HideAll() {
    calls.push_back(Note("HideAll"));
}

void FakeApplication::HideAllWindows() {
    calls.push_back(Note("HideAllWindows"));
}

// Any window is accepted and recorded, with no check that it can be opened.
void FakeApplication::Open(W window) {
    opened.push_back(window);
}

void FakeApplication::ssHome(bool bTryAgainComms) {
    calls.push_back(Note("ssHome", bTryAgainComms));
}

void FakeApplication::ssLevels_LID(int nLID) {
    calls.push_back(Note("ssLevels_LID", nLID));
}

void FakeApplication::ssTraining_Scores(const sQX_Training& /*oQX_Training*/) {
    calls.push_back(Note("ssTraining_Scores"));
}

void FakeApplication::Reload_Training_Scores(bool bTraining_PlayCount_Force_Reload_Request) {
    calls.push_back(Note("Reload_Training_Scores", bTraining_PlayCount_Force_Reload_Request));
}

void FakeApplication::ssMatches_List(int nSSID) {
    calls.push_back(Note("ssMatches_List", nSSID));
}

void FakeApplication::ssMatch_Join(int nSSID, const std::string& szMatch) {
    calls.push_back(Note("ssMatch_Join", nSSID, szMatch));
}

void FakeApplication::ssMatch_Create_Code(int nSSID, const std::string& szMatch) {
    calls.push_back(Note("ssMatch_Create_Code", nSSID, szMatch));
}

void FakeApplication::ssKnockout_Match(const std::string& szMatch) {
    calls.push_back(Note("ssKnockout_Match", szMatch));
}

void FakeApplication::ssKnockout_Match_Reload() {
    calls.push_back(Note("ssKnockout_Match_Reload"));
}

void FakeApplication::ssChallenge_List() {
    calls.push_back(Note("ssChallenge_List"));
}

void FakeApplication::ssUser_Login(
    const std::optional<std::string>& szEmailLoginFromForgotPassword) {
    // No address and an empty address both become ssUser_Login().
    calls.push_back(Note("ssUser_Login", szEmailLoginFromForgotPassword.value_or("")));
}

void FakeApplication::ssUser_Popup_Countries(CountryCallback /*cbCountry*/,
                                             Callback cbCountry_Cancel) {
    calls.push_back(Note("ssUser_Popup_Countries"));
    // Assigning replaces the list, so it holds the callbacks of the latest call that stored some.
    // Here that is the cancel callback alone; the one for a chosen country is dropped.
    callbacks = {std::move(cbCountry_Cancel)};
}

void FakeApplication::ssTesting(bool bAutoStart, bool bTesting_GQ, bool bTesting_GQ_PlayFinished) {
    calls.push_back(Note("ssTesting", bAutoStart, bTesting_GQ, bTesting_GQ_PlayFinished));
}

void FakeApplication::ssTesting_GQ_Dev() {
    calls.push_back(Note("ssTesting_GQ_Dev"));
}

void FakeApplication::ssTesting_GQ_Specific() {
    calls.push_back(Note("ssTesting_GQ_Specific"));
}

void FakeApplication::TryAgainComms_Testing() {
    calls.push_back(Note("TryAgainComms_Testing"));
}

void FakeApplication::ssPlay_Main(Callback cbPlayFinished, Callback functionCancelGame) {
    calls.push_back(Note("ssPlay_Main"));
    // The order is fixed for tests that pick by position: finishing comes first, cancelling
    // second.
    callbacks = {std::move(cbPlayFinished), std::move(functionCancelGame)};
}

// The run is not kept, so a test sees the game's number alone.
void FakeApplication::ssQX_Game(int nGame, const BoardRun& /*run*/) {
    calls.push_back(Note("ssQX_Game", nGame));
}

void FakeApplication::shQX_Play() {
    calls.push_back(Note("shQX_Play"));
}

void FakeApplication::SetScreen_Play_IncrementQuestionNumber() {
    calls.push_back(Note("SetScreen_Play_IncrementQuestionNumber"));
}

void FakeApplication::ssPlay_Timeout(Callback functionContinue) {
    calls.push_back(Note("ssPlay_Timeout"));
    // No timer runs here; the game goes on when the test calls this.
    callbacks = {std::move(functionContinue)};
}

void FakeApplication::ssPlay_Results(Callback cbButtonContinue, bool bGameCorrectSource) {
    calls.push_back(Note("ssPlay_Results", bGameCorrectSource));
    callbacks = {std::move(cbButtonContinue)};
}

void FakeApplication::Background_Game() {
    calls.push_back(Note("Background_Game"));
}

void FakeApplication::Background_App() {
    calls.push_back(Note("Background_App"));
}

// Notes the request and changes no user state, so code under test still finds the user it had.
void FakeApplication::LogOut_User() {
    calls.push_back(Note("LogOut_User"));
}

void FakeApplication::TB_SetUser(const std::string& szFirstName, const std::string& szLastName,
                                 const std::string& szCountry) {
    calls.push_back(Note("TB_SetUser", szFirstName, szLastName, szCountry));
}

void FakeApplication::tmaError(int nTMA) {
    alerts.push_back(nTMA);
    // The code is read at the moment of the alert, because the shared error state can change
    // before the test looks. A blank code is stored as "", and both lists grow by one, so
    // alerts.at(2) goes with errorCodes.at(2).
    const std::string code = cF::ErrorCode(true);
    errorCodes.push_back(code == G::FATAL_ERROR_CODE_BLANK ? "" : code);
}

void FakeApplication::tmaStartup() {
    calls.push_back(Note("tmaStartup"));
}

void FakeApplication::TMA_PercentageComplete(const std::string& szPercentageComplete) {
    calls.push_back(Note("TMA_PercentageComplete", szPercentageComplete));
}

void FakeApplication::tmaMM_Stage2(int nSecondsRemaining) {
    calls.push_back(Note("tmaMM_Stage2", nSecondsRemaining));
}

void FakeApplication::shTMA() {
    calls.push_back(Note("shTMA"));
}

void FakeApplication::ShowScreen_AM() {
    calls.push_back(Note("ShowScreen_AM"));
}

void FakeApplication::Startup_Comms() {
    calls.push_back(Note("Startup_Comms"));
}

void FakeApplication::tmaComms_Invisible() {
    calls.push_back(Note("tmaComms_Invisible"));
}

void FakeApplication::tmaComms_Communicating() {
    calls.push_back(Note("tmaComms_Communicating"));
}

void FakeApplication::tmaComms_Clear() {
    calls.push_back(Note("tmaComms_Clear"));
}

void FakeApplication::CWS_Start() {
    calls.push_back(Note("CWS_Start"));
}

void FakeApplication::CWS_Hide() {
    calls.push_back(Note("CWS_Hide"));
}

void FakeApplication::ssMM_Stage1(int nSecondsRemaining) {
    calls.push_back(Note("ssMM_Stage1", nSecondsRemaining));
}

void FakeApplication::shMM_Stage1() {
    calls.push_back(Note("shMM_Stage1"));
}

void FakeApplication::ssTMO(Message message) {
    // Kept as a whole, so a test can look at the parts of the message rather than at a line of
    // text.
    messages.push_back(std::move(message));
}

void FakeApplication::shTMO() {
    calls.push_back(Note("shTMO"));
}

void FakeApplication::ssTMS_Level_Reset(Callback cbReset) {
    calls.push_back(Note("ssTMS_Level_Reset"));
    // The question is not shown; running the kept callback stands for a yes.
    callbacks = {std::move(cbReset)};
}

void FakeApplication::ssTMS_TrainingReset(bool bAll, Callback cbReset) {
    calls.push_back(Note("ssTMS_TrainingReset", bAll));
    callbacks = {std::move(cbReset)};
}

void FakeApplication::ssTMS_Match_Copy(Callback cbYes) {
    calls.push_back(Note("ssTMS_Match_Copy"));
    callbacks = {std::move(cbYes)};
}

void FakeApplication::ssTMS_Matches_RemoveAll(Callback ckTMS_RemoveAll) {
    calls.push_back(Note("ssTMS_Matches_RemoveAll"));
    callbacks = {std::move(ckTMS_RemoveAll)};
}

void FakeApplication::shTMS_Matches_RemoveAll() {
    calls.push_back(Note("shTMS_Matches_RemoveAll"));
}

void FakeApplication::ssTMS_Match_Join(const std::string& szMatch, const std::string& szDescription,
                                       MatchCallback /*cbTMS_Join*/,
                                       MatchCallback /*cbTMS_Ignore*/) {
    // Neither callback is kept, so a test can check that the question was put but cannot answer it
    // through this object.
    calls.push_back(Note("ssTMS_Match_Join", szMatch, szDescription));
}

void FakeApplication::shTMS_Matches_AutoJoin() {
    calls.push_back(Note("shTMS_Matches_AutoJoin"));
}

void FakeApplication::ssTMS_Match_Incorrect(const std::string& szCorrect_App,
                                            const std::string& szCorrect_Section) {
    calls.push_back(Note("ssTMS_Match_Incorrect", szCorrect_App, szCorrect_Section));
}

void FakeApplication::ssTMS_CWS() {
    calls.push_back(Note("ssTMS_CWS"));
}

void FakeApplication::shTMO_CWS() {
    calls.push_back(Note("shTMO_CWS"));
}

void FakeApplication::ssTMS_GQ_Testing(const std::string& szDescription) {
    calls.push_back(Note("ssTMS_GQ_Testing", szDescription));
}

void FakeApplication::tmcAdd(const std::string& sz) {
    // These lines stay apart from those of tmdAdd and are not searched for faults.
    commsTraces.push_back(sz);
}

void FakeApplication::tmcHide() {
    calls.push_back(Note("tmcHide"));
}

// A line in the form of a fault goes to faults, which TakeFaults empties, and any other to traces,
// so a test can demand exact faults without sifting the rest.
void FakeApplication::tmdAdd(const std::string& sz) {
    (IsFaultLine(sz) ? faults : traces).push_back(sz);
}

void FakeApplication::tmdHide() {
    calls.push_back(Note("tmdHide"));
}

void FakeApplication::ShowPlainAlert(const std::string& sz) {
    calls.push_back(Note("ShowPlainAlert", sz));
}

platform::PicturePointer FakeApplication::GetBitmap(std::string_view szGID) {
    // Without installed pictures the lookup is skipped and the caller gets null.
    return platform::Installed().pictures != nullptr ? LookUpPicture(szGID) : nullptr;
}

void FakeApplication::QX_Sounds_Start() {
    calls.push_back(Note("QX_Sounds_Start"));
}

void FakeApplication::QX_Sound_Play_Start() {
    calls.push_back(Note("QX_Sound_Play_Start"));
}

void FakeApplication::QX_Sound_Play_Finish() {
    calls.push_back(Note("QX_Sound_Play_Finish"));
}

void FakeApplication::LogError(const std::string& line) {
    logLines.push_back(line);
}

bool FakeApplication::SendsErrorMessages() const {
    // Answers from a field, so a change to it shows at the next call.
    return sendsErrorMessages;
}

int FakeApplication::ProductId() const {
    // The constructor sets this to SID::QX, which holds until the field is changed.
    return productId;
}

}  // namespace quorvex::test
