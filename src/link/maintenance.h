#pragma once

#include "protocol/maintenance_block.h"

/// Runs the maintenance notices that arrive inside replies: a countdown banner (stage 1), then a
/// blocking countdown on the alert (stage 2), then a restart of the link.
namespace quorvex::cMM {

/// Starts the announced stage afresh. True, and a fault, if the block is REJECTED.
bool Load(const MaintenanceBlock& block);
/// Whether the stage started last is the blocking one.
bool Stage2();
/// Freezes the countdown where it is; no restart follows.
void Stop();

}  // namespace quorvex::cMM
