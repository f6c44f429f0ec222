/*
 * Runs the page of one training: it gathers counts and scores, lets the player page through them
 * and starts games. A refresh is a chain, in which `Reload` asks for the play counts, `cbItem`
 * shows them and asks for the last page of scores, and `cbScores_End` fills the graph and its
 * pager. The difficulty chosen in `play_` determines the training id of every request. Both ways
 * out of a game lead back through `Reload_Training_Scores`.
 */
#include "training/training_page.h"

#include <utility>

#include "dialogs/info_bar.h"
#include "foundation/application.h"
#include "foundation/configuration.h"
#include "foundation/pages.h"
#include "game/game_records.h"
#include "game/question_log.h"
#include "link/current_user.h"
#include "link/play_counts.h"
#include "training/play_panel.h"
#include "training/score_graph.h"
#include "training/training_tile.h"

namespace quorvex {
namespace {

/// The server keeps no more than this for one training id.
constexpr int kMostScores = 250;

}  // namespace

QX_Training_Scores::QX_Training_Scores() : Screen("QX_Training_Scores") {
    Add(TBC({.gap = 40},
            VB({.gap = 40},
               HB({.width = Full, .gap = 40},
                  Make<QX_Training_Play>([this] { Reload(); }, [this] { ckStartGame(); })
                      .Keep(play_)
                      .Sized(Full, Full),
                  Make<QX_Training_Item>(QX_Training_Item::Type::Detail).Keep(exercise_)),
               Make<Training_Scores>([this](TrainingReset reset) { cbReset(reset); }).Keep(graph_)),
            Make<IB>().Keep(infoBar_)));
}

void QX_Training_Scores::Start(const sQX_Training& oQX_Training) {
    g_oQX_Training = oQX_Training;
    // Must come before `Reload`, which takes its ids from the panel.
    play_->Setup(oQX_Training.nTrainingID_ZeroBase);
    Reload();
}

void QX_Training_Scores::Reload(bool bReload, TrainingReset reset) {
    cApp::Get().ShowView(V::QX_TRAINING_SCORES);
    // The reset goes along to `cbItem` as well, since the counts and the scores are reset by
    // separate requests.
    cSC_Training_PlayCount_Item::Go(WhileOpen([this, reset] { cbItem(reset); }),
                                    play_->TrainingID_ZeroBase(), bReload, reset,
                                    play_->GetTrainingID(), play_->TrainingID_Bytes());
}

void QX_Training_Scores::cbItem(TrainingReset reset) {
    // The panel and the tile read their counts while they load, so both are loaded again now that
    // the counts are in.
    play_->Reload();
    exercise_->Load(g_oQX_Training);
    RequestLastPage(reset);
}

void QX_Training_Scores::cbReset(TrainingReset reset) {
    cDB_Training_PlayCount::Initialise(cApp::Get().ProductId());
    // `bReload` is needed here: held counts would end the request early, and the reset would not
    // reach the server.
    Reload(/*bReload=*/true, reset);
}

void QX_Training_Scores::RequestLastPage(TrainingReset reset) {
    cSC_Training_Scores_End::Go(WhileOpen(std::bind_front(&QX_Training_Scores::cbScores_End, this)),
                                play_->GetTrainingID(), reset, play_->TrainingID_ZeroBase());
}

void QX_Training_Scores::RequestPage(int nRecordNumber) {
    const auto cbScores_Page = [this](int nPrevious, int nNext, int /*nTotal*/,
                                      const sTraining_Results& oTraining_Results) {
        // Both neighbours are replaced together, so that the next step in either direction starts
        // from the page now on show.
        g_nRecordNumber_Previous = nPrevious;
        g_nRecordNumber_Next = nNext;
        graph_->Load(oTraining_Results);
    };
    cSC_Training_Scores_Page::Go(WhileOpen(cbScores_Page), play_->GetTrainingID(), nRecordNumber);
}

void QX_Training_Scores::cbScores_End(int nPrevious, int nTotal,
                                      const sTraining_Results& oTraining_Results) {
    ChooseInfoBar(nTotal);
    // This reply has no next page to name, as it is the last one.
    g_nRecordNumber_Previous = nPrevious;
    graph_->Load(oTraining_Results);
    graph_->Page(
        cPages::Calculate(nTotal, G::DB_TRAINING_SCORES_IPP),
        [this] { RequestPage(g_nRecordNumber_Previous); },
        [this](bool bLast) { cbPage_Next(bLast); });
    UCD([this] {
        if (UCDF()) {
            sv();
            if (cGQ_Simulator::Active()) {
                ckStartGame();
            }
        }
    });
}

void QX_Training_Scores::cbPage_Next(bool bLast) {
    if (bLast) {
        // The last page is asked for by its own request rather than by record number, which also
        // brings the total, the info bar and the pager up to date.
        RequestLastPage(TrainingReset::Nothing);
    } else {
        RequestPage(g_nRecordNumber_Next);
    }
}

void QX_Training_Scores::ChooseInfoBar(int storedScores) {
    const bool played = cDB_Training_PlayCount::GetAll(play_->TrainingID_ZeroBase()) > 0;
    // A full store takes precedence over the hint to register. The limit itself counts as full:
    // 250 shows it, 249 does not.
    if (storedScores >= kMostScores) {
        infoBar_->NoRoom();
    } else if (played && cSC_UR::NotLoggedIn()) {
        infoBar_->Register();
    } else {
        infoBar_->Clear();
    }
}

void QX_Training_Scores::ckStartGame() {
    // In this order: the reply outlasts the empty view, but not the opening of any other.
    s::HideAll();
    cSC_Training_GQ_Create::Go(WhileOpen([this] { cbGQ_Create(); }), play_->GetTrainingID(),
                               play_->TrainingID_ZeroBase(), play_->GetDifficulty(), 0, 0);
}

void QX_Training_Scores::cbGQ_Create() {
    // Cleared before play begins, so that each new game can be counted once.
    playCounted_ = false;
    cApp::Get().Background_Game();
    s::ssPlay_Main([this] { PlayFinished(); }, GameCancelled);
}

void QX_Training_Scores::PlayFinished() {
    cApp::Get().Background_App();
    const bool forced = cINI::MB(INI::TRAINING_PLAYCOUNT_FORCE_RELOAD_REQUEST);
    // The exchange stands last, so the flag is set only when the play is really counted. A second
    // report of the same game finds it set and skips the increment. A final score of 0 is not
    // counted, and a forced reload needs no local count because it fetches the server's.
    if (!forced && cGameResults::GetFinalScore_Float() > 0 && !std::exchange(playCounted_, true)) {
        cDB_Training_PlayCount::IncrementLocal(play_->TrainingID_ZeroBase(), play_->GetDifficulty(),
                                               0, 0);
    }
    cApp::Get().Reload_Training_Scores(forced);
}

void QX_Training_Scores::GameCancelled() {
    cApp::Get().Background_App();
    // The server may have counted the game all the same (scored before Cancel Game, or uploaded
    // as the time ran out): its counts are the ones to show.
    cApp::Get().Reload_Training_Scores(true);
}

}  // namespace quorvex
