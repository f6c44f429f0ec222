/*
 * Shows the user's matches and leads on to joining, creating and removing them. Start opens the
 * view, sets up the buttons and then either asks for the list or, without a login, shows a message
 * in its place. The reply arrives in cbList, which fills the display, decides on the Remove All
 * button and may put an invitation to the user. A tap on a listed match travels from the item
 * through the callback handed down by Matches_List_Display to cbSelect.
 */
#include "knockout/matches_list.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "knockout/join_code.h"
#include "link/current_user.h"
#include "screen/layout_aids.h"

namespace quorvex {
namespace {

constexpr std::string_view CN = "Matches_List";
constexpr ui::Colour kLatest{0xCCCCCC};

}  // namespace

Matches_List_Display_Item::Matches_List_Display_Item() {
    Add(Framed(VB({.width = 1600,
                   .height = 330,
                   .align = Centre,
                   .verticalAlign = Middle,
                   .padding = Insets(50, 0)},
                  Text("", {.size = 95, .width = Full, .align = Centre, .shrinkToFit = true})
                      .Keep(tDescription),
                  Figures("", {.size = 115, .colour = palette::kAccent}).Keep(tMatch))));
    OnTap([this] {
        // Until Start has handed over a callback, a tap does nothing.
        if (g_cbSelect) {
            // The call runs on a copy, so the function stays alive even if the item's own callback
            // is replaced while it runs.
            const MatchCallback cbSelect = g_cbSelect;
            Guard(CN, "cbSelect", 10, [&] { cbSelect(g_szMatch); });
        }
    });
}

void Matches_List_Display_Item::Start(MatchCallback cbSelect) {
    g_cbSelect = std::move(cbSelect);
}

void Matches_List_Display_Item::Load(const MatchListing& match) {
    // The plain code is kept for the callback; the formatted one is for display only and must not
    // be passed on in its place.
    g_szMatch = match.szMatch;
    tDescription->SetText(match.szDescription);
    tMatch->SetText(cMatch::Format(match.szMatch));
}

// Load changes only the texts, so the colour set here stays with the slot whichever match it shows
// later.
void Matches_List_Display_Item::Latest() {
    tDescription->SetColour(kLatest);
    tMatch->SetColour(kLatest);
}

Matches_List_Display::Matches_List_Display() {
    // Builds one column of ARRAY / 2 slots from the given index: 0 makes slots 0 to 3 and 4 makes
    // slots 4 to 7. The matches therefore run down the left column before the right one begins.
    const auto column = [this](std::size_t first) {
        Node<ui::Box> slots = VB({.gap = 30});
        for (std::size_t slot = first; slot < first + ARRAY / 2; ++slot) {
            slots->Add(Make<Matches_List_Display_Item>().Keep(SO.at(slot)));
        }
        return slots;
    };
    Add(VB(
        HB({.width = 3580,
            .height = 1470,
            .align = Centre,
            .verticalAlign = Top,
            .gap = 120,
            .padding = Insets(0, 60)},
           column(0), column(ARRAY / 2))
            .Keep(list_),
        Framed(VB({.width = 3250, .height = 1470, .align = Centre, .verticalAlign = Middle},
                  VB(Text("No Games yet!", {.size = 300})).Keep(zero_),
                  VB({.align = Centre, .gap = 30},  //
                     Text("Please Login to", {.size = 180}), Text("Join or Create!", {.size = 300}))
                      .Keep(notLoggedIn_)))
            .Keep(message_)));
    SetState(kBlank);
}

void Matches_List_Display::Start(MatchCallback cbSelect) {
    if (std::exchange(started_, true)) {
        return;
    }
    for (Matches_List_Display_Item* slot : SO) {
        slot->Start(cbSelect);
    }
    SetState(kBlank);
    // The mark belongs to the first slot, so it is the first entry of the vector given to Load
    // that appears as the latest.
    SO[0]->Latest();
}

// Turns one number into the visibility of four boxes. A count of 3 shows the list; 0 shows the
// message frame with "No Games yet!"; kNotLoggedIn shows the same frame with the login text;
// kBlank hides both the list and the frame.
void Matches_List_Display::SetState(int count) {
    cVisible::Set(list_, count > 0 && count != kBlank);
    cVisible::Set(message_, count == 0 || count == kNotLoggedIn);
    cVisible::Set(zero_, count == 0);
    cVisible::Set(notLoggedIn_, count == kNotLoggedIn);
}

void Matches_List_Display::Load(const std::vector<MatchListing>& matches) {
    // The state is set from the capped number, at most 8, so a long list can never be mistaken for
    // kBlank, which is 999.
    const std::size_t shown = std::min<std::size_t>(matches.size(), ARRAY);
    SetState(static_cast<int>(shown));
    for (std::size_t slot = 0; slot < SO.size(); ++slot) {
        // A slot past the end is hidden without being emptied, so it still holds the match it last
        // showed.
        if (slot < shown) {
            SO[slot]->Load(matches[slot]);
        }
        cVisible::Set(SO[slot], slot < shown, true);
    }
}

void Matches_List_Display::NLI() {
    SetState(kNotLoggedIn);
}

Matches_List::Matches_List() : Screen("Matches_List") {
    Add(TBC({.gap = 40},  //
            Make<Matches_List_Display>().Keep(display_),
            HB({.verticalAlign = Middle, .gap = 80},  //
               Make<Buttons>().Keep(buttons_),
               // The bar shows itself once it has settled, so its own box decides.
               HB(Make<Buttons>().Keep(removeAll_)).Keep(removeAllBox_))));
}

bool Matches_List::KnownKind(std::string_view F) const {
    if (g_nSSID != SSID::QX_KNOCKOUT) {
        cF::UN(CN, F, 10, g_nSSID);
        return false;
    }
    return true;
}

void Matches_List::Start(int nSSID) {
    if (nSSID != -1) {
        g_nSSID = nSSID;
    }
    // The kind starts as -1, so a first call that names no kind ends here with a fault, before the
    // view is opened.
    if (!KnownKind("Start")) {
        return;
    }
    cApp::Get().ShowView(V::MATCHES_LIST);
    buttons_->Add(GID::BUTTON_JOIN, [this] { ckJoin(); });
    buttons_->Add(GID::BUTTON_CREATE, [this] { ckCreate(); });
    buttons_->Start(30, 225);
    removeAll_->Add(GID::BUTTON_REMOVE_ALL, [this] { ckRemoveAll(); });
    removeAll_->Start(16, 150);
    display_->Start([this](const std::string& szMatch) { cbSelect(szMatch); });

    if (cSC_UR::LoggedIn()) {
        cSC_Matches_List::Go(/*bForce=*/true,
                             WhileOpen(std::bind_front(&Matches_List::cbList, this)),
                             CID::QX_KNOCKOUT_LIST);
    } else {
        // No list will arrive in this branch, so the steps that cbList would otherwise take, the
        // button's visibility and sv(), are done here.
        cVisible::Hide(removeAllBox_);
        display_->NLI();
        sv();
    }
}

void Matches_List::cbList(const MatchList& list) {
    // Without a list in the reply, the display and the Remove All button stay as they were; sv()
    // and the invitation below do not depend on it.
    if (list.bList) {
        display_->Load(list.matches);
        cVisible::Set(removeAllBox_, !list.matches.empty());
    }
    sv();
    if (list.bJoin && list.bJoin_Pending) {
        cApp::Get().ssTMS_Match_Join(
            list.invitation.szMatch, list.invitation.szDescription,
            [this](const std::string& szMatch) { cbTMS_Join(szMatch); },
            [this](const std::string& szMatch) { cbTMS_Ignore(szMatch); });
    }
}

void Matches_List::ckJoin() {
    // The login is tested first, so a user without one gets the message and the kind is not looked
    // at.
    if (cSC_UR::NLI()) {
        tmo::NotLoggedIn();
    } else if (KnownKind("ckJoin")) {
        cApp::Get().ssMatch_Join(g_nSSID, "");
    }
}

void Matches_List::ckCreate() {
    if (cSC_UR::NLI()) {
        tmo::NotLoggedIn();
    } else if (KnownKind("ckCreate")) {
        cApp::Get().Open(W::QX_KNOCKOUT_CREATE);
    }
}

void Matches_List::cbSelect(const std::string& szMatch) {
    if (KnownKind("cbSelect")) {
        cApp::Get().ssKnockout_Match(szMatch);
    }
}

// Nothing is removed on the press itself. The command goes out only from the callback given to the
// dialog, and the kind is checked there, at the time it is needed.
void Matches_List::ckRemoveAll() {
    cApp::Get().ssTMS_Matches_RemoveAll([this] {
        if (KnownKind("ckTMS_RemoveAll")) {
            cSC_Matches_RemoveAll::Go([this] { cbRemoveAll(); }, CID::QX_KNOCKOUT_REMOVE_ALL);
        }
    });
}

void Matches_List::cbRemoveAll() {
    cApp::Get().shTMS_Matches_RemoveAll();
    // Asks for the list again instead of clearing the display here, so what shows next is the
    // server's answer. If that is empty, cbList brings up "No Games yet!" and hides Remove All.
    cSC_Matches_List::Go(/*bForce=*/true, WhileOpen(std::bind_front(&Matches_List::cbList, this)),
                         CID::QX_KNOCKOUT_LIST);
}

void Matches_List::cbTMS_Join(const std::string& szMatch) {
    if (KnownKind("cbTMS_Join")) {
        cApp::Get().ssMatch_Join(g_nSSID, szMatch);
    }
}

void Matches_List::cbTMS_Ignore(const std::string& szMatch) {
    if (KnownKind("cbTMS_Ignore")) {
        // The reply needs no action, and the list on display is not loaded again.
        cSC_Matches_Ignore::Go([] {}, CID::QX_KNOCKOUT_IGNORE, szMatch);
    }
}

}  // namespace quorvex
