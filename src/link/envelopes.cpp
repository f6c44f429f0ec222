/*
 * Wraps request bodies in envelopes, unwraps the replies, and holds the scrambling tables that
 * both directions use. `Send` builds the envelope at once and leaves a lambda with the queue; when
 * that is given the received bytes, `Extract` sorts them by envelope state and `Open` handles
 * status, maintenance and scrambling before the handler gets the body. A queued request therefore
 * keeps the tables it was built with, while its reply is read with those in force on arrival.
 */
#include "link/envelopes.h"

#include <algorithm>
#include <array>

#include "foundation/application.h"
#include "link/current_user.h"
#include "link/maintenance.h"
#include "link/request_queue.h"
#include "protocol/envelope.h"
#include "protocol/return_codes.h"
#include "protocol/type_ids.h"

namespace quorvex {

namespace cSSL {
namespace {

/// Tables of zeros leave every byte as it is.
ScramblingTables tablesInForce;

}  // namespace

void Set(const ScramblingTables& tables) {
    tablesInForce = tables;
}

const ScramblingTables& Tables() {
    return tablesInForce;
}

Bytes SSL(ByteView body) {
    return Scramble(body, tablesInForce.privateTable);
}

std::optional<ScramblingTables> MakeTables(ByteView publicTable, ByteView privateTable) {
    // `std::ranges::copy` does not check the room at its destination, so the lengths have to be
    // right beforehand.
    if (publicTable.size() != G::SSL_PUBLIC_SIZE || privateTable.size() != G::SSL_PRIVATE_SIZE) {
        return std::nullopt;
    }
    ScramblingTables tables;
    std::ranges::copy(publicTable, tables.publicTable.begin());
    std::ranges::copy(privateTable, tables.privateTable.begin());
    return tables;
}

}  // namespace cSSL

namespace cBC {
namespace {

constexpr std::string_view CN = "cBC_Response";
constexpr std::string_view F = "Extract";

struct StatusAlert {
    int status;
    int alert;
};

// A status without a row here raises no alert and is reported as unknown, so a new status needs
// its row.
constexpr std::array<StatusAlert, 5> kStatusAlerts{{
    {G::BC_RESPONSE_ERROR, TID::TMA_ERROR_GENERIC},
    {G::BC_RESPONSE_BAD_CD, TID::TMA_ERROR_CD},
    {G::BC_RESPONSE_BAD_IPM, TID::TMA_ERROR_RECONNECT},
    {G::BC_RESPONSE_BAD_SNS, TID::TMA_ERROR_STARTED},
    {G::BC_RESPONSE_BAD_SVT, TID::TMA_ERROR_VERSION},
}};

void RaiseAlert(int status) {
    const auto row = std::ranges::find(kStatusAlerts, status, &StatusAlert::status);
    if (row == kStatusAlerts.end()) {
        cF::UN(CN, F, 15, status);
    } else {
        Guard(CN, F, 14, [&] { cApp::Get().tmaError(row->alert); });
    }
}

int Open(const ReplyEnvelope& reply, Bytes& body) {
    if (reply.status != G::BC_RESPONSE_OKAY) {
        if (reply.status == G::BC_RESPONSE_BAD_IPM) {
            // Done before the alert, so that the old identity is already gone when the application
            // reacts.
            cSC_UR::ForgetIdentity();
        }
        RaiseAlert(reply.status);
        return RC::RESPONSE_REMOVE;
    }
    // Without a maintenance block neither function is called. With one, `Load` runs first and
    // `Stage2` is asked only if `Load` gave false; a true from either discards the reply in spite
    // of its good status.
    if (reply.maintenance && (cMM::Load(*reply.maintenance) || cMM::Stage2())) {
        return RC::RESPONSE_REMOVE;
    }
    // The only place that fills `body`; on the other paths it stays as the caller passed it.
    body = reply.scrambled ? cSSL::SSL(reply.body) : reply.body;
    return RC::OKAY;
}

}  // namespace

Bytes Create(ByteView body, int nRequest, bool bSSL) {
    // A null pointer asks for an envelope that is not scrambled.
    return WriteRequestEnvelope(nRequest, body, bSSL ? &cSSL::Tables() : nullptr);
}

Bytes SSC() {
    return Create({}, G::BC_REQUEST_SSC);
}

int Extract(ByteView received, Bytes& body) {
    const ReplyReading reading = ReadReplyEnvelope(received);
    switch (reading.state) {
    case EnvelopeState::Complete:
        return Open(reading.reply, body);
    case EnvelopeState::Incomplete:
        // No fault is reported, because this is the normal state of a reply still on its way.
        return RC::RESPONSE_INCOMPLETE;
    case EnvelopeState::LatchMismatch:
        cF::Error(CN, F, 11, "Latch mismatch", "E0101");
        break;
    case EnvelopeState::CheckMismatch:
        cF::Error(CN, "CRC", 10, "CRC mismatch", "E0110");
        break;
    case EnvelopeState::Overlong:
        cF::Error(CN, F, 12,
                  "[baBC.length > nLength] (nLength: " + std::to_string(reading.length) +
                      ", baBC.length = " + std::to_string(received.size()) + ")",
                  "E0102");
        break;
    case EnvelopeState::MaintenanceCutShort:
        cF::Error(CN, F, 13, "baBC.readByte error: the maintenance block is cut short", "E0103");
        break;
    }
    return RC::RESPONSE_REMOVE;
}

void Send(ByteView body, int nRequest, bool bSSL, std::function<int(const Bytes& body)> handler) {
    cTCP_Request::Send(Create(body, nRequest, bSSL),
                       [handler = std::move(handler)](ByteView received) {
                           Bytes replyBody;
                           const int result = Extract(received, replyBody);
                           // The handler's result takes the place of `Extract`'s, so a handler can
                           // still turn down a reply whose envelope was sound. `replyBody` ends
                           // with this call, so a handler that needs it longer must copy it.
                           return result == RC::OKAY ? handler(replyBody) : result;
                       });
}

}  // namespace cBC

}  // namespace quorvex
