/*
 * Turns short calls into messages for the one message box. The canned messages go through error(),
 * Info() or show(), the first two add their title, and show() hands the finished Message to the
 * application. Nothing here waits for the player: what must follow Okay belongs in the callback.
 */
#include "dialogs/messages.h"

#include <utility>

#include "foundation/application.h"

namespace quorvex::tmo {

void show(std::string szTitle, std::string sz1, std::string sz2, std::string sz3, std::string sz4,
          Callback cbOkay) {
    Message message{std::move(szTitle), std::move(sz1), std::move(sz2),
                    std::move(sz3),     std::move(sz4), std::move(cbOkay)};
    // The lambda refers to the local message, so it is valid only while show() is running. Moving
    // the message out is fine because it is not used again.
    Guard("tmo", "show", 10, [&] { cApp::Get().ssTMO(std::move(message)); });
}

void error(std::string sz1, std::string sz2, std::string sz3, std::string sz4, Callback cbOkay) {
    show("Error", std::move(sz1), std::move(sz2), std::move(sz3), std::move(sz4),
         std::move(cbOkay));
}

// Takes no callback, so Okay just closes the box. Required() and ThankYou() offer none either.
void Info(std::string sz1, std::string sz2, std::string sz3, std::string sz4) {
    show("Info", std::move(sz1), std::move(sz2), std::move(sz3), std::move(sz4));
}

// The field name opens the sentence, so it should be capitalised: "Name" gives "Name is
// required!".
void Required(const std::string& szField) {
    error(szField + " is required!");
}

void Success(std::string sz1, std::string sz2, std::string sz3, std::string sz4, Callback cbOkay) {
    show("Success!", std::move(sz1), std::move(sz2), std::move(sz3), std::move(sz4),
         std::move(cbOkay));
}

void ThankYou(std::string sz1, std::string sz2, std::string sz3, std::string sz4) {
    show("Thank You!", std::move(sz1), std::move(sz2), std::move(sz3), std::move(sz4));
}

void FBM_Game() {
    error("Sorry, that Game doesn't exists anymore!", "Please try a later one!");
}

void FBM_Match(Callback cbOkay) {
    // The two empty strings hold the places of the third and fourth lines, so that the callback
    // lands in its own parameter. The box hides empty lines.
    error("Sorry, that Match doesn't exists anymore!", "Please try a later one.", "", "",
          std::move(cbOkay));
}

// The callback has no default here, so a caller must decide what follows the reset. An empty one
// is allowed and just closes the box.
void GQ_Chunk_Mismatch(Callback cbOkay) {
    show("Game Server Reset", "We're sorry but the Game Server has reset!",
         "Please try your game again!", "", "", std::move(cbOkay));
}

// Only tells the player; the length is not checked here.
void JoinCode_12_Characters() {
    error("Join-Code must be 12 letters");
}

void JoinCode_CannotFind() {
    error("Sorry, cannot find that Join-Code");
}

void JoinCode_Full() {
    error("Sorry, that Join-Code is full");
}

void JoinCode_NoExists() {
    // Each argument becomes its own label, so the sentence breaks exactly where the strings are
    // split.
    error("Sorry, that Join-Code doesn't", "exist anymore");
}

void KnockedOut() {
    show("Cannot Play", "Sorry, you've been knocked out", "of this Match!",
         "(More players could change this...)");
}

void KnockOut_WrongRound() {
    show("Wrong Round", "Whoops, looks like your trying to", "play the wrong round");
}

void KnockOut_Waiting() {
    show("Waiting", "We're waiting for other", "players to catch up!");
}

void LevelMaximum() {
    show("Maximum", "Sorry, you've already reached", "the maximum level");
}

void NotLoggedIn() {
    error("You need to be logged in", "to use that feature!");
}

void NoMoreAttempts() {
    show("Attempts", "Sorry, you have no more", "attempts remaining!");
}

void NoMorePractises() {
    show("Practises", "Sorry, you have no more", "practises remaining!");
}

void RequestLimit() {
    error("We've noticed too many", "requests from your IP address.", "Please try again later.");
}

void ZeroScore() {
    show("Zero Score!", "Looks like you didn't score anything!",
         "Don't worry, we won't count this one...");
}

void Info_ChallengeCreate_Attempts() {
    Info("This is how many attempts you are allowed", "when playing this match!");
}

void Info_ChallengeCreate_Digits() {
    Info("This is how many digits are created", "when you play the game!");
}

void Info_FinalScore() {
    Info("Your score is calculated from", "your time and number of correct answers.");
}

void Info_Match_IncludeYou() {
    // Uses all four lines, so a longer text would need its strings divided differently.
    Info("You don't have to be included", "in the Match. You can view the",
         "Match and see others scores.", "You can Join later to play!");
}

void Info_Practises() {
    Info("This is how many practices", "are allowed each round!");
}

}  // namespace quorvex::tmo
