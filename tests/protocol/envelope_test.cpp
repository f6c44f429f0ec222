/*
 * Pins down the bytes of the request and reply envelopes, the scrambling of their bodies, and the
 * command and reply bodies inside them. Most tests compare the writer's output with literal bytes
 * and then read the same or slightly damaged bytes back, so that writer and reader cannot drift
 * apart together. Tables filled with consecutive numbers make the scrambling predictable.
 */
#include "protocol/envelope.h"

#include <numeric>

#include <gtest/gtest.h>

#include "protocol/server_body.h"

namespace quorvex {
namespace {

/// With these, the keystream spells out the indexes that it visits.
ScramblingTables CountingTables() {
    ScramblingTables tables;
    std::iota(tables.publicTable.begin(), tables.publicTable.end(), 1);
    std::iota(tables.privateTable.begin(), tables.privateTable.end(), 0);
    return tables;
}

TEST(Keystream, StartsAndReseedsAsTheTableSays) {
    // Entry 17 sets the first start. Each time the table's end is reached, the next entry from 53
    // on sets the new start; entry 55 still holds 55, which gives the fourth run.
    PrivateTable table = CountingTables().privateTable;
    table[17] = 0xC5;  // Starts at 5 + 11.
    table[53] = 0x7E;  // Then goes on at 0x3E,
    table[54] = 0x85;  // and then at 0.
    Bytes expected;
    for (const std::size_t start : {16, 0x3E, 0, 55}) {
        AppendBytes(expected, ByteView(table).subspan(start));
    }
    // Scrambling zeros exposes the keystream itself.
    EXPECT_EQ(Scramble(Bytes(expected.size()), table), expected);

    // Long enough to run through the table many times; scrambling twice must give the body back.
    const Bytes longBody(20000, 0xA7);
    EXPECT_EQ(Scramble(Scramble(longBody, table), table), longBody);
}

TEST(RequestEnvelope, IsWrittenByteForByte) {
    const ScramblingTables tables = CountingTables();
    EXPECT_EQ(WriteRequestEnvelope(6, {}), (Bytes{67, 25, 39, 56, 6, 7, 60}));
    EXPECT_EQ(WriteRequestEnvelope(9, Bytes{1, 2}), (Bytes{67, 25, 39, 56, 9, 9, 61, 1, 2}));
    // The scrambled flag adds 128 to the code 5, and ten bytes of the public table go before the
    // body: 7 + 10 + 2 = 19. Entry 17 holds 17, so the keystream starts at 17 + 11 = 28, and both
    // 0 ^ 28 and 1 ^ 29 give 28.
    EXPECT_EQ(WriteRequestEnvelope(5, Bytes{0, 1}, &tables),
              (Bytes{67, 25, 39, 56, 133, 19, 171, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 28, 28}));
    // Just the length modulo 256 is sent: 307 - 256 = 51, and with the ten table bytes 317 - 256 =
    // 61.
    EXPECT_EQ(WriteRequestEnvelope(2, Bytes(300)).at(5), 51);
    EXPECT_EQ(WriteRequestEnvelope(5, Bytes(300), &tables).at(5), 61);
}

TEST(RequestEnvelope, HeaderIsChecked) {
    const RequestHeader header = ReadRequestHeader(Bytes{67, 25, 39, 56, 133, 19, 171});
    EXPECT_EQ(header.state, EnvelopeState::Complete);
    EXPECT_EQ(header.code, 5);
    EXPECT_TRUE(header.scrambled);
    EXPECT_EQ(header.lengthModulo256, 19);
    EXPECT_EQ(ReadRequestHeader(Bytes{67, 25}).state, EnvelopeState::Incomplete);
    // A wrong latch is reported as soon as it can be seen, even though the header is not complete
    // yet.
    EXPECT_EQ(ReadRequestHeader(Bytes{67, 26}).state, EnvelopeState::LatchMismatch);
    EXPECT_EQ(ReadRequestHeader(Bytes{67, 25, 39, 56, 6, 7, 61}).state,
              EnvelopeState::CheckMismatch);
}

TEST(ReplyEnvelope, CarriesMaintenanceBlockAndBody) {
    // In the status, 0x80 marks a scrambled body and 0x40 a maintenance block. The length 13
    // covers 6 header bytes, 5 of the block and 2 of the body. The seconds have their low byte
    // first: 44 + 256 = 300.
    const Bytes bytes = {8, 0xC0, 13, 0, 0, 0x8E, 44, 1, 20, 0, 0x63, 7, 8};
    const MaintenanceNotice notice{.stage1Seconds = 300, .stage2Seconds = 20};
    EXPECT_EQ(
        WriteReplyEnvelope(
            {.scrambled = true, .maintenance = WriteMaintenanceBlock(notice), .body = {7, 8}}),
        bytes);

    const ReplyReading reading = ReadReplyEnvelope(bytes);
    ASSERT_EQ(reading.state, EnvelopeState::Complete);
    EXPECT_TRUE(reading.reply.scrambled);
    EXPECT_EQ(ReadMaintenanceBlock(reading.reply.maintenance.value()), notice);
    EXPECT_EQ(reading.reply.body, (Bytes{7, 8}));
    EXPECT_FALSE(ReadMaintenanceBlock({44, 1, 20, 0, 0x62}));

    for (std::size_t count = 0; count < bytes.size(); ++count) {
        EXPECT_EQ(ReadReplyEnvelope(ByteView(bytes).first(count)).state, EnvelopeState::Incomplete);
    }
}

TEST(ReplyEnvelope, DamageIsToldApart) {
    // The length is compared in both directions: a byte too many is overlong, and so is a length
    // of 0, which is less than the header itself. The other rows have a check byte that fits
    // unless it is what the row tests.
    const std::pair<Bytes, EnvelopeState> cases[] = {
        {{8, 0, 6, 0, 0, 69}, EnvelopeState::Complete},
        {{9, 0, 6, 0, 0, 69}, EnvelopeState::LatchMismatch},
        {{8, 0, 6, 0, 0, 68}, EnvelopeState::CheckMismatch},
        {{8, 0, 6, 0, 0, 69, 0}, EnvelopeState::Overlong},
        {{8, 0, 0, 0, 0, 67}, EnvelopeState::Overlong},
        {{8, 0x40, 6, 0, 0, 5}, EnvelopeState::MaintenanceCutShort},
        {{8, 0x41, 6, 0, 0, 4}, EnvelopeState::Complete},  // An error status has no block.
    };
    for (const auto& [bytes, state] : cases) {
        EXPECT_EQ(ReadReplyEnvelope(bytes).state, state) << testing::PrintToString(bytes);
    }
    // The bits of 0x30 do not become part of the status.
    EXPECT_EQ(ReadReplyEnvelope(Bytes{8, 0x35, 6, 0, 0, 0x70}).reply.status, 5);
}

TEST(ServerBody, IsWrittenAndReadByteForByte) {
    // The command 700 is 188 + 2 * 256. The fixed part is 5 + 21 = 26 bytes, so 25 are too few,
    // while 29 zeros are long enough but have the wrong start.
    Bytes bytes = {23, 10, 2, 188, 2};
    AppendBytes(bytes, Bytes(21, 9));
    AppendBytes(bytes, Bytes{3, 3, 0});
    EXPECT_EQ(WriteCommandBody({.commandId = 700, .userId = Bytes(21, 9), .data = {3, 3, 0}}),
              bytes);
    EXPECT_EQ(WriteCommandBody(ReadCommandBody(bytes).value()), bytes);
    EXPECT_FALSE(ReadCommandBody(ByteView(bytes).first(25)));
    EXPECT_FALSE(ReadCommandBody(Bytes(29)));

    EXPECT_EQ(WriteReplyBody({.returnCode = 50, .data = {1}}), (Bytes{50, 1}));
    // The return code is a signed byte: 200 - 256 = -56.
    EXPECT_EQ(ReadReplyBody(Bytes{200}).value().returnCode, -56);
    EXPECT_FALSE(ReadReplyBody({}));
}

}  // namespace
}  // namespace quorvex
