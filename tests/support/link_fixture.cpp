/*
 * Connects the server link to a scripted peer and drives both until the traffic has settled.
 */
#include "support/link_fixture.h"

#include "link/request_queue.h"
#include "link/server_address.h"
#include "link/startup_exchanges.h"
#include "protocol/type_ids.h"

namespace quorvex::test {

// The queue is reset before the base class handles the alert. The two codes named here leave it as
// it is.
void LinkApplication::tmaError(int nTMA) {
    if (nTMA != TID::TMA_ERROR_CD && nTMA != TID::TMA_ERROR_STARTED) {
        cTCP_Request::Reset();
    }
    FakeApplication::tmaError(nTMA);
}

LinkFixture::LinkFixture(ScriptedPeer::Mode mode) : peer(mode) {
    cServer::Set(SID::QX, SVR::QX);
    cServer_IP::Set(peer.addresses);
}

bool LinkFixture::StartUp() {
    ready = false;
    StartServerLink([this] { ready = true; });
    peer.Settle();
    return ready;
}

void LinkFixture::Wait(int milliseconds) {
    peer.Settle();
    // Settling after every timer lets replies start or stop timers before the clock moves on.
    clock.Advance(milliseconds, [this] { peer.Settle(); });
}

void LinkFixture::ClearErrors() {
    application.TakeFaults();
    application.alerts.clear();
    application.errorCodes.clear();
    cTCP_Request::Reset();
}

}  // namespace quorvex::test
