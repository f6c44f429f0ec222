#pragma once

#include "protocol/bytes.h"

/// The device's local date and time, as the server is told it.
namespace quorvex::cDateTime {

/// An element stream of day, month from 0, year from 2000, hour and minute.
Bytes Create();

}  // namespace quorvex::cDateTime
