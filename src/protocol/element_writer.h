#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/bytes.h"
#include "protocol/element_stream.h"

namespace quorvex {

/// Writes one element stream: `ElementWriter().U8(1).MyString("abc").Close()`.
class ElementWriter {
public:
    /// Open for a first stream; a fault shows only in the result of `Close`.
    ElementWriter() { Setup(); }
    /// Closed until `Setup`; the first fault of each stream goes to the handler.
    explicit ElementWriter(StreamFaultHandler onFault);

    /// Starts a new stream.
    ElementWriter& Setup();

    ElementWriter& MB(bool flag);
    /// Numbers are cut to the element's width.
    ElementWriter& U8(std::int64_t value);
    ElementWriter& U16(std::int64_t value);
    ElementWriter& U32(std::int64_t value);
    /// The low 32 bits, extended by their sign.
    ElementWriter& U64(std::int64_t value);
    /// A score, in ten-thousandths.
    ElementWriter& S3B(int total);

    ElementWriter& MyString(std::string_view text);
    ElementWriter& MyString_Large(std::string_view text);

    ElementWriter& Binary(ByteView bytes);
    /// For a field of fixed length: any other length is a fault.
    ElementWriter& Binary(int length, ByteView bytes);
    /// The chunk begins with its own length byte; no bytes at all are written as the null chunk.
    ElementWriter& Chunk(ByteView chunk);
    /// The chunk begins with its own two length bytes; no bytes at all give an empty one.
    ElementWriter& Chunk_U16(ByteView chunk);
    /// A closed stream; no bytes at all are written as the zero-size header.
    ElementWriter& BE(ByteView stream);

    /// The finished stream. No bytes at all, which nobody may send or store, if the writer was not
    /// open or the stream is too long.
    Bytes Close();

private:
    ElementWriter& Element(int type, ByteView payload);
    ElementWriter& Number(int type, std::int64_t value, std::size_t width);
    ElementWriter& Text(int type, std::string_view text);
    bool RequireOpen(const char* operation);
    void Report(const char* operation, int point, const std::string& text);

    StreamFaultHandler onFault_;
    Bytes bytes_;  ///< Empty while the writer is closed.
    bool faultReported_ = false;
};

}  // namespace quorvex
