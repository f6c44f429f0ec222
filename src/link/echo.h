#pragma once

#include "foundation/fault.h"

/// The echo test: a round trip of random bytes through the link, without any server command.
namespace quorvex::cSC_DOR {

/// Calls back if the reply echoes the request; any other reply is a fault.
void Get(Callback cbApp, bool bSSL);

}  // namespace quorvex::cSC_DOR
