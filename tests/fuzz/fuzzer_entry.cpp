// The entry point of one fuzzer, compiled once for each target with QUORVEX_FUZZ_TARGET naming its
// function.
#include <cstddef>
#include <cstdint>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorvex::fuzz::QUORVEX_FUZZ_TARGET(quorvex::ByteView(data, size));
    return 0;
}
