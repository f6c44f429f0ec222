#include "link/server_address.h"

#include <optional>

#include "foundation/build.h"
#include "foundation/fault.h"
#include "foundation/settings.h"

namespace quorvex {
namespace {

int g_nSID = 0;
int g_nSVR = 0;
std::optional<std::string> lookupHost;
std::uint16_t serverPort = cServer_Port::kDefault;
std::string g_szIP;
std::string g_szURL = "NOT_SET";
Bytes g_baUPID(G::LENGTH_UPID);

}  // namespace

void cServer::Set(int nSID, int nSVR) {
    g_nSID = nSID;
    g_nSVR = nSVR;
    cServer_URL::Set(nSID);
}

int cServer::SID() {
    return g_nSID;
}

int cServer::SVR() {
    return g_nSVR;
}

void cServer::SetLookup(std::string host, std::uint16_t port) {
    lookupHost = std::move(host);
    serverPort = port;
}

std::string cServer::LookupHost() {
    return lookupHost.value_or(cBuild::Dev() ? "127.0.0.1" : settings::kLookupHost);
}

void cServer_IP::Set(std::string szIP) {
    g_szIP = std::move(szIP);
}

bool cServer_IP::SetCheck() {
    return !g_szIP.empty();
}

std::string cServer_IP::Get(int nSource) {
    if (!SetCheck()) {
        cF::Error("cServer_IP", "Get", 10, "IP not set! (" + std::to_string(nSource) + ")");
    }
    return g_szIP;
}

std::uint16_t cServer_Port::Get() {
    return serverPort;
}

void cServer_URL::Set(int nSID) {
    if (nSID == SID::QX) {
        g_szURL = settings::kServerDomain;
    } else {
        cF::UN("cServer_URL", "Set", 10, nSID);
    }
}

const std::string& cServer_URL::Get() {
    return g_szURL;
}

const Bytes& cUPID::Get() {
    return g_baUPID;
}

void cUPID::Set(ByteView baUPID) {
    if (baUPID.empty()) {
        cF::Null("cUPID", "Set", 10, "baUPID");
    } else if (baUPID.size() != G::LENGTH_UPID) {
        cF::Error("cUPID", "Set", 11, "Length mismatch (" + std::to_string(baUPID.size()) + ")");
    } else {
        g_baUPID = ToBytes(baUPID);
    }
}

void cUPID::Reset() {
    g_baUPID.assign(G::LENGTH_UPID, 0);
}

}  // namespace quorvex
