#pragma once

namespace quorvex::platform {

/// Hands the memory that the program has freed back to the system, where the allocator allows.
///
/// Each game frees most of what it allocated, but the allocator keeps the pages of those pieces
/// for the program, scattered among pieces still in use, so that the memory that the device pays
/// for creeps up game after game although the program holds no more. Called between games.
void GiveBackFreedMemory();

}  // namespace quorvex::platform
