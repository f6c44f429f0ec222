/*
 * Packs the two maintenance stages into a block of fixed size, two bytes each, and seals it with a
 * check in the last byte, which the reader verifies before it unpacks anything.
 */
#include "protocol/maintenance_block.h"

#include "protocol/byte_order.h"
#include "protocol/check_byte.h"

namespace quorvex {

namespace {

constexpr std::uint8_t kCheckSeed = 0x5A;

std::uint8_t CheckOf(const MaintenanceBlock& block) {
    return CheckByte(kCheckSeed, ByteView(block).first(block.size() - 1));
}

}  // namespace

MaintenanceBlock WriteMaintenanceBlock(const MaintenanceNotice& notice) {
    const auto stage1 = cNC::U16B(notice.stage1Seconds);
    const auto stage2 = cNC::U16B(notice.stage2Seconds);
    MaintenanceBlock block = {stage1[0], stage1[1], stage2[0], stage2[1]};
    // Must come after the seconds are in place; the check leaves out the byte it is stored in.
    block.back() = CheckOf(block);
    return block;
}

std::optional<MaintenanceNotice> ReadMaintenanceBlock(const MaintenanceBlock& block) {
    if (block.back() != CheckOf(block)) {
        return std::nullopt;
    }
    return MaintenanceNotice{cNC::BU16(block[0], block[1]), cNC::BU16(block[2], block[3])};
}

}  // namespace quorvex
