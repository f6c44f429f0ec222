#pragma once

#include <functional>
#include <vector>

#include "foundation/fault.h"

namespace quorvex {

class cBEE;

/// What the server is to forget before it answers.
enum class TrainingReset { Nothing, ThisTraining, AllTrainings };

/// One page of the scores that the server keeps for a training id.
struct sTraining_Results {
    struct Item {
        int nScore = 0;
        int nNumberCorrect = 0;
        /// In milliseconds.
        int nTimeTaken = 0;

        bool operator==(const Item&) const = default;
    };

    void LoadFromResponseData(cBEE& oBEE);

    /// As announced; there may be more items than this, but never fewer.
    int nCount = 0;
    /// The oldest first.
    std::vector<Item> items;
};

/// Fetches every training's total of plays into `cDB_Training_PlayCount`.
namespace cSC_Training_PlayCount_All {

void Go(Callback cbApp);

}  // namespace cSC_Training_PlayCount_All

/// Makes a training's plays per difficulty the current ones in `cDB_Training_PlayCount`.
namespace cSC_Training_PlayCount_Item {

/// Calls back at once if the counts are held. `bReload` fetches them anyway, and the totals too.
void Go(Callback cbApp, int nTrainingID_ZeroBase, bool bReload, TrainingReset reset,
        int nTrainingID, int nTrainingID_Bytes);

}  // namespace cSC_Training_PlayCount_Item

/// Fetches the last page of a training id's scores.
namespace cSC_Training_Scores_End {

void Go(std::function<void(int nPrevious, int nTotal, const sTraining_Results&)> cbApp,
        int nTrainingID, TrainingReset reset, int nTrainingID_ZeroBase);

}  // namespace cSC_Training_Scores_End

/// Fetches the page that an earlier reply named as its neighbour.
namespace cSC_Training_Scores_Page {

void Go(std::function<void(int nPrevious, int nNext, int nTotal, const sTraining_Results&)> cbApp,
        int nTrainingID, int nRecordNumber);

}  // namespace cSC_Training_Scores_Page

/// Has the server create a training game, which becomes the current game. The caller sets the
/// route.
namespace cSC_Training_GQ_Create {

void Go(Callback cbApp, int nTrainingID, int nTrainingID_ZeroBase, int nDifficulty, int nCategory,
        int nGroup);
/// The training id that was asked for last.
int TrainingID();

}  // namespace cSC_Training_GQ_Create

}  // namespace quorvex
