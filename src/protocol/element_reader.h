#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/bytes.h"
#include "protocol/element_stream.h"

namespace quorvex {

/// Reads one element stream. A read that fails gives 0, false or nothing and sets a sticky error,
/// so a parser reads its whole message and then asks `ErrorOccured` or `Finished` once.
class ElementReader {
public:
    static constexpr int kNone = -1;

    /// The first fault of each stream goes to the handler, which may throw.
    explicit ElementReader(StreamFaultHandler onFault = {});

    /// Starts on a copy of the stream. True on FAILURE. The other arguments name the caller in
    /// fault texts.
    bool Setup(ByteView stream, std::string_view className = {}, std::string_view operation = {},
               int point = 0, int commandId = kNone);

    // A reader's `point` names the call in the text of a type mismatch; it is never a length.

    bool MB(int point = kNone);
    int U8(int point = kNone);
    int U16(int point = kNone);
    /// Signed.
    int U32(int point = kNone);
    /// The low 32 bits, signed.
    int U64(int point = kNone);
    /// The three bytes of a score.
    Bytes S3B(int point = kNone);
    std::string S3B_String(int point = kNone);

    std::string MyString(int point = kNone);
    std::string MyString_Large(int point = kNone);

    /// Without its length.
    Bytes Binary(int point = kNone);
    /// With its length byte.
    Bytes Chunk(int point = kNone);
    /// With its two length bytes.
    Bytes Chunk_U16(int point = kNone);
    /// A whole nested stream, for another reader.
    Bytes BE(int point = kNone);

    /// Requires that only the check byte is left. True on FAILURE, now or earlier in this stream.
    /// Asking again gives the same answer.
    bool Finished();
    bool ErrorOccured() const { return failed_; }
    /// Whether every element has been read.
    bool AtEnd() const;

private:
    /// The next bytes, or none if there are too few: the one bounds check.
    ByteView Take(std::size_t count, const char* operation);
    /// Unsigned unless `width` is 4 or more.
    int TakeNumber(std::size_t width, const char* operation);
    /// Takes the rest of a block that began at `start` and is `length` long, and returns all of it.
    Bytes TakeBlock(std::size_t start, int length, const char* operation);
    bool TakeHeaderKind(const char* operation);
    bool TakeType(int expected, int point);
    int Number(int type, std::size_t width, const char* operation, int point);
    std::string Text(int type, const char* operation, int point);
    void Report(const char* operation, int point, const std::string& text,
                const std::string& afterContext = {});

    StreamFaultHandler onFault_;
    Bytes bytes_;
    std::size_t position_ = 0;
    bool typed_ = true;
    bool failed_ = false;
    bool finished_ = false;
    std::string context_;
};

}  // namespace quorvex
