/*
 * Runs the form that creates a knockout match and the page that then shows its join code. The
 * form's combos work by position, and small getters turn those positions into the numbers that the
 * create command sends. A successful reply passes the new code to the application, which opens the
 * code page, and Continue there goes on to the match itself. A missing description or a reached
 * request limit leaves the user on the form with a message.
 */
#include "knockout/match_create.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "foundation/strings.h"
#include "knockout/join_code.h"
#include "link/current_user.h"
#include "screen/buttons.h"

namespace quorvex {
namespace {

constexpr std::string_view CN = "QX_Knockout_Create";
constexpr double kLabelWidth = 900;
constexpr double kFieldWidth = 1500;
constexpr double kFieldSize = 130;

/// What the practices combo's positions stand for on the wire.
constexpr std::array<int, 4> kPracticeCodes{1, 2, 3, 0};

// Decides for one character whether the description field accepts it: plain letters, digits and
// the space. Accented letters fall outside the ranges.
bool DescriptionCharacter(char32_t character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9') || character == ' ';
}

// Gives each text its position as id, so {"No", "Yes"} gets the ids 0 and 1. The getters below
// depend on the order of the texts, so reordering a list changes what is sent.
ComboList Entries(std::initializer_list<const char*> texts) {
    ComboList list;
    for (int position = 0; const char* text : texts) {
        list.push_back({position++, text});
    }
    return list;
}

/// A labelled row of the form, with a question mark after the field when it has one.
Node<ui::Box> Row(const std::string& label, Node<ui::Component> field, Callback question = {}) {
    Node<ui::Box> row =
        HB({.verticalAlign = Middle, .gap = 40},
           Text(label, {.size = kFieldSize, .width = kLabelWidth}), std::move(field));
    if (question) {
        row->Add(Button(GID::BUTTON_QUESTION_MARK, 140).OnTap(std::move(question)));
    } else {
        // As wide as the question button, so that rows with and without one have the same width
        // and their fields line up.
        row->Add(SpacerAcross(140));
    }
    return row;
}

// Returns the selected position, or -1 after reporting a fault when it lies outside the list. `F`
// names the getter in that report.
int Position(const ItemCombo& combo, std::size_t entries, std::string_view F) {
    const int position = combo.SelectedIndex();
    if (position < 0 || position >= static_cast<int>(entries)) {
        cF::UN(CN, F, 10, position);
        return -1;
    }
    return position;
}

}  // namespace

QX_Knockout_Create::QX_Knockout_Create() : Screen("QX_Knockout_Create") {
    Add(TBC({.gap = 60},
            Framed(VB({.align = Left, .gap = 50, .padding = Insets(140, 100)},
                      Row("Description", TextInput({.size = kFieldSize,
                                                    .width = kFieldWidth,
                                                    .maxChars = 24,
                                                    .allowed = DescriptionCharacter})
                                             .Keep(iDescription)),
                      Row("Players", Combo({}, kFieldSize).Keep(cPlayers).Sized(kFieldWidth)),
                      Row("Include You", Combo({}, kFieldSize).Keep(cIncludeYou).Sized(kFieldWidth),
                          [] { tmo::Info_Match_IncludeYou(); }),
                      Row("Difficulty", Combo({}, kFieldSize).Keep(cDifficulty).Sized(kFieldWidth)),
                      Row("Practices", Combo({}, kFieldSize).Keep(cPractices).Sized(kFieldWidth),
                          [] { tmo::Info_Practises(); }))),
            Button(GID::BUTTON_CREATE, 260).OnTap([this] { ckCreate(); })));
}

void QX_Knockout_Create::Start() {
    cApp::Get().ShowView(V::QX_KNOCKOUT_CREATE);
    // The lists never change, so they are filled only until the screen has started once. The
    // selections and the description below are reset on every visit.
    if (!Started()) {
        cPlayers->SetList(Entries({"5", "10", "20", "30"}));
        cIncludeYou->SetList(Entries({"No", "Yes"}));
        cDifficulty->SetList(Entries({"Easy", "Medium", "Hard"}));
        cPractices->SetList(Entries({"3", "7", "11", "Unlimited"}));
    }
    // Position 1 is "Yes". The other combos begin at their first entry, which gives 5 players, 3
    // practices and the easy level.
    cIncludeYou->SetSelectedIndex(1);
    cPlayers->SetSelectedIndex(0);
    cPractices->SetSelectedIndex(0);
    cDifficulty->SetSelectedIndex(0);
    iDescription->SetText("");
    ShowWhenLaidOut();
}

// The position itself is the value sent: 2 stands for 20 players. The list in `Start` must
// therefore keep the order that `KnockoutSettings` describes.
int QX_Knockout_Create::Players() const {
    return cPlayers->SelectedIndex();
}

int QX_Knockout_Create::Difficulty() const {
    return cDifficulty->SelectedIndex();
}

// Here the position is not the wire value. "11" at position 2 is sent as 3, and "Unlimited" at
// position 3 is sent as 0. An invalid position also gives 0, after the fault has been reported.
int QX_Knockout_Create::Practices() const {
    const int position = Position(*cPractices, kPracticeCodes.size(), "Practices");
    return position < 0 ? 0 : kPracticeCodes.at(position);
}

bool QX_Knockout_Create::IncludeYou() const {
    // Position 1 is "Yes". An invalid position comes back as -1 and so counts as "No".
    return Position(*cIncludeYou, 2, "IncludeYou") == 1;
}

void QX_Knockout_Create::ckCreate() {
    // Checked before anything is sent, so an empty description costs no request.
    if (cString::CheckEmptyString(iDescription->Text())) {
        tmo::Required("Description");
        return;
    }
    // The callback holds a plain pointer to this screen, so the screen must still exist when the
    // reply arrives.
    cSC_QX_Knockout_Create::Go(std::bind_front(&QX_Knockout_Create::cbCreate, this),
                               {.nPlayers = Players(),
                                .nDifficulty = Difficulty(),
                                .nPractices = Practices(),
                                .bIncludeYou = IncludeYou(),
                                .szDescription = iDescription->Text()},
                               cSC_UR::First());
}

// `szMatch` is empty when the limit was reached, so it is used only in the other branch.
void QX_Knockout_Create::cbCreate(bool bRequestLimit, const std::string& szMatch) {
    if (bRequestLimit) {
        tmo::RequestLimit();
    } else {
        cApp::Get().ssMatch_Create_Code(SSID::QX_KNOCKOUT, szMatch);
    }
}

Match_Create_Code::Match_Create_Code() : Screen("Match_Create_Code") {
    Add(TBC({.gap = 30},
            Framed(VB({.align = Centre, .gap = 40, .padding = Insets(220, 120)},
                      Text("Join Code:", {.size = 210}),
                      Figures("", {.size = 290, .colour = palette::kAccent}).Keep(tMatch),
                      Text("(Give this to your friends)", {.size = 140}))),
            Button(GID::BUTTON_CONTINUE, 250).OnTap([this] { cbContinue(); })));
}

// The code is kept as received for `cbContinue`. Only the label gets the grouped form, because the
// blanks are for reading and not part of the code.
void Match_Create_Code::Start(int nSSID, const std::string& szMatch) {
    g_nSSID = nSSID;
    g_szMatch = szMatch;
    cApp::Get().ShowView(V::MATCH_CREATE_CODE);
    tMatch->SetText(cMatch::Format(szMatch));
    sv();
}

void Match_Create_Code::cbContinue() {
    // Knockout is the only section with a match page to go on to from here. Any other section is a
    // fault, and the user stays on this page.
    if (g_nSSID != SSID::QX_KNOCKOUT) {
        cF::UN("Match_Create_Code", "cbContinue", 10, g_nSSID);
        return;
    }
    cApp::Get().ssKnockout_Match(g_szMatch);
}

}  // namespace quorvex
