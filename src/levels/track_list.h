#pragma once

#include <array>

#include "levels/level_commands.h"
#include "screen/pager.h"
#include "screen/screen.h"

namespace quorvex {

/// The card of one level track. A tap opens the track's page.
class Levels_Main_List_Item : public Canvas {
public:
    Levels_Main_List_Item();

    void Load(const TrackSummary& track);

private:
    int g_nLID = 0;
    ui::Label* tTitle = nullptr;
    ui::Label* tLevel = nullptr;
    ui::Label* tDifficulty = nullptr;
};

/// The "Levels" screen: the server's level tracks as cards, four to a page.
class QX_Levels_Main : public Screen {
public:
    QX_Levels_Main();

    void Start();

private:
    void RequestPage(int nPage, bool bServerCall);
    void cbList(int nPage, int nPages, std::span<const TrackSummary> tracks);

    std::array<Levels_Main_List_Item*, G::LEVELS_PER_PAGE> L{};
    Page* pager_ = nullptr;
    /// From 0. The list opens again where it was left.
    int g_nPage = 0;
};

}  // namespace quorvex
