#include "protocol/element_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "protocol/byte_order.h"
#include "protocol/check_byte.h"
#include "protocol/constants.h"
#include "protocol/score_text.h"
#include "protocol/wire_text.h"

namespace quorvex {

namespace {

std::string DescribeType(int type) {
    const auto name = ElementTypeName(type);
    return name ? std::string(*name) : "DT unknown (" + std::to_string(type) + ")";
}

}  // namespace

ElementReader::ElementReader(StreamFaultHandler onFault) : onFault_(std::move(onFault)) {}

bool ElementReader::Setup(ByteView stream, std::string_view className, std::string_view operation,
                          int point, int commandId) {
    bytes_ = ToBytes(stream);
    position_ = 0;
    failed_ = false;
    finished_ = false;
    context_ = commandId == kNone ? "  " : "  [CID: " + std::to_string(commandId) + "] ";
    context_ += "[Setup: " + std::string(className) + "," + std::string(operation) + "," +
                std::to_string(point) + "]";

    if (bytes_.empty()) {
        Report("Setup", 11, "ba.length is zero!");
    } else if (TakeHeaderKind("Setup")) {
        typed_ = bytes_.front() == G::BE_HEADER;
        const int length = TakeNumber(2, "Setup");
        if (length != std::ssize(bytes_)) {
            Report("Setup", 13,
                   "Length mismatch (" + std::to_string(length) + "," +
                       std::to_string(bytes_.size()) + ")");
        } else if (length > G::BE_HEADER_LENGTH_MINIMUM && !cCRC::Verify(bytes_)) {
            Report("Setup", 14, "CRC mismatch");
        }
    }
    if (failed_) {
        position_ = bytes_.size();
    }
    return failed_;
}

bool ElementReader::MB(int point) {
    const int value = Number(G::BE_MB, 1, "MB", point);
    if (value != G::C_TRUE && value != G::C_FALSE) {
        Report("MB", 10, "Unhandled (" + std::to_string(static_cast<std::int8_t>(value)) + ")");
    }
    return value == G::C_TRUE;
}

int ElementReader::U8(int point) {
    return Number(G::BE_U8, 1, "U8", point);
}

int ElementReader::U16(int point) {
    return Number(G::BE_U16, 2, "U16", point);
}

int ElementReader::U32(int point) {
    return Number(G::BE_U32, 4, "U32", point);
}

int ElementReader::U64(int point) {
    return Number(G::BE_U64, 8, "U64", point);
}

Bytes ElementReader::S3B(int point) {
    return TakeType(G::BE_S3B, point) ? ToBytes(Take(3, "S3B")) : Bytes();
}

std::string ElementReader::S3B_String(int point) {
    const Bytes score = S3B(point);
    return score.empty() ? "" : cS3B::GenerateScoreFromNumbers(score[0], score[1], score[2]);
}

std::string ElementReader::MyString(int point) {
    return Text(G::BE_STRING, "MyString", point);
}

std::string ElementReader::MyString_Large(int point) {
    return Text(G::BE_STRING_LARGE, "MyString_Large", point);
}

Bytes ElementReader::Binary(int point) {
    const int length = Number(G::BE_BINARY, 2, "Binary", point);
    return ToBytes(Take(length, "Binary"));
}

Bytes ElementReader::Chunk(int point) {
    if (!TakeType(G::BE_CHUNK, point)) {
        return {};
    }
    const std::size_t start = position_;
    // The length is signed: from 128 up, the chunk is its length byte alone.
    return TakeBlock(start, static_cast<std::int8_t>(TakeNumber(1, "Chunk")), "Chunk");
}

Bytes ElementReader::Chunk_U16(int point) {
    if (!TakeType(G::BE_CHUNK_U16, point)) {
        return {};
    }
    const std::size_t start = position_;
    return TakeBlock(start, TakeNumber(2, "Chunk_U16"), "Chunk_U16");
}

Bytes ElementReader::BE(int point) {
    if (!TakeType(G::BE_BE, point)) {
        return {};
    }
    const std::size_t start = position_;
    return TakeHeaderKind("BE") ? TakeBlock(start, TakeNumber(2, "BE"), "BE") : Bytes();
}

bool ElementReader::Finished() {
    if (std::exchange(finished_, true)) {
        return failed_;
    }
    Take(G::CRC_LENGTH_IN_BYTES, "Finished");
    if (position_ < bytes_.size()) {
        Report(
            "Finished", 10,
            "Bytes remaining should be zero (" + std::to_string(bytes_.size() - position_) + ")");
    }
    return failed_;
}

bool ElementReader::AtEnd() const {
    return position_ + G::CRC_LENGTH_IN_BYTES >= bytes_.size();
}

ByteView ElementReader::Take(std::size_t count, const char* operation) {
    if (count > bytes_.size() - position_) {
        position_ = bytes_.size();
        Report("Byte", 10, "g_ba.readByte () failed", " [Byte: " + std::string(operation) + ",10]");
        return {};
    }
    position_ += count;
    return ByteView(bytes_).subspan(position_ - count, count);
}

int ElementReader::TakeNumber(std::size_t width, const char* operation) {
    const ByteView taken = Take(width, operation);
    std::array<std::uint8_t, 4> low{};
    std::copy_n(taken.begin(), std::min(taken.size(), low.size()), low.begin());
    return cNC::BU32(low[0], low[1], low[2], low[3]);
}

Bytes ElementReader::TakeBlock(std::size_t start, int length, const char* operation) {
    const int missing = length - static_cast<int>(position_ - start);
    if (missing > 0 && Take(missing, operation).empty()) {
        return {};
    }
    return ToBytes(ByteView(bytes_).subspan(start, position_ - start));
}

bool ElementReader::TakeHeaderKind(const char* operation) {
    const int kind = TakeNumber(1, operation);
    if (kind != G::BE_HEADER && kind != G::BE_HEADER_NO_DT) {
        Report(operation, 12, "Header mismatch");
        return false;
    }
    return true;
}

bool ElementReader::TakeType(int expected, int point) {
    if (!typed_) {
        return true;
    }
    const ByteView actual = Take(1, "DT");
    if (actual.empty()) {
        return false;
    }
    if (actual.front() != expected) {
        Report("DT", 10,
               "DT mismatch (Exp/Act: " + DescribeType(expected) + "/" +
                   DescribeType(actual.front()) + ") [EID," + std::to_string(point) + "]");
        return false;
    }
    return true;
}

int ElementReader::Number(int type, std::size_t width, const char* operation, int point) {
    return TakeType(type, point) ? TakeNumber(width, operation) : 0;
}

std::string ElementReader::Text(int type, const char* operation, int point) {
    if (!TakeType(type, point)) {
        return {};
    }
    const ByteView rest = ByteView(bytes_).subspan(position_);
    const std::size_t length = std::ranges::find(rest, 0) - rest.begin();
    return Take(length + 1, operation).empty() ? "" : DecodeWireText(rest.first(length));
}

void ElementReader::Report(const char* operation, int point, const std::string& text,
                           const std::string& afterContext) {
    if (!std::exchange(failed_, true) && onFault_) {
        onFault_({"cBEE", operation, point, text + context_ + afterContext});
    }
}

}  // namespace quorvex
