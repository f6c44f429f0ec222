#include "link/server_log.h"

#include <array>
#include <exception>
#include <memory>

#include "foundation/fault.h"
#include "foundation/random.h"
#include "link/element_streams.h"
#include "link/envelopes.h"
#include "link/local_records.h"
#include "link/server_address.h"
#include "platform/network.h"
#include "platform/services.h"
#include "protocol/type_ids.h"
#include "protocol/wire_text.h"

namespace quorvex {
namespace {

/// The connections of the lines that have not gone out yet.
namespace cTCP_Log_Socket {

/// A line that is still waiting when its slot comes round again is dropped.
constexpr std::size_t ELEMENT_COUNT = 50;

std::array<std::unique_ptr<platform::Socket>, ELEMENT_COUNT> sockets;
std::size_t g_nElement_Next = 0;

void cbOnConnect(std::size_t slot, const Bytes& envelope) {
    const std::unique_ptr<platform::Socket> socket = std::move(sockets.at(slot));
    if (!socket || cError::Internet()) {
        return;
    }
    try {
        socket->Write(envelope);
    } catch (const std::exception& error) {
        cF::Error("cTCP_Log_Socket", "cbOnConnect", 10,
                  "[nElement = " + std::to_string(slot) +
                      "] Something went wrong with the socket operation (" + error.what() + ")");
    }
}

void Send(const std::string& szIP, std::uint16_t nPort, const Bytes& baTCP) {
    if (cError::Internet()) {
        return;
    }
    const std::size_t slot = g_nElement_Next = (g_nElement_Next + 1) % ELEMENT_COUNT;
    sockets.at(slot) = platform::GetNetwork().Connect(
        szIP, nPort,
        {.connected = [slot, baTCP] { cbOnConnect(slot, baTCP); },
         .failed = [slot](const std::string&) { sockets.at(slot).reset(); }});
}

}  // namespace cTCP_Log_Socket
}  // namespace

namespace cLog {
namespace {

constexpr std::size_t kLongestText = 1250;
constexpr int kInstallIdLength = 10;
/// Names this class in the fault of a missing address.
constexpr int kAddressSource = 10;

std::string g_szApp = "ZZ";
std::string g_szUID;

const std::string& InstallId() {
    // A damaged record is a fault, whose own log line may have settled the id by the time we look.
    const std::string stored = g_szUID.empty() ? cLS_Log::Get() : "";
    if (g_szUID.empty()) {
        g_szUID = stored.empty() ? cMyRand::ASCII(kInstallIdLength) : stored;
        if (stored.empty()) {
            cLS_Log::Save(g_szUID);
        }
    }
    return g_szUID;
}

/// Counts characters as they travel, one byte each.
std::string Shortened(std::string_view text) {
    Bytes characters = EncodeWireText(text);
    characters.resize(std::min(characters.size(), kLongestText));
    return DecodeWireText(characters);
}

void Send(int kind, std::string_view text) {
    const platform::Services& services = platform::Installed();
    if (services.files == nullptr || services.network == nullptr) {
        return;
    }
    const std::string line = g_szApp + "," + InstallId() + ": " + Shortened(text);
    const Bytes body = cBEC().Setup().U8(kind).MyString(line).Close();
    if (cServer_IP::SetCheck() && !body.empty()) {
        cTCP_Log_Socket::Send(cServer_IP::Get(kAddressSource), cServer_Port::Get(),
                              cBC::Create(body, G::BC_REQUEST_LOG));
    }
}

}  // namespace

void Set(std::string_view szApp) {
    g_szApp = szApp;
}

void Activity(std::string_view szLog) {
    Send(TID::DRONE_LOG_ACTIVITY, szLog);
}

void Comms(std::string_view szLog) {
    Send(TID::DRONE_LOG_COMMS, szLog);
}

void Comms_IP(std::string_view /*szLog*/) {
    Send(TID::DRONE_LOG_COMMS_IP, "");
}

void Debug(std::string_view szLog) {
    Send(TID::DRONE_LOG_DEBUG, szLog);
}

void Error(std::string_view szLog) {
    Send(TID::DRONE_LOG_ERROR, szLog);
}

void GQ(std::string_view szLog) {
    Send(TID::DRONE_LOG_GQ, szLog);
}

}  // namespace cLog
}  // namespace quorvex
