#include "protocol/element_stream.h"

#include <array>
#include <utility>

#include "protocol/constants.h"

namespace quorvex {

std::optional<std::string_view> ElementTypeName(int type) {
    static constexpr std::array<std::string_view, G::BE_U64 + 1> kNames = {
        "BE",     "Binary", "Chunk",        "Chunk_U16", "Double", "MB",  "S3B",
        "Socket", "String", "String_Large", "U8",        "U16",    "U32", "U64"};
    if (type < 0 || std::cmp_greater_equal(type, kNames.size())) {
        return std::nullopt;
    }
    return kNames[type];
}

Bytes cBE::CreateZeroSizeHeader() {
    return {G::BE_HEADER, G::BE_HEADER_LENGTH, 0};
}

}  // namespace quorvex
