#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/application.h"
#include "knockout/match_commands.h"
#include "protocol/command_ids.h"
#include "screen/buttons.h"
#include "screen/screen.h"

namespace quorvex {

/// One match on the list: its description above its join code. A tap anywhere on it selects it.
class Matches_List_Display_Item : public Canvas {
public:
    Matches_List_Display_Item();

    void Start(MatchCallback cbSelect);
    void Load(const MatchListing& match);
    /// Marks the newest match, in a paler colour.
    void Latest();

private:
    std::string g_szMatch;
    MatchCallback g_cbSelect;
    ui::Label* tDescription = nullptr;
    ui::Label* tMatch = nullptr;
};

/// The user's matches in two columns of four, or a message in their place.
class Matches_List_Display : public Canvas {
public:
    static constexpr int ARRAY = 8;
    /// The counts that stand for the two messages and for nothing at all.
    static constexpr int kNotLoggedIn = -1;
    static constexpr int kBlank = 999;

    Matches_List_Display();

    /// Only the first call counts.
    void Start(MatchCallback cbSelect);
    /// More than eight: the first eight show.
    void Load(const std::vector<MatchListing>& matches);
    void NLI();

private:
    void SetState(int count);

    std::array<Matches_List_Display_Item*, ARRAY> SO{};
    ui::Box* list_ = nullptr;
    ui::Box* message_ = nullptr;
    ui::Box* zero_ = nullptr;
    ui::Box* notLoggedIn_ = nullptr;
    bool started_ = false;
};

/// The entry to knockout matches: the user's matches, an invitation into a copied one, and the
/// ways to join, create and remove matches.
class Matches_List : public Screen {
public:
    Matches_List();

    /// -1 keeps the kind of match given last.
    void Start(int nSSID = -1);

private:
    void cbList(const MatchList& list);
    void ckJoin();
    void ckCreate();
    void ckRemoveAll();
    void cbSelect(const std::string& szMatch);
    void cbRemoveAll();
    void cbTMS_Join(const std::string& szMatch);
    void cbTMS_Ignore(const std::string& szMatch);
    /// False, after a fault, for a kind that this game has not.
    bool KnownKind(std::string_view F) const;

    int g_nSSID = -1;
    Buttons* buttons_ = nullptr;
    Buttons* removeAll_ = nullptr;
    ui::Box* removeAllBox_ = nullptr;
    Matches_List_Display* display_ = nullptr;
};

}  // namespace quorvex
