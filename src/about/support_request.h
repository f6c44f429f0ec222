#pragma once

#include <string>

#include "foundation/fault.h"

namespace quorvex {

/// Sends a message to support, and calls back once the server has accepted it. If it is too long
/// or the server refuses it, the player is told so instead.
void SendSupportRequest(const std::string& szName, const std::string& szEmail,
                        const std::string& szMessage, Callback accepted);

}  // namespace quorvex
