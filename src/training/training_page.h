#pragma once

#include "screen/screen.h"
#include "training/catalogue.h"
#include "training/training_commands.h"

namespace quorvex {

class IB;
class QX_Training_Item;
class QX_Training_Play;
class Training_Scores;

/// The page of one training, where its games are started and its scores are shown.
class QX_Training_Scores : public Screen {
public:
    QX_Training_Scores();

    void Start(const sQX_Training& oQX_Training);
    /// Shows the counts and scores afresh. `bReload` fetches the counts even if they are held.
    void Reload(bool bReload = false, TrainingReset reset = TrainingReset::Nothing);

private:
    void cbItem(TrainingReset reset);
    void cbReset(TrainingReset reset);

    void RequestLastPage(TrainingReset reset);
    void RequestPage(int nRecordNumber);
    void cbScores_End(int nPrevious, int nTotal, const sTraining_Results& oTraining_Results);
    void cbPage_Next(bool bLast);
    void ChooseInfoBar(int storedScores);

    void ckStartGame();
    void cbGQ_Create();
    void PlayFinished();
    static void GameCancelled();

    QX_Training_Play* play_ = nullptr;
    QX_Training_Item* exercise_ = nullptr;
    Training_Scores* graph_ = nullptr;
    IB* infoBar_ = nullptr;

    sQX_Training g_oQX_Training;
    /// The server's names for the pages on either side of the one on show.
    int g_nRecordNumber_Previous = 0;
    int g_nRecordNumber_Next = 0;
    /// A simulated game reports its end more than once, and is still one play.
    bool playCounted_ = false;
};

}  // namespace quorvex
