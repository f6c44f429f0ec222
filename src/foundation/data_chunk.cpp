/*
 * Copies a length-prefixed chunk and then reads it byte by byte through one shared read position.
 * `Setup` has to succeed first: it resets the position and consumes the length byte, so the next
 * read gives the first byte of content.
 */
#include "foundation/data_chunk.h"

#include <string>
#include <utility>

#include "foundation/fault.h"

namespace quorvex {
namespace {

constexpr char CN[] = "cDataChunk";

}  // namespace

bool cDataChunk::Setup(std::optional<ByteView> ba) {
    if (!ba) {
        cF::Null(CN, "Setup", 10, "acDataChunk");
        return false;
    }
    g_acDataChunk.assign(ba->begin(), ba->end());
    position_ = 0;
    // {3, 7, 9} gives length 3 and passes. A first byte of 200 reads as -56, which no size can
    // match.
    g_nLength = ba->empty() ? 0 : Get_NextByte();
    // An empty chunk has length 0 and size 0, which would agree, so it is refused by its own test.
    // `cmp_not_equal` compares signed with unsigned by value, without turning a negative length
    // into a huge one.
    if (ba->empty() || std::cmp_not_equal(g_nLength, ba->size())) {
        cF::Error(CN, "Setup", 11,
                  "Length mismatch! (g_nLength, " + std::to_string(g_nLength) +
                      ", g_acDataChunk.length, " + std::to_string(ba->size()));
        return false;
    }
    return true;
}

int cDataChunk::Get_NextByte() {
    if (position_ >= g_acDataChunk.size()) {
        cF::FCF(CN, "Get_NextByte", 10);
        return 0;
    }
    // The cast makes 0xFF read as -1. The position moves on only when a byte was there.
    return static_cast<std::int8_t>(g_acDataChunk[position_++]);
}

Bytes cDataChunk::Get_DataChunk() {
    const int length = Get_NextByte();
    Bytes chunk{static_cast<std::uint8_t>(length)};
    // Counting starts at 1 because the length byte is already in the chunk: length 3 reads two
    // more. A length of 0, 1 or below 0 reads nothing further.
    for (int read = 1; read < length; ++read) {
        chunk.push_back(static_cast<std::uint8_t>(Get_NextByte()));
    }
    return chunk;
}

}  // namespace quorvex
