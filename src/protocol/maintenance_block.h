#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "protocol/constants.h"

namespace quorvex {

using MaintenanceBlock = std::array<std::uint8_t, G::MML>;

/// A server's announcement of maintenance: how long the warning lasts, and then the closure.
struct MaintenanceNotice {
    int stage1Seconds = 0;
    int stage2Seconds = 0;

    bool operator==(const MaintenanceNotice&) const = default;
};

MaintenanceBlock WriteMaintenanceBlock(const MaintenanceNotice& notice);
/// Nothing if the check byte is wrong.
std::optional<MaintenanceNotice> ReadMaintenanceBlock(const MaintenanceBlock& block);

}  // namespace quorvex
