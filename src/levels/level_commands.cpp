/*
 * Sends the three level commands and turns their replies into the structs that the screens show.
 * The replies are plain sequences of fields, so each reader must take them in exactly the order
 * used here. The list of tracks is also kept in `cachedTracks`, from which later pages are served
 * without asking the server again.
 */
#include "levels/level_commands.h"

#include <algorithm>

#include "foundation/paged_list.h"
#include "game/game_commands.h"
#include "link/command.h"

namespace quorvex {
namespace {

constexpr std::string_view kListName = "cSC_Levels_List";

std::vector<TrackSummary> cachedTracks;

/// Two bits a track, the low bits first. Throws if the block is too short.
int DifficultyOf(int track, const Bytes& difficulties) {
    // Four tracks share a byte. Track 5 is in byte 5 / 4 = 1, shifted right by 2 * (5 % 4) = 2
    // bits, and the mask leaves a value from 0 to 3.
    return difficulties.at(track / 4) >> (2 * (track % 4)) & 0b11;
}

std::vector<TrackSummary> ReadTracks(cBEE& data) {
    const int total = data.U8();
    const Bytes difficulties = data.Binary();
    std::vector<TrackSummary> tracks;
    tracks.reserve(total);
    for (int track = 0; track < total; ++track) {
        tracks.push_back({.nLID = track, .nDifficulty = DifficultyOf(track, difficulties)});
    }

    // Only played tracks are listed here, as pairs of track and level; the others keep an empty
    // `nLevel`.
    for (int played = data.U8(); played > 0; --played) {
        const int track = data.U8();
        // A track number outside the list ends the reading, but the tracks gathered so far are
        // still returned.
        if (track >= total) {
            cF::Error(kListName, "cbGo", 11,
                      "nLID >= g_nLIDs_Total (" + std::to_string(track) + "," +
                          std::to_string(total) + ")");
            break;
        }
        tracks.at(track).nLevel = data.U8();
    }
    return tracks;
}

LevelFinishers ReadFinishers(cBEE& data) {
    // Braced initialisers are evaluated from left to right, so the average is read before the
    // number of players. The same rule fixes the reading order in `ReadProgress`.
    return {data.U16(), data.U32()};
}

TrackProgress ReadProgress(cBEE& data) {
    TrackProgress progress;
    progress.attempts.resize(data.U8());
    for (LevelAttempt& attempt : progress.attempts) {
        attempt = {data.U8(), data.U32(), data.U32()};
    }
    progress.completed.resize(data.U8());
    for (CompletedLevel& completed : progress.completed) {
        completed = {data.U8(), data.U16()};
    }
    progress.current = {data.U8(),  data.U16(), data.U32(),
                        data.U32(), data.U8(),  ReadFinishers(data)};
    // The finishers of the completed levels come after the current level, not beside each level's
    // own fields, so they need this second pass.
    for (CompletedLevel& completed : progress.completed) {
        completed.finishers = ReadFinishers(data);
    }
    return progress;
}

}  // namespace

void cSC_Levels_List::Go(std::function<void(int, int, std::span<const TrackSummary>)> cbApp,
                         int nPage, bool bServerCall) {
    const auto serve = [cbApp = std::move(cbApp), nPage] {
        const int pages = bList::bPages(G::LEVELS_PER_PAGE, cachedTracks);
        // With 3 pages, a request for page 5 becomes page 2. With no pages the inner minimum is
        // -1, which the outer maximum lifts to 0.
        const int page = std::max(0, std::min(nPage, pages - 1));
        cbApp(page, pages, bList::bPage(page + 1, G::LEVELS_PER_PAGE, cachedTracks));
    };
    if (!bServerCall) {
        Guard(kListName, "Go", 10, serve);
        return;
    }
    bSC::Send(CID::QX_LEVELS_LIST, [serve](bSC::Reply& reply) {
        // The reply is read first and checked afterwards, and the cache is replaced only if it is
        // intact. A damaged reply therefore leaves the previous list in place.
        if (auto tracks = ReadTracks(reply.Data()); reply.Intact()) {
            cachedTracks = std::move(tracks);
        }
        reply.CallBack({kListName}, serve);
    });
}

void cSC_Levels_LID::Go(std::function<void(const TrackProgress&)> cbApp, int nLID, bool bReset) {
    bSC::Send(CID::QX_LEVELS_LID, bSC::Data().U8(nLID).MB(bReset),
              [cbApp = std::move(cbApp)](bSC::Reply& reply) {
                  reply.CallBack({"cSC_Levels_LID"}, cbApp, ReadProgress(reply.Data()));
              });
}

void cSC_QX_Levels_GQ_Create::Go(Callback cbApp, int nLID, int nLevel) {
    bSC::Send(CID::QX_LEVELS_GQ_CREATE, bSC::Data().U8(nLID).U8(nLevel),
              [cbApp = std::move(cbApp)](bSC::Reply& reply) {
                  // The game is read before the callback runs, because the track page starts play
                  // from that callback.
                  ReadCreatedGame(reply);
                  reply.CallBack({"cSC_QX_Levels_GQ_Create"}, cbApp);
              });
}

}  // namespace quorvex
