#pragma once

#include <string>

#include "dialogs/dialog.h"
#include "foundation/application.h"

/// The contents of the six confirmation and notice dialogs.
namespace quorvex::confirmations {

DialogContent TMS_Level_Reset(Callback cbReset);
DialogContent TMS_TrainingReset(bool bAll, Callback cbReset);
DialogContent TMS_Match_Copy(Callback cbYes);
/// Its confirming button leaves it open, for the match list to hide once the server has answered.
DialogContent TMS_Matches_RemoveAll(Callback ckTMS_RemoveAll);
DialogContent TMS_Match_Join(const std::string& szJoin_Match, const std::string& szDescription,
                             const MatchCallback& cbTMS_Join, const MatchCallback& cbTMS_Ignore);
/// Either name may be empty, which leaves its steps out.
DialogContent TMS_Match_Incorrect(const std::string& szCorrect_App,
                                  const std::string& szCorrect_Section);

}  // namespace quorvex::confirmations
