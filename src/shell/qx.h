#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/application.h"
#include "foundation/interval.h"
#include "foundation/lifetime.h"
#include "screen/windows.h"
#include "shell/screen_table.h"

namespace quorvex {

class CWS;
class Dialog;
class MM_Stage1;
class TitleBar;
class TMA;
class TMA_Comms;
class TMO;
class TMS_CWS;
class TMS_GQ_Testing;

/// The application object: it owns every screen and overlay, runs start-up, and opens, shows and
/// leaves screens. There is one in a process, and it starts from the event loop.
///
/// Its operations are in startup.cpp, navigation.cpp, overlays.cpp and the <area>_screens.cpp
/// files.
class QX : public ui::Canvas, public Application {
public:
    explicit QX(ui::Stage& stage);
    ~QX() override;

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
    /// Nothing in the game opens it.
    void ssDebug();

    void ssPlay_Main(Callback cbPlayFinished, Callback functionCancelGame) override;
    void ssQX_Game(int nGame, const BoardRun& run) override;
    void shQX_Play() override;
    void SetScreen_Play_IncrementQuestionNumber() override;
    void ssPlay_Timeout(Callback functionContinue) override;
    void ssPlay_Results(Callback cbButtonContinue, bool bGameCorrectSource) override;
    void Background_Game() override;
    void Background_App() override;

    void LogOut_User() override;
    /// The hook runs after every successful login, before Home opens.
    static void SetCB_LoginComplete(const Callback& cbLoginComplete);
    void TB_SetUser(const std::string& szFirstName, const std::string& szLastName,
                    const std::string& szCountry) override;

    void tmaError(int nTMA) override;
    void tmaStartup() override;
    void TMA_PercentageComplete(const std::string& szPercentageComplete) override;
    void tmaMM_Stage2(int nSecondsRemaining) override;
    void shTMA() override;
    void ShowScreen_AM() override;
    void Startup_Comms() override;
    void Startup_MM_Restart() override;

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

private:
    /// The name in its fault reports.
    static constexpr std::string_view CN = "QX_Startup_Main";

    /// A developer console, which keeps itself on top from its first line until it is hidden.
    struct Console {
        Screen* overlay = nullptr;
        std::function<void(const std::string&)> add;
        cInterval raiser;
    };

    void CreationComplete() override { QX_Startup(); }
    void QX_Startup();
    void cbDim();
    /// The size that the scaler fits the design into.
    ui::Size ScalerStageSize() const;
    /// Scales and places everything again for the window's new size.
    void StageResized();
    void RegisterWindows();
    /// Puts the screens and overlays that hold the design area at its offsets.
    void CentreScreens();
    void CM_Startup();
    void Comms();
    void cbUT_Add();
    void UR_Add_Test();
    void CM_Startup_Finished();
    /// The results of a game whose upload was answered only when sent again at start-up.
    void ShowResentResults();

    /// Places a screen in the middle of the stage, where the design area lies.
    static void TBC(ui::Component& oScreen);
    /// Throws for a window that has no row.
    ScreenRow& RowOf(W window);
    void ShowScreen(V nV, const std::string& szTitle, const Callback& cbBack, bool bUserButtons,
                    bool bActuallyHide);
    /// Opens a screen in the way that its row says. `start` runs once the screen has been created.
    void Enter(W window, std::function<void(Screen&)> start);

    /// `Enter` for a screen whose `Start` takes arguments.
    template <class ScreenClass, class... Arguments>
    void OpenWith(W window, Arguments... arguments) {
        Enter(window, [arguments...](Screen& screen) {
            dynamic_cast<ScreenClass&>(screen).Start(arguments...);
        });
    }

    /// Makes a guarded call into a screen, on behalf of the operation `F`, without opening it.
    template <class ScreenClass, class Call>
    static void Tell(W window, std::string_view F, Call call) {
        if (Screen* const screen = cW::Get(window)) {
            Guard(CN, F, 10, [&] { std::invoke(call, dynamic_cast<ScreenClass&>(*screen)); });
        }
    }

    void MakeOverlays();
    void MakeDeveloperOverlays();

    /// Makes an overlay, invisible and above those made before it.
    template <class OverlayClass, class... Arguments>
    OverlayClass* MakeOverlay(Arguments... arguments) {
        OverlayClass* overlay = nullptr;
        overlayLayer_.Add(ui::Make<OverlayClass>(arguments...).Keep(overlay).Invisible());
        return overlay;
    }

    /// Raises an overlay above all the others, starts it and shows it.
    template <class OverlayClass, class... Arguments>
    static void ShowOverlay(OverlayClass& overlay, Arguments... arguments) {
        ShowOnTop(overlay);
        ss(overlay, std::move(arguments)...);
    }

    /// Shows an overlay above all the others.
    static void ShowOnTop(Screen& overlay);
    /// Hides every overlay but the alert, and shows that.
    void ShowAlert(int nTMA, int nArgument1 = 0);
    void AddToConsole(Console& console, std::string_view key, const std::string& sz);
    static void HideConsole(Console& console);

    ui::Stage& stage_;

    // From the bottom to the top. No screen ever gets above an overlay, whenever it is first
    // opened.
    ui::Canvas QX_Background;
    ui::Canvas QX_Background_Game;
    ui::Canvas windowLayer_;
    ui::Canvas overlayLayer_;

    ScreenTable rows_;
    std::map<W, std::unique_ptr<Screen>> screens_;
    std::unique_ptr<TitleBar> titleBar_;
    /// Of two screens opened before either has been created, only the later one starts.
    Lifetime latestOpening_;

    TMA* g_oTMA = nullptr;
    TMA_Comms* g_oTMA_Comms = nullptr;
    CWS* g_oCWS = nullptr;
    MM_Stage1* g_oMM_Stage1 = nullptr;
    TMO* g_oTMO = nullptr;
    Dialog* g_oTMS_Level_Reset = nullptr;
    Dialog* g_oTMS_Match_Copy = nullptr;
    Dialog* g_oTMS_Match_Incorrect = nullptr;
    Dialog* g_oTMS_Match_Join = nullptr;
    Dialog* g_oTMS_Matches_RemoveAll = nullptr;
    Dialog* g_oTMS_TrainingReset = nullptr;

    TMS_CWS* g_oTMS_CWS = nullptr;
    TMS_GQ_Testing* g_oTMS_GQ_Testing = nullptr;
    Console g_oTMC;
    Console g_oTMD;

    /// The restart step, once start-up has got that far.
    Callback g_cbComms;
    /// The callback of the level reset dialog's first opening.
    Callback g_cbLevel_Reset;
    /// The kind of match that was listed last.
    std::optional<int> g_nSSID;
    /// The code of the match that was opened last.
    std::string g_szMatch;
    bool soundsPrimed_ = false;
    /// The scaler has been started, so a new stage size is for it to follow.
    bool scaled_ = false;
};

}  // namespace quorvex
