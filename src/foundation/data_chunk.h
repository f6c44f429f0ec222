#pragma once

#include <cstddef>
#include <optional>

#include "protocol/bytes.h"

namespace quorvex {

/// Reads a chunk of up to 127 bytes whose first byte is its whole length.
class cDataChunk {
public:
    /// True on success. A missing chunk or a wrong length is a fault.
    bool Setup(std::optional<ByteView> ba);

    int GetLength() const { return g_nLength; }
    /// Signed. Reading past the end is a fault and gives 0.
    int Get_NextByte();
    /// The chunk that is nested at the read position, with its length byte.
    Bytes Get_DataChunk();

private:
    Bytes g_acDataChunk;
    int g_nLength = 0;
    std::size_t position_ = 0;
};

}  // namespace quorvex
