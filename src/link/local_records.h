#pragma once

#include <string>
#include <string_view>

#include "link/current_user.h"
#include "protocol/keystream.h"

// What the game keeps between runs. A record that is missing or unusable reads as absent, and is
// then obtained anew.
namespace quorvex {

/// The stored user: a registered account or a temporary identity.
namespace cLS_User {

inline constexpr int LS_VERSION_USER = 20;

/// Makes the stored user the current one. False, with nothing changed, if there is none.
bool Load();
void WriteRegistered(const Account& account);
void WriteTemp(ByteView baUPID);
/// For a log-out, so that the next start cannot sign the account in again.
void Delete();

}  // namespace cLS_User

/// The stored scrambling tables.
namespace cLS_SSL {

inline constexpr int LS_VERSION_SSL = 20;

/// Puts the stored tables in force. False, with nothing changed, if there are none.
bool Load();
void Save(const ScramblingTables& tables);
/// For tables that the server no longer knows.
void Delete();

}  // namespace cLS_SSL

/// The install id, which tells this device's lines apart in the server's log.
namespace cLS_Log {

inline constexpr int LS_VERSION_LOG = 20;

/// Empty if there is none.
std::string Get();
void Save(std::string_view szUID);

}  // namespace cLS_Log

}  // namespace quorvex
