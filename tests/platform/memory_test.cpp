#include "platform/memory.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace quorvex::platform {
namespace {

double ResidentMegabytes() {
    std::ifstream figures("/proc/self/statm");
    double pages = 0;
    figures >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// What a game leaves: many small pieces freed, among a few still in use that keep the allocator
// from handing the pages back by itself.
TEST(MemoryTest, FreedPiecesAmongPiecesInUseGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps its pages to itself";
#endif
    constexpr int kPieces = 200'000;
    constexpr int kPieceBytes = 200;
    std::vector<std::unique_ptr<char[]>> pieces(kPieces);
    for (auto& piece : pieces) {
        piece = std::make_unique<char[]>(kPieceBytes);
        std::memset(piece.get(), 1, kPieceBytes);
    }
    for (int index = 0; index < kPieces; ++index) {
        if (index % 64 != 0) {
            pieces[index].reset();
        }
    }
    const double before = ResidentMegabytes();
    GiveBackFreedMemory();
    EXPECT_LT(ResidentMegabytes(), before - 20) << "of " << before << " MB";
}

}  // namespace
}  // namespace quorvex::platform
