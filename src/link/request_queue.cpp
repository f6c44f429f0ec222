#include "link/request_queue.h"

#include <deque>
#include <utility>

#include "foundation/fault.h"
#include "link/server_socket.h"
#include "protocol/return_codes.h"

namespace quorvex::cTCP_Request {
namespace {

constexpr std::string_view CN = "cTCP_Request";

struct Request {
    Bytes envelope;
    ReplyHandler handler;
};

/// The first is in flight.
std::deque<Request> requests;
Bytes received;
/// Lets `cbRead` see that the queue was reset under it.
unsigned resets = 0;

void SendFirst();

int cbRead(ByteView piece) {
    // The handler works on its own bytes and its own copy, which a reset cannot take away.
    Bytes reply = std::exchange(received, {});
    AppendBytes(reply, piece);
    const ReplyHandler handler = requests.at(0).handler;

    const unsigned resetsBefore = resets;
    int result = RC::ERROR;
    Guard(CN, "cbRead", 10, [&] { result = handler(reply); });
    if (result != RC::OKAY && result != RC::ERROR && result != RC::RESPONSE_INCOMPLETE &&
        result != RC::RESPONSE_REMOVE) {
        cF::UN(CN, "cbRead", 11, result);
    }
    if (resets != resetsBefore) {
        return result;
    }

    if (result == RC::RESPONSE_INCOMPLETE) {
        received = std::move(reply);
        return result;
    }
    requests.pop_front();
    if (!requests.empty()) {
        SendFirst();
    }
    return result;
}

void SendFirst() {
    cTCP_Socket::Send(std::move(requests.front().envelope),
                      {.read = cbRead, .restarted = [] { received.clear(); }, .abandoned = Reset});
}

}  // namespace

void Send(Bytes envelope, ReplyHandler handler) {
    requests.push_back({std::move(envelope), std::move(handler)});
    if (requests.size() == 1) {
        SendFirst();
    }
}

void Reset() {
    ++resets;
    requests.clear();
    received.clear();
    cTCP_Socket::Reset();
}

bool Busy() {
    // Under the internet error nothing is sent: what is queued only waits to be dropped.
    return !cError::Internet() && (!requests.empty() || cTCP_Socket::Waiting());
}

}  // namespace quorvex::cTCP_Request
