/*
 * Supplies the rows for the levels and training screens, and the openers that need an argument.
 * Both levels rows and the training chooser run a cSC_GQ step at every opening, before the screen
 * starts; the scores page has none.
 */
#include "game/game_commands.h"
#include "levels/track_list.h"
#include "levels/track_page.h"
#include "shell/qx.h"
#include "training/training_chooser.h"
#include "training/training_page.h"

namespace quorvex {

ScreenTable SinglePlayerScreens() {
    return {
        {Kind<QX_Levels_Main>, W::QX_LEVELS_MAIN, V::QX_LEVELS_MAIN, "ssLevels_Main", "Levels",
         BackTo(W::QX_START_SINGLE), kUsual, cSC_GQ::QX_Levels_Set},
        {Kind<QX_Levels_LID>, W::QX_LEVELS_LID, V::QX_LEVELS_LID, "ssLevels_LID", "",
         BackTo(W::QX_LEVELS_MAIN), kUsual, cSC_GQ::QX_Levels_Set},
        {Kind<QX_Training_Select>, W::QX_TRAINING_SELECT, V::QX_TRAINING_SELECT,
         "ssTraining_Select", "Training", BackTo(W::QX_START_SINGLE), kUsual, cSC_GQ::Training_Set},
        {Kind<QX_Training_Scores>, W::QX_TRAINING_SCORES, V::QX_TRAINING_SCORES,
         "ssTraining_Scores", "Training", BackTo(W::QX_TRAINING_SELECT)},
    };
}

void QX::ssLevels_LID(int nLID) {
    // The row's own title is empty, so it is filled in before the opening that uses the row. Level
    // ids count from zero: nLID 0 gives "Levels #1".
    RowOf(W::QX_LEVELS_LID).title = "Levels #" + std::to_string(nLID + 1);
    OpenWith<QX_Levels_LID>(W::QX_LEVELS_LID, nLID);
}

void QX::ssTraining_Scores(const sQX_Training& oQX_Training) {
    OpenWith<QX_Training_Scores>(W::QX_TRAINING_SCORES, oQX_Training);
}

void QX::Reload_Training_Scores(bool bTraining_PlayCount_Force_Reload_Request) {
    // Tell does not open the page, so this hides what is showing and then reloads the scores in
    // place.
    HideAll();
    Tell<QX_Training_Scores>(W::QX_TRAINING_SCORES, "Reload_Training_Scores", [&](auto& page) {
        page.Reload(bTraining_PlayCount_Force_Reload_Request);
    });
}

}  // namespace quorvex
