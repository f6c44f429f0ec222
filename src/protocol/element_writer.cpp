#include "protocol/element_writer.h"

#include <utility>

#include "protocol/byte_order.h"
#include "protocol/check_byte.h"
#include "protocol/constants.h"
#include "protocol/wire_text.h"

namespace quorvex {

ElementWriter::ElementWriter(StreamFaultHandler onFault) : onFault_(std::move(onFault)) {}

ElementWriter& ElementWriter::Setup() {
    bytes_ = cBE::CreateZeroSizeHeader();
    faultReported_ = false;
    return *this;
}

ElementWriter& ElementWriter::MB(bool flag) {
    return Number(G::BE_MB, flag ? G::C_TRUE : G::C_FALSE, 1);
}

ElementWriter& ElementWriter::U8(std::int64_t value) {
    return Number(G::BE_U8, value, 1);
}

ElementWriter& ElementWriter::U16(std::int64_t value) {
    return Number(G::BE_U16, value, 2);
}

ElementWriter& ElementWriter::U32(std::int64_t value) {
    return Number(G::BE_U32, value, 4);
}

ElementWriter& ElementWriter::U64(std::int64_t value) {
    return Number(G::BE_U64, static_cast<std::int32_t>(value), 8);
}

ElementWriter& ElementWriter::S3B(int total) {
    return Number(G::BE_S3B, total, 3);
}

ElementWriter& ElementWriter::MyString(std::string_view text) {
    return Text(G::BE_STRING, text);
}

ElementWriter& ElementWriter::MyString_Large(std::string_view text) {
    return Text(G::BE_STRING_LARGE, text);
}

ElementWriter& ElementWriter::Binary(ByteView bytes) {
    Bytes payload;
    AppendNumber(payload, std::ssize(bytes), 2);
    AppendBytes(payload, bytes);
    return Element(G::BE_BINARY, payload);
}

ElementWriter& ElementWriter::Binary(int length, ByteView bytes) {
    if (RequireOpen("Verify") && length != std::ssize(bytes)) {
        Report("Binary", 10,
               "Length mismatch (nBinary," + std::to_string(length) + ", ba.length," +
                   std::to_string(bytes.size()) + ")");
        return *this;
    }
    return Binary(bytes);
}

ElementWriter& ElementWriter::Chunk(ByteView chunk) {
    return chunk.empty() ? Number(G::BE_CHUNK, 1, 1) : Element(G::BE_CHUNK, chunk);
}

ElementWriter& ElementWriter::Chunk_U16(ByteView chunk) {
    return chunk.empty() ? Number(G::BE_CHUNK_U16, 2, 2) : Element(G::BE_CHUNK_U16, chunk);
}

ElementWriter& ElementWriter::BE(ByteView stream) {
    return stream.empty() ? Element(G::BE_BE, cBE::CreateZeroSizeHeader())
                          : Element(G::BE_BE, stream);
}

Bytes ElementWriter::Close() {
    if (!RequireOpen("Close")) {
        return {};
    }
    Bytes stream = std::exchange(bytes_, {});
    const std::size_t length = stream.size() + G::CRC_LENGTH_IN_BYTES;
    if (length > kMaximumStreamLength) {
        Report("Close", 11, "Stream too long (" + std::to_string(length) + ")");
        return {};
    }
    stream[G::BE_HEADER_BP_LENGTH] = cNC::U16B_Byte0(static_cast<int>(length));
    stream[G::BE_HEADER_BP_LENGTH + 1] = cNC::U16B_Byte1(static_cast<int>(length));
    cCRC::Append(stream);
    return stream;
}

ElementWriter& ElementWriter::Element(int type, ByteView payload) {
    if (RequireOpen("Verify")) {
        AppendNumber(bytes_, type, 1);
        AppendBytes(bytes_, payload);
    }
    return *this;
}

ElementWriter& ElementWriter::Number(int type, std::int64_t value, std::size_t width) {
    Bytes payload;
    AppendNumber(payload, value, width);
    return Element(type, payload);
}

ElementWriter& ElementWriter::Text(int type, std::string_view text) {
    Bytes payload = EncodeWireText(text);
    payload.push_back(0);
    return Element(type, payload);
}

bool ElementWriter::RequireOpen(const char* operation) {
    if (bytes_.empty()) {
        Report(operation, 10, "Initialise not called!");
        return false;
    }
    return true;
}

void ElementWriter::Report(const char* operation, int point, const std::string& text) {
    if (!std::exchange(faultReported_, true) && onFault_) {
        onFault_({"cBEC", operation, point, text});
    }
}

}  // namespace quorvex
