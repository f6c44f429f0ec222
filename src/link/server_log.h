#pragma once

#include <string_view>

/// Lines for the server's log. Each travels on a connection of its own; nobody waits for it, and
/// one that cannot go out is lost.
namespace quorvex::cLog {

/// The product code that opens every line.
void Set(std::string_view szApp);

void Activity(std::string_view szLog);
void Comms(std::string_view szLog);
/// Only lets the server see the player's address: the text is not sent.
void Comms_IP(std::string_view szLog = {});
void Debug(std::string_view szLog);
void Error(std::string_view szLog);
void GQ(std::string_view szLog);

}  // namespace quorvex::cLog
