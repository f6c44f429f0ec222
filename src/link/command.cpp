/*
 * Sends a command's data to the server and turns the body that comes back into at most one call of
 * the command's parser. `Data` hands out the shared writer and notes the fault count, `Send`
 * closes the writer and drops the command if that count has moved, and `cbSend` later checks the
 * body before `Parse` runs the parser. Since the writer and the noted count are shared, one
 * command has to be filled and sent before the next calls `Data`.
 */
#include "link/command.h"

#include <stdexcept>

#include "link/envelopes.h"
#include "link/maintenance.h"
#include "link/server_address.h"
#include "protocol/server_body.h"

namespace quorvex::bSC {
namespace {

constexpr std::string_view CN = "bSC";
constexpr std::string_view F = "cbSend";

cBEC g_oCD;
int faultsBeforeWriting = 0;

int Parse(const Parser& cbSC, int nCID, Reply reply) {
    try {
        cbSC(reply);
        return RC::OKAY;
    } catch (...) {
        // A parser that asks for data the reply lacks ends up here through the throw in
        // `Reply::Data`, so an empty reply with code 0 gets a report of its own.
        const std::string command = "(nCID," + std::to_string(nCID) + ")";
        if (reply.Okay() && !reply.HasData()) {
            cF::Error(CN, F, 12,
                      "baRD.length is zero, could be a mismatch with nRC (nRC,0) " + command,
                      "E0500");
        } else {
            cF::Error(CN, F, 15, "cbSC failed " + command, "E0502");
        }
        return RC::RESPONSE_REMOVE;
    }
}

int cbSend(const Parser& cbSC, int nCID, const Bytes& body) {
    const std::optional<ReplyBody> reply = ReadReplyBody(body);
    if (!reply) {
        cF::Error("cBR_Server", "Extract", 10, "baBR.readByte failed!", "E0200");
        return RC::RESPONSE_REMOVE;
    }
    // An error status drops whatever data came with it, so the parser sees the code alone.
    if (reply->returnCode != RC::OKAY || reply->data.empty()) {
        return Parse(cbSC, nCID, Reply(reply->returnCode, nullptr));
    }

    cBEE data;
    // `Setup` is true on failure. `data` lives in this call only, so a parser must not keep the
    // reply or its reader.
    if (data.Setup(reply->data, CN, F, 13, nCID)) {
        cMM::Stop();
        return RC::ERROR;
    }
    // Takes the echoed id off the stream, so that the parser starts at its own first field.
    if (const int echoed = data.U16(10); echoed != nCID) {
        cF::Error(CN, F, 14,
                  "CID mismatch (Expected/Actual: " + std::to_string(nCID) + "," +
                      std::to_string(echoed) + ")",
                  "E0501");
        return RC::OKAY;
    }
    return Parse(cbSC, nCID, Reply(RC::OKAY, &data));
}

void SendStream(int nCID, Bytes stream, Parser cbSC) {
    const Bytes body = WriteCommandBody({.version = cServer::SVR(),
                                         .product = cServer::SID(),
                                         .commandId = nCID,
                                         .userId = cUPID::Get(),
                                         .data = std::move(stream)});
    cBC::Send(body, G::BC_REQUEST_SERVER, true, std::bind_front(cbSend, std::move(cbSC), nCID));
}

}  // namespace

cBEE& Reply::Data() const {
    if (data_ == nullptr) {
        throw std::runtime_error("The reply has no data");
    }
    return *data_;
}

bool Reply::Intact() const {
    // The count was taken when the reply was made, so a fault raised since then by other code
    // spoils the reply too.
    return cF::ShownCount() == faultsBefore_ && (data_ == nullptr || !data_->ErrorOccured());
}

ElementWriter& Data() {
    faultsBeforeWriting = cF::ShownCount();
    return g_oCD.Setup();
}

void Send(int nCID, ElementWriter& data, Parser cbSC) {
    Bytes stream = data.Close();
    // Compared after `Close`, so that a fault in closing counts as well: with 3 faults at `Data`
    // and 4 here, nothing is sent. A writer other than the shared one has no noted count and is
    // judged by its stream alone.
    const bool faulty = &data == &g_oCD && cF::ShownCount() != faultsBeforeWriting;
    if (!stream.empty() && !faulty) {
        SendStream(nCID, std::move(stream), std::move(cbSC));
    }
}

void Send(int nCID, Parser cbSC) {
    SendStream(nCID, cBE::CreateZeroSizeHeader(), std::move(cbSC));
}

}  // namespace quorvex::bSC
