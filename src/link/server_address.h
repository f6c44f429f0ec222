#pragma once

#include <cstdint>
#include <string>

#include "protocol/bytes.h"

namespace quorvex {

/// Which product this is and which request version it speaks.
namespace cServer {

/// Also chooses the product's web domain.
void Set(int nSID, int nSVR);
int SID();
int SVR();

/// For `main`: the host at which the game servers are looked up, and the port of every connection.
void SetLookup(std::string host, std::uint16_t port);
/// Without `SetLookup`, the host of the settings; in a development build, this machine.
std::string LookupHost();

}  // namespace cServer

/// The address of the next connection: the lookup host, then the game server that it named.
namespace cServer_IP {

void Set(std::string szIP);
bool SetCheck();
/// A fault, which names the caller by `nSource`, while there is no address.
std::string Get(int nSource);

}  // namespace cServer_IP

/// The port of every connection.
namespace cServer_Port {

inline constexpr std::uint16_t kDefault = 443;

std::uint16_t Get();

}  // namespace cServer_Port

/// The web domain of the product's server.
namespace cServer_URL {

void Set(int nSID);
const std::string& Get();

}  // namespace cServer_URL

/// The user id that every command carries. It is a credential, and must never be logged.
namespace cUPID {

/// All zeros while there is none.
const Bytes& Get();
/// A missing id, or one of the wrong length, is a fault and changes nothing.
void Set(ByteView baUPID);
void Reset();

}  // namespace cUPID

}  // namespace quorvex
