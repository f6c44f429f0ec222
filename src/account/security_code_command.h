#pragma once

#include <functional>

#include "protocol/bytes.h"

/// Fetches the security code of a registration, and puts the glyphs that draw it in force.
namespace quorvex::cSC_UR_SecurityCode {

/// The callback gets the code's id, to send back with the registration, and the chunk that holds
/// the code's length and its glyph indexes.
void Go(std::function<void(int nRC, const Bytes& acPID_SC, const Bytes& acSC)> cbApp);

}  // namespace quorvex::cSC_UR_SecurityCode
