/*
 * Sends the training requests and decodes their replies, each in a `Go` function that hands its
 * result to a callback. Play counts go into `cDB_Training_PlayCount`, where screens read them,
 * while scores are passed to the callback as `sTraining_Results`. Requests and replies are plain
 * sequences of fields, so the order of writes and reads is part of the protocol.
 */
#include "training/training_commands.h"

#include <algorithm>

#include "foundation/bits.h"
#include "game/game_commands.h"
#include "game/question_log.h"
#include "link/command.h"
#include "link/play_counts.h"
#include "protocol/byte_order.h"

namespace quorvex {
namespace {

constexpr std::size_t kBytesPerItem = 3;
/// A score and its number correct share sixteen bits.
constexpr int kScoreBits = 11;

// Set when a game is requested, not when the reply comes, so it names the last request even if
// that fails.
int g_nTrainingID = 0;

/// True if the flags ask for a reset, which the request must then go on to describe.
bool WriteResetFlags(ElementWriter& data, TrainingReset reset) {
    // Both flags are written in every case, and both are false for `Nothing`.
    data.MB(reset == TrainingReset::ThisTraining).MB(reset == TrainingReset::AllTrainings);
    return reset != TrainingReset::Nothing;
}

/// False, after a fault, if the reply holds no usable counts.
bool StoreItemCounts(bSC::Reply& reply, int training) {
    // Tested before `Okay`, because an empty reply is an answer here: the training has no plays,
    // and zeros are stored for it.
    if (reply.Code() == RC::EMPTY) {
        cDB_Training_PlayCount::Zero(training);
    } else if (!reply.Okay()) {
        cF::UN("cSC_Training_PlayCount_Item", "cbGo", 11, reply.Code());
    } else if (const Bytes counts = reply.Data().Binary(); reply.Intact()) {
        // Stored only if the reply is still intact after the read, so a broken reply leaves the
        // held counts alone.
        cDB_Training_PlayCount::LoadItem(training, counts);
    }
    return reply.Intact();
}

}  // namespace

void sTraining_Results::LoadFromResponseData(cBEE& oBEE) {
    nCount = oBEE.U16();
    // Starts with one zero item per announced score. If the bytes turn out unusable, the list
    // still has its announced length.
    items.assign(nCount, {});

    const Bytes bytes = oBEE.Binary();
    if (bytes.size() % kBytesPerItem != 0) {
        cF::Error("sTraining_Results", "LoadFromResponseData", 10,
                  "Items length not mod 3 (" + std::to_string(bytes.size()) + ")");
        return;
    }
    const std::size_t sent = bytes.size() / kBytesPerItem;
    // Grows the list if more items were sent than announced, but does not shrink it. With a count
    // of 5 and 18 bytes, 6 items result and `nCount` stays 5.
    items.resize(std::max(items.size(), sent));
    for (std::size_t position = 0; position < sent; ++position) {
        const ByteView item = ByteView(bytes).subspan(position * kBytesPerItem, kBytesPerItem);
        const int packed = cNC::BU16(item[0], item[1]);
        // The low 11 bits are the score, up to 2047, and the rest is the number correct, up to 31.
        // A packed value of 25476 is 12 * 2048 + 900, so 900 points and 12 correct. The third byte
        // holds seconds: 42 becomes 42000 ms.
        items[position] = {.nScore = packed % (1 << kScoreBits),
                           .nNumberCorrect = packed >> kScoreBits,
                           .nTimeTaken = item[2] * 1000};
    }
}

void cSC_Training_PlayCount_All::Go(Callback cbApp) {
    bSC::Send(CID::TRAINING_PLAY_COUNT_ALL, [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        if (reply.Okay()) {
            // The totals are stored before the callback below, so that whoever is called back can
            // read them.
            if (const Bytes totals = reply.Data().Binary(); reply.Intact()) {
                cDB_Training_PlayCount::LoadAll(totals);
            }
        }
        reply.CallBack({"cSC_Training_PlayCount_All"}, cbApp);
    });
}

void cSC_Training_PlayCount_Item::Go(Callback cbApp, int nTrainingID_ZeroBase, bool bReload,
                                     TrainingReset reset, int nTrainingID, int nTrainingID_Bytes) {
    static constexpr std::string_view CN = "cSC_Training_PlayCount_Item";
    // Held counts end the call without a request, and a reset would then not be sent either. A
    // caller that wants a reset must therefore pass `bReload`.
    if (!bReload && cDB_Training_PlayCount::BufferCheckAndLoad(nTrainingID_ZeroBase)) {
        Guard(CN, "Go", 10, std::move(cbApp));
        return;
    }

    ElementWriter& data = bSC::Data().U8(nTrainingID_ZeroBase);
    if (WriteResetFlags(data, reset)) {
        // These two ids follow only if a reset flag is set; the flags tell the reader whether to
        // expect them.
        data.U32(nTrainingID).U32(nTrainingID_Bytes);
    }
    bSC::Send(CID::TRAINING_PLAY_COUNT_ITEM, data,
              [cbApp = std::move(cbApp), nTrainingID_ZeroBase, bReload](bSC::Reply& reply) {
                  if (StoreItemCounts(reply, nTrainingID_ZeroBase) && bReload) {
                      // The callback moves on to the second request, so it runs once, after both
                      // the counts and the totals have been dealt with. If the counts failed, the
                      // totals are not asked for.
                      cSC_Training_PlayCount_All::Go(cbApp);
                  } else {
                      reply.CallBack({CN}, cbApp);
                  }
              });
}

void cSC_Training_Scores_End::Go(std::function<void(int, int, const sTraining_Results&)> cbApp,
                                 int nTrainingID, TrainingReset reset, int nTrainingID_ZeroBase) {
    ElementWriter& data = bSC::Data().U32(nTrainingID);
    // Here the training id has already been sent, so a reset adds only the number from 0.
    if (WriteResetFlags(data, reset)) {
        data.U8(nTrainingID_ZeroBase);
    }
    bSC::Send(CID::TRAINING_SCORES_END, data, [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        // Each field is read in a statement of its own, because C++ leaves the order in which
        // arguments are evaluated open, and the fields must be read as they were sent.
        const int previous = reply.Data().U32();
        const int total = reply.Data().U16();
        sTraining_Results results;
        results.LoadFromResponseData(reply.Data());
        reply.CallBack({"cSC_Training_Scores_End"}, cbApp, previous, total, results);
    });
}

void cSC_Training_Scores_Page::Go(
    std::function<void(int, int, int, const sTraining_Results&)> cbApp, int nTrainingID,
    int nRecordNumber) {
    ElementWriter& data = bSC::Data().U32(nTrainingID).U32(nRecordNumber);
    bSC::Send(CID::TRAINING_SCORES_PAGE, data, [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        // Unlike the reply for the last page, this one names a neighbour on both sides, with
        // `next` between `previous` and the total.
        const int previous = reply.Data().U32();
        const int next = reply.Data().U32();
        const int total = reply.Data().U16();
        sTraining_Results results;
        results.LoadFromResponseData(reply.Data());
        reply.CallBack({"cSC_Training_Scores_Page"}, cbApp, previous, next, total, results);
    });
}

void cSC_Training_GQ_Create::Go(Callback cbApp, int nTrainingID, int nTrainingID_ZeroBase,
                                int nDifficulty, int nCategory, int nGroup) {
    // The id is recorded in all three places before the request goes out.
    g_nTrainingID = nTrainingID;
    cGQ_Error::Source("nTrainingID," + std::to_string(nTrainingID));
    cGQ_Simulator::TrainingID_Save(nTrainingID);

    const int packed =
        cTrainingID_Bytes::Create(nTrainingID_ZeroBase, nDifficulty, nCategory, nGroup);
    bSC::Send(CID::TRAINING_GQ_CREATE, bSC::Data().U32(nTrainingID).U32(packed),
              [cbApp = std::move(cbApp)](bSC::Reply& reply) {
                  // A flag that means nothing to this game.
                  reply.Data().MB();
                  // Reads on from where the flag ended, so the flag has to be taken off first.
                  ReadCreatedGame(reply);
                  reply.CallBack({"cSC_Training_GQ_Create"}, cbApp);
              });
}

int cSC_Training_GQ_Create::TrainingID() {
    return g_nTrainingID;
}

}  // namespace quorvex
