/*
 * Builds the application object and takes it through start-up. The constructor makes the screens
 * and overlays; QX_Startup then registers the application and starts the scaler, whose callback
 * cbDim attaches the layers, registers the windows and calls CM_Startup. From there Comms starts
 * the server link, cbUT_Add may register a test user, and CM_Startup_Finished opens the first
 * screen. The steps are chained by callbacks, so one that does not call the next halts start-up
 * there. Comms is kept in g_cbComms so that the chain can be run again from the server link
 * onwards.
 */
#include <iterator>

#include "devtools/test_overlays.h"
#include "dialogs/alert.h"
#include "dialogs/banners.h"
#include "foundation/bits.h"
#include "foundation/build.h"
#include "foundation/configuration.h"
#include "foundation/random.h"
#include "foundation/settings.h"
#include "game/game_commands.h"
#include "game/glyphs.h"
#include "link/account_commands.h"
#include "link/current_user.h"
#include "link/play_counts.h"
#include "link/request_queue.h"
#include "link/server_address.h"
#include "link/server_log.h"
#include "link/startup_exchanges.h"
#include "protocol/type_ids.h"
#include "screen/scaling.h"
#include "shell/qx.h"
#include "shell/title_bar.h"
#include "ui/stage.h"

namespace quorvex {

QX::QX(ui::Stage& stage) : stage_(stage), titleBar_(std::make_unique<TitleBar>()) {
    for (const auto table : {HomeScreens, PlayScreens, SinglePlayerScreens, KnockoutScreens,
                             AccountScreens, DeveloperScreens}) {
        std::ranges::move(table(), std::back_inserter(rows_));
    }
    // A row of an Unbuilt screen has no make function. It stays in rows_ but gets no entry in
    // screens_, so RegisterWindows never registers its window.
    for (const ScreenRow& row : rows_) {
        if (row.kind.make != nullptr) {
            screens_[row.window] = row.kind.make();
        }
    }
    MakeOverlays();

    // Hidden until cbDim has sized the layers and filled the backgrounds.
    SetVisible(false);
    stage_.OnUncaught([] { cF::Caught(CN, "Stage", 10); });
    stage_.OnResize([this] { StageResized(); });
    // Comes after the overlays and handlers are in place, because start-up, entered through
    // CreationComplete, relies on them: cbDim begins with tmaStartup.
    stage_.Root().Attach(*this);
}

QX::~QX() {
    cTCP_Request::Reset();
    cApp::Set(nullptr);
}

void QX::QX_Startup() {
    // Comes first, since code elsewhere reaches this object through cApp::Get.
    cApp::Set(this);
    cLog::Set("QX");
    cServer::Set(SID::QX, SVR::QX);
    cNI_Digits_Local::Setup();

    const ui::Size size = ScalerStageSize();
    // Set before the scaler starts, so that from here on StageResized passes new sizes to it.
    scaled_ = true;
    cDim::Start([this] { cbDim(); }, *this, static_cast<int>(size.width),
                static_cast<int>(size.height));
}

// On Android this is the size of the stage itself; on other platforms it is the full-screen size,
// whatever size the stage has.
ui::Size QX::ScalerStageSize() const {
    const platform::Window& window = stage_.GetWindow();
    return cBuild::Android() ? window.StageSize() : window.FullScreenSize();
}

void QX::StageResized() {
    // Before start-up the scaler has not run, and it will read the new size itself.
    if (scaled_) {
        const ui::Size size = ScalerStageSize();
        cDim::Resize(*this, static_cast<int>(size.width), static_cast<int>(size.height));
        CentreScreens();
    }
}

void QX::cbDim() {
    // First of all, so that a fault in any later step replaces it.
    tmaStartup();
    // The order of this list is the stacking order: each layer is attached above the one before,
    // which keeps overlays over screens.
    for (ui::Canvas* layer : {&QX_Background, &QX_Background_Game, &windowLayer_, &overlayLayer_}) {
        layer->SetSize(Full, Full);
        Attach(*layer);
    }
    cGraphic::Fill(QX_Background, GID::QX_APP);
    cGraphic::Fill(QX_Background_Game, GID::QX_GAME_BACK);
    Background_App();
    SetVisible(true);

    // Windows must be registered before CM_Startup, as the steps that follow it open screens by
    // window.
    RegisterWindows();
    CentreScreens();
    cNI::SetActive_GQ();
    cDB_Training_PlayCount::Initialise(SID::QX);
    CM_Startup();
}

void QX::RegisterWindows() {
    cW::Setup(windowLayer_);
    cW::Add(W::TITLE_BAR, *titleBar_);
    // The title bar is shown in all views first, and the loop below then takes it out of those
    // whose row has kNoTitleBar.
    cV::SetShowAll(W::TITLE_BAR);
    Tell<TitleBar>(W::TITLE_BAR, "TB_Start", &TitleBar::Start);

    for (const auto& [window, screen] : screens_) {
        const ScreenRow& row = RowOf(window);
        cW::Add(window, *screen);
        if (row.Has(kBoard)) {
            // A board's view holds two windows, the play screen and the board itself, so showing
            // that one view brings up both.
            cV::SetShow(row.view, W::PLAY_MAIN);
        }
        cV::SetShow(row.view, window);
        if (row.Has(kNoTitleBar)) {
            cV::SetHide(row.view, W::TITLE_BAR);
        }
    }
    // The play screen's second view.
    cV::SetShow(V::PLAY_MAIN, W::PLAY_MAIN);
    cV::SetHide(V::PLAY_MAIN, W::TITLE_BAR);
}

// Dereferences the four overlays without a check, so MakeOverlays must have run. It is called
// again after each rescaling, since the offsets of the design area change with the stage.
void QX::CentreScreens() {
    for (ui::Component* overlay : std::initializer_list<ui::Component*>{
             g_oCWS, g_oMM_Stage1, g_oTMS_CWS, g_oTMS_GQ_Testing}) {
        TBC(*overlay);
    }
    for (const auto& [window, screen] : screens_) {
        if (!RowOf(window).Has(kWholeStage)) {
            TBC(*screen);
        }
    }
}

void QX::CM_Startup() {
    // Stored before the first attempt, so that Startup_Comms can repeat the link if that attempt
    // fails. Until then Startup_Comms only reports a null callback.
    g_cbComms = [this] { Comms(); };
    cUR_Dialog::Setup(cServer::SID());
    SetCB_LoginComplete([] {});
    g_oTMA->SetApplicationComplete();
    Comms();
}

void QX::Comms() {
    StartServerLink([this] { cbUT_Add(); });
}

void QX::cbUT_Add() {
    if (cINI::MB(INI::UR_ADD_TEST) && cSC_UR::NotLoggedIn()) {
        UR_Add_Test();
    } else {
        CM_Startup_Finished();
    }
}

void QX::UR_Add_Test() {
    // Only the request limit stops start-up here. Any other outcome, whatever its return code,
    // goes on to the first screen.
    const auto cbUR_Add_Test = [this](int /*nRC*/, bool bRequestLimit) {
        if (bRequestLimit) {
            cF::Error(CN, "cbUR_Add_Test", 10, "Trying to add test user but Request Limit!");
        } else {
            CM_Startup_Finished();
        }
    };
    const std::string name = cMyRand::ASCII_Name(7);
    const Bytes noSecurityCode(G::LENGTH_DB_UR_SC_PID);
    cSC_UR_Add::User_Register_Start();
    cSC_UR_Add::Go(cbUR_Add_Test, name + settings::kTestAccountMailSuffix,
                   settings::kTestAccountPassword, name, G::STRING_IGNORE, /*nCountry=*/0,
                   cPreferenceFlags::Update_Initialise(), TID::SECURITY_CODE_ORIGINAL,
                   noSecurityCode, "");
}

void QX::CM_Startup_Finished() {
    if (cINI::MB(INI::START_QX_HOME)) {
        ssHome(false);
    } else {
        Background_App();
        ssMatches_List(SSID::QX_KNOCKOUT);
    }
    stage_.GetWindow().FirstScreenShown();
    // A game finished while the server could not be reached, before Try Again or before the
    // window was closed, is sent once more. Its results come over the first screen, as they
    // would have come after the game, and lead back to Home.
    cSC_GQ_Upload::ResendKept([this] { ShowResentResults(); });
}

void QX::ShowResentResults() {
    Background_Game();
    QX_Sound_Play_Finish();
    // The callback restores the application background before Home opens, undoing Background_Game
    // above.
    ssPlay_Results(
        [this] {
            Background_App();
            ssHome(false);
        },
        false);
}

void QX::Startup_Comms() {
    if (g_cbComms) {
        Guard("Startup_Main", "Startup_Comms", 10, g_cbComms);
    } else {
        cF::Null("Startup_Main", "Startup_Comms", 10, "g_cbComms");
    }
}

void QX::Startup_MM_Restart() {
    // The maintenance panel has taken the place of any Try Again, so nothing else would clear them.
    ForgetErrors();
    Startup_Comms();
}

void QX::LogError(const std::string& line) {
    cLog::Error(line);
}

bool QX::SendsErrorMessages() const {
    return cSC_UR_Preferences::GetSendErrorMessages();
}

int QX::ProductId() const {
    return cServer::SID();
}

}  // namespace quorvex
