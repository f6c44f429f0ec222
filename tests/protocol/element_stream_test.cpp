/*
 * Tests the element writer and reader against each other's byte format and against broken input.
 * Stream builds the expected frame around raw elements, so that the writer's output can be
 * compared with it and the reader can be fed with it. The fixture gives writer and reader one
 * fault handler, which turns each fault into a line of text in a shared list. The tests then
 * compare that whole list, so an extra fault fails them as surely as a missing one.
 */
#include <gmock/gmock.h>

#include "protocol/check_byte.h"
#include "protocol/element_reader.h"
#include "protocol/element_writer.h"

namespace quorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The length counts the whole frame: kind, two length bytes, elements and check byte, hence the 4.
// An empty stream is therefore 3, 4, 0 and its check byte 66.
Bytes Stream(const Bytes& elements, std::uint8_t kind = 3) {
    Bytes stream = {kind};
    AppendNumber(stream, std::ssize(elements) + 4, 2);
    AppendBytes(stream, elements);
    return cCRC::Append(stream);
}

class ElementStream : public testing::Test {
protected:
    std::vector<std::string> faults;
    // Must be declared before the writer and the reader, because members are initialised in this
    // order and both are constructed from it.
    StreamFaultHandler record = [this](const StreamFault& fault) {
        faults.push_back(fault.className + "." + fault.operation + ": " + fault.text);
    };
    ElementWriter writer{record};
    ElementReader reader{record};
};

// A row starts with the type tag, and the numbers that follow have their lowest byte first. The
// lengths differ in what they count: Binary's 2, 0 covers its data alone, whereas Chunk's 2 and
// Chunk_U16's 3, 0 also cover the length bytes themselves.
const Bytes kEveryElement = {
    5,  1,                                         // MB
    10, 200,                                       // U8
    11, 5,    0,                                   // U16
    12, 255,  255,  255, 255,                      // U32
    13, 0,    0,    0,   128, 255, 255, 255, 255,  // U64
    6,  0x39, 0x30, 0,                             // S3B
    8,  'Z',  0xEB, 0,                             // String
    9,  'x',  0,                                   // String_Large
    1,  2,    0,    7,   8,                        // Binary
    2,  2,    9,                                   // Chunk
    2,  1,                                         // The null chunk
    3,  3,    0,    6,                             // Chunk_U16
    0,  3,    4,    0,   66,                       // BE
    0,  3,    3,    0,                             // The null stream
};

TEST_F(ElementStream, WritesHeaderAndCheckByte) {
    // A writer made without a handler can be used at once, without Setup. In each of these rows
    // the check byte is the exclusive or of 69 and all bytes before it: 3 ^ 4 ^ 0 ^ 69 = 66.
    EXPECT_EQ(ElementWriter().Close(), (Bytes{3, 4, 0, 66}));
    EXPECT_EQ(ElementWriter().MyString("abc").Close(), (Bytes{3, 9, 0, 8, 97, 98, 99, 0, 39}));
    EXPECT_EQ(ElementWriter().U16(300).Close(), (Bytes{3, 7, 0, 11, 44, 1, 103}));
}

TEST_F(ElementStream, WritesEveryElement) {
    // Numbers wrap to their width: 65541 is written as the U16 5. The U64 keeps the low 32 bits of
    // 2147483648 and extends their sign, which is why its upper four bytes are 255.
    writer.Setup().MB(true).U8(200).U16(65536 + 5).U32(4294967295).U64(2147483648).S3B(12345);
    writer.MyString("Zë").MyString_Large("x").Binary(2, Bytes{7, 8});
    writer.Chunk(Bytes{2, 9}).Chunk({}).Chunk_U16(Bytes{3, 0, 6}).BE(Bytes{3, 4, 0, 66}).BE({});
    EXPECT_EQ(writer.Close(), Stream(kEveryElement));
    EXPECT_THAT(faults, IsEmpty());
}

TEST_F(ElementStream, ReadsEveryElement) {
    ASSERT_FALSE(reader.Setup(Stream(kEveryElement)));
    EXPECT_TRUE(reader.MB());
    EXPECT_EQ(reader.U8(), 200);
    EXPECT_EQ(reader.U16(), 5);
    EXPECT_EQ(reader.U32(), -1);
    EXPECT_EQ(reader.U64(), INT32_MIN);
    EXPECT_EQ(reader.S3B_String(), "1.2345");
    EXPECT_EQ(reader.MyString(), "Zë");
    EXPECT_EQ(reader.MyString_Large(), "x");
    EXPECT_EQ(reader.Binary(), (Bytes{7, 8}));
    EXPECT_EQ(reader.Chunk(), (Bytes{2, 9}));
    EXPECT_EQ(reader.Chunk(), (Bytes{1}));
    EXPECT_EQ(reader.Chunk_U16(), (Bytes{3, 0, 6}));
    EXPECT_EQ(reader.BE(), (Bytes{3, 4, 0, 66}));
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.BE(), (Bytes{3, 3, 0}));
    EXPECT_TRUE(reader.AtEnd());
    // Finished returns true on failure, as Setup does, so false is the good result here.
    EXPECT_FALSE(reader.Finished());
    EXPECT_THAT(faults, IsEmpty());
}

TEST_F(ElementStream, NoCharacterEndsATextEarly) {
    // Each character is cut to one byte, and a zero would end the text for the reader, so it
    // becomes a question mark. U+20AC gives 0xAC, but U+0100 would give 0. The emoji counts as two
    // UTF-16 units, 0xD83D and 0xDE00, giving 0x3D and a question mark. Malformed UTF-8 yields
    // question marks too.
    const std::pair<std::string, Bytes> cases[] = {
        {"€", {0xAC}},
        {"aĀb", {'a', '?', 'b'}},
        {{'a', 0}, {'a', '?'}},
        {"😀", {0x3D, '?'}},
        {"\xC3z\xFF\xE2\x82", {'?', 'z', '?', '?'}},
    };
    for (const auto& [text, characters] : cases) {
        Bytes element = {8};
        AppendBytes(element, characters);
        element.push_back(0);
        EXPECT_EQ(ElementWriter().MyString(text).Close(), Stream(element)) << text;
    }
}

TEST_F(ElementStream, WriterRefusesMisuse) {
    // The handler hears of the U8 that came before Setup, but not again of the Close that follows
    // it.
    EXPECT_THAT(writer.U8(1).Close(), IsEmpty());
    // A Binary whose stated length is wrong is left out, and the stream still closes as an empty
    // one.
    EXPECT_EQ(writer.Setup().Binary(3, Bytes{1, 2}).Close(), (Bytes{3, 4, 0, 66}));
    writer.Setup().Close();
    EXPECT_THAT(writer.Close(), IsEmpty());
    EXPECT_THAT(faults, ElementsAre("cBEC.Verify: Initialise not called!",
                                    "cBEC.Binary: Length mismatch (nBinary,3, ba.length,2)",
                                    "cBEC.Close: Initialise not called!"));
}

TEST_F(ElementStream, AStreamTooLongForItsLengthFieldIsNotProduced) {
    // The tag and length of Binary take 3 bytes and the frame 4, so 65528 bytes of data just reach
    // 65535, the most that two length bytes can hold.
    EXPECT_EQ(writer.Setup().Binary(Bytes(65528)).Close().size(), 65535U);
    EXPECT_THAT(writer.Setup().Binary(Bytes(65529)).Close(), IsEmpty());
    EXPECT_THAT(faults, ElementsAre("cBEC.Close: Stream too long (65536)"));
}

TEST_F(ElementStream, SetupChecksTheFrame) {
    const std::pair<Bytes, std::string> cases[] = {
        {{}, "ba.length is zero!"},
        {{4, 3, 0}, "Header mismatch"},
        {{3, 8, 0, 11, 44, 1, 103}, "Length mismatch (8,7)"},
        {{3, 7, 0, 11, 45, 1, 103}, "CRC mismatch"},
    };
    for (const auto& [stream, text] : cases) {
        faults.clear();
        EXPECT_TRUE(reader.Setup(stream, "bSC", "cbSend", 13, 606));
        // After a failed Setup the reads return zero and add no fault of their own.
        EXPECT_EQ(reader.U16(), 0);
        EXPECT_THAT(faults,
                    ElementsAre("cBEE.Setup: " + text + "  [CID: 606] [Setup: bSC,cbSend,13]"));
    }
    EXPECT_TRUE(reader.Setup(Bytes{3, 2}));
    // A stream of three or four bytes has no elements, and its check byte is not compared: 99
    // passes where the writer would put 66.
    EXPECT_FALSE(reader.Setup(Bytes{3, 3, 0}));
    EXPECT_FALSE(reader.Setup(Bytes{3, 4, 0, 99}));
}

TEST_F(ElementStream, ABrokenStreamIsReportedOnce) {
    struct Case {
        Bytes elements;
        std::function<void()> read;
        std::string fault;
    };
    // Stream gives each case a correct length and check byte, so Setup accepts it and the fault
    // arises in the read itself.
    const Case cases[] = {
        {{8, 'a', 0},
         [this] { reader.U8(12); },
         "DT: DT mismatch (Exp/Act: U8/String) [EID,12]  [Setup: c,o,1]"},
        {{77},
         [this] { reader.BE(); },
         "DT: DT mismatch (Exp/Act: BE/DT unknown (77)) [EID,-1]  [Setup: c,o,1]"},
        {{5, 200}, [this] { reader.MB(); }, "MB: Unhandled (-56)  [Setup: c,o,1]"},
        {{0, 9, 3, 0}, [this] { reader.BE(); }, "BE: Header mismatch  [Setup: c,o,1]"},
        {{1, 21, 0, 1},
         [this] { EXPECT_THAT(reader.Binary(), IsEmpty()); },
         "Byte: g_ba.readByte () failed  [Setup: c,o,1] [Byte: Binary,10]"},
        {{8, 'a'},
         [this] { reader.MyString(); },
         "Byte: g_ba.readByte () failed  [Setup: c,o,1] [Byte: MyString,10]"},
        {{10, 1},
         [this] { reader.Finished(); },
         "Finished: Bytes remaining should be zero (2)  [Setup: c,o,1]"},
    };
    for (const Case& broken : cases) {
        faults.clear();
        ASSERT_FALSE(reader.Setup(Stream(broken.elements), "c", "o", 1));
        broken.read();
        EXPECT_TRUE(reader.ErrorOccured());
        // Once an error has occurred, later reads return zero and Finished returns true, all
        // without another report.
        EXPECT_EQ(reader.U64(), 0);
        EXPECT_TRUE(reader.Finished());
        EXPECT_THAT(faults, ElementsAre("cBEE." + broken.fault));
    }
}

TEST_F(ElementStream, ReadsUntypedStreamsAndOversizedChunkLengths) {
    // Kind 5 has no type tags. The chunk length 128 yields just that one byte, and the next two
    // remain for the U16: 44 + 256 = 300.
    ASSERT_FALSE(reader.Setup(Stream({7, 128, 44, 1}, 5)));
    EXPECT_EQ(reader.U8(), 7);
    EXPECT_EQ(reader.Chunk(), Bytes{128});
    EXPECT_EQ(reader.U16(), 300);
    EXPECT_FALSE(reader.Finished());
}

}  // namespace
}  // namespace quorvex
