#pragma once

#include <string>

#include "foundation/fault.h"

/// Shows the message box: a title, up to four lines and Okay, which hides the box and then calls
/// back. A new message replaces the one on show.
namespace quorvex::tmo {

void show(std::string szTitle, std::string sz1, std::string sz2 = "", std::string sz3 = "",
          std::string sz4 = "", Callback cbOkay = {});

// Messages with a fixed title

void error(std::string sz1, std::string sz2 = "", std::string sz3 = "", std::string sz4 = "",
           Callback cbOkay = {});
void Info(std::string sz1, std::string sz2 = "", std::string sz3 = "", std::string sz4 = "");
void Required(const std::string& szField);
void Success(std::string sz1, std::string sz2 = "", std::string sz3 = "", std::string sz4 = "",
             Callback cbOkay = {});
void ThankYou(std::string sz1, std::string sz2 = "", std::string sz3 = "", std::string sz4 = "");

// Canned messages

void FBM_Game();
void FBM_Match(Callback cbOkay = {});
void GQ_Chunk_Mismatch(Callback cbOkay);
void JoinCode_12_Characters();
void JoinCode_CannotFind();
void JoinCode_Full();
void JoinCode_NoExists();
void KnockedOut();
void KnockOut_WrongRound();
void KnockOut_Waiting();
void LevelMaximum();
void NotLoggedIn();
void NoMoreAttempts();
void NoMorePractises();
void RequestLimit();
void ZeroScore();
void Info_ChallengeCreate_Attempts();
void Info_ChallengeCreate_Digits();
void Info_FinalScore();
void Info_Match_IncludeYou();
void Info_Practises();

}  // namespace quorvex::tmo
