#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/fault.h"
#include "foundation/view_ids.h"

namespace quorvex {

namespace platform {
class Picture;
using PicturePointer = std::shared_ptr<const Picture>;
}  // namespace platform

struct BoardRun;
struct sQX_Training;

using MatchCallback = std::function<void(const std::string& szMatch)>;
using CountryCallback = std::function<void(int nCountryCode, const std::string& szName)>;

/// Asks `ssMatches_List` for the kind of match that was listed last.
inline constexpr int kPreviousMatchKind = -111;

/// What the message box shows. Empty lines take no room.
struct Message {
    std::string szTitle{};
    std::string sz1{};
    std::string sz2{};
    std::string sz3{};
    std::string sz4{};
    Callback cbOkay{};
};

/// The application object as the rest of the game sees it: every call upward goes through here.
///
/// The prefixes are `ss` to open a screen or an overlay, `sv` to show a view, `sh` to hide, and
/// `tma` for the full-screen alert.
class Application {
public:
    virtual ~Application() = default;

    // Views

    /// Shows the view with its title, Back action and user area. A screen calls it from its
    /// `Start`. Like every view switch it does nothing while an error state is set.
    virtual void ShowView(V view) = 0;
    /// The match page's view, under the match's description.
    virtual void svKnockout_Match(const std::string& szDescription) = 0;
    /// Back to the registration form, which says that the address is taken.
    virtual void svUser_Register_EmailAlreadyExists() = 0;
    /// The empty view: only the title bar stays, without a title.
    virtual void HideAll() = 0;
    /// Hides every window, the title bar too, without changing the current view.
    virtual void HideAllWindows() = 0;

    // Openers

    /// Opens a screen that takes no arguments, or with its default ones.
    virtual void Open(W window) = 0;
    virtual void ssHome(bool bTryAgainComms) = 0;
    virtual void ssLevels_LID(int nLID) = 0;
    virtual void ssTraining_Scores(const sQX_Training& oQX_Training) = 0;
    virtual void Reload_Training_Scores(bool bTraining_PlayCount_Force_Reload_Request) = 0;
    /// Takes an `SSID` or `kPreviousMatchKind`.
    virtual void ssMatches_List(int nSSID) = 0;
    virtual void ssMatch_Join(int nSSID, const std::string& szMatch) = 0;
    virtual void ssMatch_Create_Code(int nSSID, const std::string& szMatch) = 0;
    virtual void ssKnockout_Match(const std::string& szMatch) = 0;
    virtual void ssKnockout_Match_Reload() = 0;
    /// Empties the view and opens nothing: there are no challenge matches in this game.
    virtual void ssChallenge_List() = 0;
    virtual void ssUser_Login(const std::optional<std::string>& szEmailLoginFromForgotPassword) = 0;
    virtual void ssUser_Popup_Countries(CountryCallback cbCountry, Callback cbCountry_Cancel) = 0;
    virtual void ssTesting(bool bAutoStart, bool bTesting_GQ, bool bTesting_GQ_PlayFinished) = 0;
    virtual void ssTesting_GQ_Dev() = 0;
    virtual void ssTesting_GQ_Specific() = 0;
    virtual void TryAgainComms_Testing() = 0;

    // Playing a game

    virtual void ssPlay_Main(Callback cbPlayFinished, Callback functionCancelGame) = 0;
    /// Opens the board of a game style (`TID::QX_GAME_...`).
    virtual void ssQX_Game(int nGame, const BoardRun& run) = 0;
    /// Makes the four board hosts invisible, without a view switch.
    virtual void shQX_Play() = 0;
    virtual void SetScreen_Play_IncrementQuestionNumber() = 0;
    virtual void ssPlay_Timeout(Callback functionContinue) = 0;
    virtual void ssPlay_Results(Callback cbButtonContinue, bool bGameCorrectSource) = 0;
    virtual void Background_Game() = 0;
    virtual void Background_App() = 0;

    // The user

    /// Signs out, fetches a new temporary identity and then opens Home.
    virtual void LogOut_User() = 0;
    virtual void TB_SetUser(const std::string& szFirstName, const std::string& szLastName,
                            const std::string& szCountry) = 0;

    // The full-screen alert and restarting

    /// Replaces every screen by the panel of one of the `TID::TMA_ERROR_...` ids.
    virtual void tmaError(int nTMA) = 0;
    virtual void tmaStartup() = 0;
    virtual void TMA_PercentageComplete(const std::string& szPercentageComplete) = 0;
    /// The blocking maintenance panel; -1 shows no time.
    virtual void tmaMM_Stage2(int nSecondsRemaining) = 0;
    virtual void shTMA() = 0;
    /// Switches to the alert's view, in which no window shows.
    virtual void ShowScreen_AM() = 0;
    /// Runs the server part of start-up again, which ends on the first screen.
    virtual void Startup_Comms() = 0;
    /// The same at the end of a maintenance, whatever went wrong while that lasted.
    virtual void Startup_MM_Restart() { Startup_Comms(); }

    // Overlays. The request overlay is driven through `cComms`, the message box through `tmo`.

    virtual void tmaComms_Invisible() = 0;
    virtual void tmaComms_Communicating() = 0;
    virtual void tmaComms_Clear() = 0;
    virtual void CWS_Start() = 0;
    virtual void CWS_Hide() = 0;
    virtual void ssMM_Stage1(int nSecondsRemaining) = 0;
    virtual void shMM_Stage1() = 0;
    virtual void ssTMO(Message message) = 0;
    virtual void shTMO() = 0;

    // Dialogs

    /// The dialog keeps the callback of its first opening, so that must stay good for later ones.
    virtual void ssTMS_Level_Reset(Callback cbReset) = 0;
    virtual void ssTMS_TrainingReset(bool bAll, Callback cbReset) = 0;
    virtual void ssTMS_Match_Copy(Callback cbYes) = 0;
    virtual void ssTMS_Matches_RemoveAll(Callback ckTMS_RemoveAll) = 0;
    virtual void shTMS_Matches_RemoveAll() = 0;
    virtual void ssTMS_Match_Join(const std::string& szMatch, const std::string& szDescription,
                                  MatchCallback cbTMS_Join, MatchCallback cbTMS_Ignore) = 0;
    virtual void shTMS_Matches_AutoJoin() = 0;
    virtual void ssTMS_Match_Incorrect(const std::string& szCorrect_App,
                                       const std::string& szCorrect_Section) = 0;

    // Developer dialogs and consoles. The consoles are fed through `tm`.

    virtual void ssTMS_CWS() = 0;
    virtual void shTMO_CWS() = 0;
    virtual void ssTMS_GQ_Testing(const std::string& szDescription) = 0;
    virtual void tmcAdd(const std::string& sz) = 0;
    virtual void tmcHide() = 0;
    virtual void tmdAdd(const std::string& sz) = 0;
    virtual void tmdHide() = 0;
    /// The toolkit's plain alert box.
    virtual void ShowPlainAlert(const std::string& sz) = 0;

    // Pictures and sounds

    /// The picture of a graphic id; a button's id comes after the button style's prefix. An unknown
    /// id is a fault and gives null.
    virtual platform::PicturePointer GetBitmap(std::string_view szGID) = 0;
    virtual void QX_Sounds_Start() = 0;
    virtual void QX_Sound_Play_Start() = 0;
    virtual void QX_Sound_Play_Finish() = 0;

    // What the folders below the server link need of it

    /// Sends a line of the error kind to the server's log.
    virtual void LogError(const std::string& line) = 0;
    /// False if the signed-in user has switched error messages off.
    virtual bool SendsErrorMessages() const = 0;
    /// The running product's `SID`.
    virtual int ProductId() const = 0;
};

/// Holds the application object.
namespace cApp {

/// Null empties the holder.
void Set(Application* oApplication);
/// While there is none, reports "Application not set!" and throws to the caller's guard.
Application& Get();
/// Null while there is none.
Application* Find();

}  // namespace cApp

/// Guarded forwarders to the application's most used operations.
namespace s {

void HideAll();
void shTMO();
void ssHome();
void ssMatches_List(int nSSID = kPreviousMatchKind);
void ssPlay_Main(Callback cbPlayFinished, Callback functionCancelGame);
void ssUser_Edit();
platform::PicturePointer GetBitmap(std::string_view szGID);
/// For tiled fills. Pictures never change, so this shares the picture instead of copying it.
platform::PicturePointer GetBitmapData(std::string_view szGID);

}  // namespace s

/// The gate through which the server link raises and removes the request overlay.
namespace cComms {

/// Until `Enable`, requests raise no overlay.
void Disable();
void Enable();
/// Raises the overlay with nothing on it, so that it only holds back taps.
void Invisible();
void Communicating();
/// Removes the overlay, also while the gate is disabled.
void Clear();

}  // namespace cComms

/// Whether Home has been shown yet.
namespace cHome {

void Set();
bool Get();

}  // namespace cHome

/// Whether this is a mobile application.
namespace cMobileApp {

void Set();
bool Get();

}  // namespace cMobileApp

}  // namespace quorvex
