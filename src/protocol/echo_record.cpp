#include "protocol/echo_record.h"

#include "protocol/check_byte.h"

namespace quorvex::cBR_DOR {

namespace {

Bytes WriteRecord(std::uint8_t marker1, std::uint8_t marker2, ByteView echo, ByteView filler) {
    Bytes record = {marker1, marker2};
    AppendBytes(record, echo);
    AppendNumber(record, std::ssize(filler), 2);
    AppendBytes(record, filler);
    cCRC::Append(record);
    return record;
}

}  // namespace

Bytes WriteRequest(ByteView echo, ByteView filler) {
    return WriteRecord(BR_DOR_MARKER_REQUEST1, BR_DOR_MARKER_REQUEST2, echo, filler);
}

Bytes WriteReply(ByteView echo, ByteView filler) {
    return WriteRecord(BR_DOR_MARKER_RESPONSE1, BR_DOR_MARKER_RESPONSE2, echo, filler);
}

}  // namespace quorvex::cBR_DOR
