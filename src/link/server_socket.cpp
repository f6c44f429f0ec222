#include "link/server_socket.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "foundation/application.h"
#include "foundation/build.h"
#include "foundation/configuration.h"
#include "foundation/interval.h"
#include "link/envelopes.h"
#include "link/server_address.h"
#include "link/server_log.h"
#include "platform/clock.h"
#include "platform/network.h"
#include "platform/services.h"
#include "protocol/return_codes.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

/// The time limits of the connection, and the log lines that say how long each step took.
namespace cTCP_Socket_Time {

constexpr int kConnectLimit = 3000;
constexpr int kReplyLimit = 3000;
constexpr int kIdleLimit = 50000;

using Start = std::optional<std::int64_t>;

Start connectStart;
Start replyStart;
std::int64_t lastActivity = 0;

std::int64_t Now() {
    return platform::GetClock().Milliseconds();
}

void Begin(Start& timer) {
    timer = lastActivity = Now();
}

void End(Start& timer, const std::string& label) {
    lastActivity = Now();
    const Start start = std::exchange(timer, std::nullopt);
    if (start && cINI::MB(INI::LOG_COMMS)) {
        cLog::Comms(label + std::to_string(lastActivity - *start) + " ms");
    }
}

void Connect() {
    Begin(connectStart);
}
void Connected() {
    End(connectStart, "Connect,");
}
void Request() {
    Begin(replyStart);
}
void Response() {
    End(replyStart, "Request,");
}
void Response_Incomplete() {
    Begin(replyStart);
}
void Closed() {
    connectStart = replyStart = std::nullopt;
}

bool Connected_Timeout() {
    return connectStart && Now() - *connectStart > kConnectLimit;
}
bool Response_Timeout() {
    return replyStart && Now() - *replyStart > kReplyLimit;
}
bool NoActivity_Timeout() {
    return Now() - lastActivity >= kIdleLimit;
}

}  // namespace cTCP_Socket_Time
}  // namespace

namespace cTCP_Socket {
namespace {

constexpr std::string_view CN = "cTCP_Socket";

constexpr int kWatchdogPeriod = 1500;
/// The attempt to connect is given up at this many failures in a row.
constexpr int kFailureLimit = 3;
/// How often one request is written again. Reply pieces do not restart this count, so a server
/// that always breaks off half way cannot keep the game waiting for ever.
constexpr int kResendLimit = 4;
/// Names this class in the fault of a missing address.
constexpr int kAddressSource = 11;

enum class State { Disconnected, Connecting, Connected };

State state = State::Disconnected;
/// Gone while `state` is still `Connected` if the server has closed its end.
std::unique_ptr<platform::Socket> socket;
std::optional<Bytes> request;
Listener requestListener;
/// Moves on with each `Send` and `Reset`, either of which the listener may cause.
unsigned exchange = 0;
Callback waitingCallback;
int failures = 0;
int resends = 0;
/// The address of the last attempt to connect, and why the last failure came about, for the line
/// that tells a teacher what could not be reached.
std::string attemptAddress;
std::string failureReason;

cInterval watchdog;
bool watchdogStarted = false;

void Open();

void Close() {
    if (state == State::Connected && socket) {
        socket->Write(cBC::SSC());
    }
    socket.reset();
    state = State::Disconnected;
    cTCP_Socket_Time::Closed();
}

/// One line on the standard error, where a teacher who gave a wrong address or port can read it:
/// the alert says the same for every way of losing the server.
void ReportUnreachable() {
    const std::string line = std::string(cBuild::ProgramName()) + ": cannot reach the server at " +
                             attemptAddress + ": " + failureReason + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void GiveUp() {
    constexpr std::string_view F = "Error_Internet";
    const Callback abandoned = requestListener.abandoned;
    ReportUnreachable();
    cError::Internet_Set();
    Reset();
    watchdog.Stop();
    watchdogStarted = false;

    cComms::Clear();
    Guard(CN, F, 10, [] { cApp::Get().CWS_Hide(); });
    Guard(CN, F, 11, [] { cApp::Get().shTMO_CWS(); });
    Guard(CN, F, 12, [] { cApp::Get().tmaError(TID::TMA_ERROR_INTERNET); });
    if (abandoned) {
        Guard(CN, F, 13, abandoned);
    }
}

void Fail(std::string reason) {
    const bool wasConnected = state == State::Connected;
    failureReason = std::move(reason);
    Close();
    if (cError::Internet() || (!request && !waitingCallback)) {
        return;
    }
    ++failures;
    if (wasConnected ? ++resends > kResendLimit : failures >= kFailureLimit) {
        GiveUp();
        return;
    }
    if (request) {
        requestListener.restarted();
        cComms::Invisible();
    }
    Open();
}

void WriteRequest() {
    if (!socket) {
        Fail("the connection was closed");
        return;
    }
    cTCP_Socket_Time::Request();
    socket->Write(*request);
}

void cbConnected() {
    if (cError::Internet()) {
        Close();
        return;
    }
    state = State::Connected;
    cTCP_Socket_Time::Connected();
    if (request) {
        WriteRequest();
    }
    if (waitingCallback) {
        Guard(CN, "cbConnected", 10, std::exchange(waitingCallback, nullptr));
    }
}

void cbRead(const Bytes& piece) {
    if (!request) {
        return;
    }
    cComms::Clear();
    if (cError::Internet()) {
        return;
    }
    failures = 0;
    if (piece.empty()) {
        cF::Error(CN, "cbRead", 10, "Response was zero bytes");
        return;
    }
    const unsigned answered = exchange;
    const auto read = requestListener.read;
    cTCP_Socket_Time::Response();
    const int result = read(piece);
    if (exchange != answered) {
        return;
    }
    if (result == RC::RESPONSE_INCOMPLETE) {
        cTCP_Socket_Time::Response_Incomplete();
    } else {
        request.reset();
    }
}

void cbWatchdog() {
    if (cError::Internet()) {
        return;
    }
    if (cTCP_Socket_Time::Connected_Timeout()) {
        // An attempt that failed before its time is counted now, and keeps its reason.
        Fail(socket ? "timed out" : failureReason);
    } else if (cTCP_Socket_Time::Response_Timeout()) {
        Fail("timed out");
    } else if (state == State::Connected && cTCP_Socket_Time::NoActivity_Timeout()) {
        Close();
    }
}

void cbFailed(const std::string& reason) {
    if (state != State::Connecting) {
        Fail(reason);
        return;
    }
    // A refusal comes at once, and a server that restarts refuses for a second or two. The attempt
    // keeps its time, and its connect time-out counts the failure, so that the reconnects are
    // spread over their time limits instead of spent in the same instant.
    failureReason = reason;
    socket.reset();
}

/// Starts an attempt to connect, unless one is under way.
void Open() {
    if (!std::exchange(watchdogStarted, true)) {
        watchdog.Start(cbWatchdog, kWatchdogPeriod);
    }
    if (state != State::Disconnected) {
        return;
    }
    state = State::Connecting;
    cTCP_Socket_Time::Connect();
    const std::string host = cServer_IP::Get(kAddressSource);
    attemptAddress = host + ":" + std::to_string(cServer_Port::Get());
    failureReason = "no address to connect to";
    if (host.empty()) {
        return;
    }
    socket = platform::GetNetwork().Connect(
        host, cServer_Port::Get(),
        {.connected = [] { Guard("cSocket", "cbConnect", 10, cbConnected); },
         .received =
             [](const Bytes& piece) { Guard("cSocket", "cbRead", 10, [&] { cbRead(piece); }); },
         .closed = [] { socket.reset(); },
         .failed =
             [](const std::string& reason) {
                 Guard("cSocket", "cbError", 10, [&] { cbFailed(reason); });
             }});
}

}  // namespace

void Send(Bytes envelope, Listener listener) {
    if (cError::Internet()) {
        return;
    }
    ++exchange;
    request = std::move(envelope);
    requestListener = std::move(listener);
    resends = 0;
    cComms::Invisible();
    if (!request) {
        return;  // Raising the overlay failed, and the alert has reset the link.
    }
    if (state == State::Connected) {
        WriteRequest();
    } else {
        Open();
    }
}

void Connect(Callback cbConnect) {
    if (cError::Internet()) {
        return;
    }
    if (state == State::Connected) {
        Guard(CN, "Connect", 10, std::move(cbConnect));
    } else {
        waitingCallback = std::move(cbConnect);
        Open();
    }
}

void Reset() {
    ++exchange;
    Close();
    request.reset();
    waitingCallback = nullptr;
    failures = 0;
}

bool Waiting() {
    return waitingCallback != nullptr;
}

}  // namespace cTCP_Socket
}  // namespace quorvex
