/*
 * Composes the title, lines and buttons of six dialogs as plain data. Nothing is shown here: the
 * result goes to Dialog::Start(), which makes the labels and buttons, and a callback runs when its
 * button is tapped. Callbacks are moved or bound into the content, so the caller need not keep
 * them.
 */
#include "dialogs/confirmations.h"

#include <utility>

namespace quorvex::confirmations {
namespace {

// Has no handler name, so Dialog::Choose() hides the dialog and calls nothing.
DialogContent::Choice Cancel() {
    return {GID::BUTTON_CANCEL};
}

// The second line finishes the question begun by the first: "Are you sure you want to reset" and
// then "all your scores for this Level?". The choice keeps a view of szGID, not a copy, so the
// text behind it must outlive the dialog's buttons.
DialogContent Reset(std::string title, std::string what, std::string_view szGID, Callback cbReset) {
    return {std::move(title),
            {{"Are you sure you want to reset", 160},
             {std::move(what), 160},
             {"(You cannot undo this action!)", 120}},
            {{szGID, "ckReset", std::move(cbReset)}, Cancel()}};
}

}  // namespace

DialogContent TMS_Level_Reset(Callback cbReset) {
    return Reset("Level Reset", "all your scores for this Level?", GID::BUTTON_RESET,
                 std::move(cbReset));
}

DialogContent TMS_TrainingReset(bool bAll, Callback cbReset) {
    // Just one branch is evaluated, so cbReset is moved once.
    return bAll ? Reset("Training - Reset All", "all the Training exercises?",
                        GID::BUTTON_RESET_ALL, std::move(cbReset))
                : Reset("Training - Reset", "this individual Training exercise?", GID::BUTTON_RESET,
                        std::move(cbReset));
}

DialogContent TMS_Match_Copy(Callback cbYes) {
    return {"Copy Match",
            {{"This will copy the current match,", 125},
             {"with all the existing players!", 125},
             {"(All scores and plays will be reset.)", 125},
             {"Do you wish to continue?", 125}},
            {{GID::BUTTON_YES, "ckYes", std::move(cbYes)}, Cancel()}};
}

DialogContent TMS_Matches_RemoveAll(Callback ckTMS_RemoveAll) {
    return {"Remove All",
            {{"This will remove all your Matches", 150},
             {"from this Competition!", 150},
             {"You can always Rejoin your removed", 150},
             {"Matches later and your scores", 150},
             {"and position will be restored!", 150}},
            {{.szGID = GID::BUTTON_REMOVE_ALL,
              .handlerName = "ckRemoveAll",
              .callback = std::move(ckTMS_RemoveAll),
              .hides = false},
             Cancel()}};
}

DialogContent TMS_Match_Join(const std::string& szJoin_Match, const std::string& szDescription,
                             const MatchCallback& cbTMS_Join, const MatchCallback& cbTMS_Ignore) {
    // Both buttons act on the same match. bind_front stores a copy of the join code in each
    // callback, so the caller's string may be gone by the time of the tap.
    return {"Matches Copied",
            {{"You've been included in the", 150},
             {"following copied matches:", 150},
             {szJoin_Match, 150, FontFamily::FF_Score},
             {szDescription, 150}},
            {{GID::BUTTON_JOIN, "ckJoin", std::bind_front(cbTMS_Join, szJoin_Match)},
             {GID::BUTTON_IGNORE, "ckIgnore", std::bind_front(cbTMS_Ignore, szJoin_Match)}}};
}

DialogContent TMS_Match_Incorrect(const std::string& szCorrect_App,
                                  const std::string& szCorrect_Section) {
    // Okay has no handler and just closes the notice.
    DialogContent content{
        "Incorrect Join",
        {{"The Join-Code you used was not", 145}, {"created in this Multi-Player game!", 145}},
        {{.szGID = GID::BUTTON_OKAY, .height = 250}}};
    // The notice grows with what is known: two lines with both names empty, three with the app
    // alone, four with the section alone and five with both.
    if (!szCorrect_App.empty()) {
        content.lines.push_back({"- Open " + szCorrect_App, 125});
    }
    if (!szCorrect_Section.empty()) {
        content.lines.push_back({"- Go to " + szCorrect_Section, 125});
        content.lines.push_back({"- Click Join", 125});
    }
    return content;
}

}  // namespace quorvex::confirmations
