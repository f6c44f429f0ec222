/*
 * Tests the path of one command from writing its data to running its callback: scrambling, the
 * envelope, the request queue and the checks on the reply. The fake peer answers a fixed command
 * with 300, and a mischief set before sending spoils the next reply on its way back. Since
 * requests share one queue, many tests send two, to see whether the second still goes out after
 * the first has failed. Errors pile up in the fake application and are cleared between cases.
 */
#include "link/command.h"

#include <gmock/gmock.h>

#include "link/echo.h"
#include "link/envelopes.h"
#include "link/request_queue.h"
#include "link/server_address.h"
#include "protocol/envelope.h"
#include "protocol/type_ids.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kCommand = 0x1234;

class Command : public LinkFixture {
protected:
    Command() {
        // Client and peer have to use the same tables, or neither could read the other's scrambled
        // bytes.
        cSSL::Set(peer.tables);
        peer.Answer(kCommand, ElementWriter().U16(300));
    }

    /// Sends a command whose reply holds one number, which is added to `results`.
    void Send() {
        // The number is read before CallBack is reached. If reading raised a fault, as with an
        // element of the wrong type, the callback does not run and `results` stays empty.
        bSC::Send(kCommand, bSC::Data().U8(7), [this](bSC::Reply& reply) {
            const int number = reply.Data().U16();
            reply.CallBack(
                {"cTest"}, [this](int result) { results.push_back(result); }, number);
        });
    }

    std::vector<int> results;
};

TEST_F(Command, TravelsAsTheseBytes) {
    // With every entry of the private table the same, the keystream is that byte throughout.
    ScramblingTables tables{.publicTable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    tables.privateTable.fill(0x80);
    cSSL::Set(tables);
    cUPID::Set(Bytes(21, 9));
    // Each scrambled byte is the plain one XOR 0x80. The 17 is the length of the whole reply, 0xB4
    // and 0x92 are the command 0x1234 with its low byte first, and 0xAC and 0x81 are 0x2C and
    // 0x01, which is 300.
    peer.SpoilNext(mischief::Replace({8, 0x80, 17, 0, 0, 210, 0x80, 0x83, 0x8A, 0x80, 0x8B, 0xB4,
                                      0x92, 0x8B, 0xAC, 0x81, 0xC7}));

    Send();
    bSC::Send(kCommand, [](bSC::Reply&) {});
    peer.Settle();

    // The public table travels unscrambled as 1 to 10. The user id of 21 nines follows the command
    // as 21 times 0x89.
    Bytes expected{67, 25, 39, 56, 0x85, 49, 137,  1,    2,    3,    4,
                   5,  6,  7,  8,  9,    10, 0x97, 0x8A, 0x82, 0xB4, 0x92};
    AppendBytes(expected, Bytes(21, 0x89));
    AppendBytes(expected, Bytes{0x83, 0x86, 0x80, 0x8A, 0x87, 0xCD});
    EXPECT_EQ(peer.requests.at(0).envelope, expected);
    // A command sent without data still carries these three bytes.
    EXPECT_EQ(peer.requests.at(1).data, (Bytes{3, 3, 0}));
    EXPECT_THAT(results, ElementsAre(300));
}

TEST_F(Command, ReplyMayBeSplitAnywhere) {
    peer.SpoilNext(mischief::ByteByByte());
    Send();
    peer.Settle();
    // The first exchange, delivered byte by byte, also gives the length of a reply. Splits at 1 to
    // length - 1 follow, so with the first one there are `length` results.
    const std::size_t length = peer.replies.at(0).size();
    for (std::size_t at = 1; at < length; ++at) {
        peer.SpoilNext(mischief::Split(at));
        Send();
        peer.Settle();
    }

    EXPECT_EQ(results, std::vector(length, 300));
    EXPECT_THAT(application.alerts, IsEmpty());
    EXPECT_EQ(peer.connectionAttempts, 1);
}

TEST_F(Command, RequestsGoOutOneAtATimeInOrder) {
    const auto ignore = [](bSC::Reply&) {};
    peer.SpoilNext(mischief::Stall());
    // Command 3 is sent from inside the parser of command 1, when 2 is already waiting, so it has
    // to line up behind 2.
    bSC::Send(1, [&](bSC::Reply&) { bSC::Send(3, ignore); });
    bSC::Send(2, ignore);
    peer.Settle();
    EXPECT_EQ(peer.requests.size(), 1U);
    EXPECT_TRUE(cTCP_Request::Busy());
    EXPECT_THAT(application.calls, ElementsAre("tmaComms_Invisible()"));

    peer.Release();
    peer.Settle();
    ASSERT_EQ(peer.requests.size(), 3U);
    EXPECT_EQ(peer.requests[1].commandId, 2);
    EXPECT_EQ(peer.requests[2].commandId, 3);
    EXPECT_FALSE(cTCP_Request::Busy());
    EXPECT_EQ(application.calls.back(), "tmaComms_Clear()");
}

TEST_F(Command, RequestSentAfterAResetInsideAParserStaysInFlight) {
    // The reset drops command 2 from the queue and closes the connection, while the parser of
    // command 1 is still running. The request sent right after it must not be cleared away when
    // that parser returns.
    bSC::Send(1, [&](bSC::Reply&) {
        cTCP_Request::Reset();
        Send();
    });
    bSC::Send(2, [](bSC::Reply&) { FAIL() << "Dropped by the reset"; });
    peer.Settle();

    EXPECT_THAT(results, ElementsAre(300));
    EXPECT_EQ(peer.requests.size(), 2U);
    EXPECT_EQ(peer.closeNotices, 1);
}

TEST_F(Command, BadReplyEndsOnItsFaultWithoutTheCallback) {
    const auto body = [](Bytes bytes) { return mischief::EditBody([=](Bytes& b) { b = bytes; }); };
    const auto block = [](MaintenanceBlock bytes) {
        return mischief::Replace(WriteReplyEnvelope({.maintenance = bytes}));
    };
    // The cases go from the outside in: first the envelope and its length, then the maintenance
    // block, then the command's own block, id, return code and elements. In the first length case
    // the header says 6 and 7 bytes arrive; in the next it says 2 where 6 are there. 4660 is
    // kCommand in decimal.
    const struct {
        Mischief mischief;
        std::string fault;
        std::string code;
    } cases[] = {
        {mischief::Damage(0), "Latch mismatch", "E0101"},
        {mischief::Damage(3), "[cBC_Response,CRC,10]  CRC mismatch", "E0110"},
        {mischief::Replace({8, 0, 6, 0, 0, 69, 0}),
         "[baBC.length > nLength] (nLength: 6, baBC.length = 7)", "E0102"},
        {mischief::Replace({8, 0, 2, 0, 0, 65}), "(nLength: 2, baBC.length = 6)", "E0102"},
        {mischief::Replace({8, 0x40, 7, 0, 0, 4, 1}), "baBC.readByte error: ", "E0103"},
        {mischief::Replace({8, 0, 6, 0, 0, 69}), "baBR.readByte failed!", "E0200"},
        {mischief::Status(6), "Unhandled (6)", ""},
        {block({1, 0, 0, 0, 0}), "[cMM,CRC,10]  CRC mismatch", ""},
        {block({0, 0, 0, 0, 0x5A}), "bMM1 and bMM2 are both false!", ""},
        {mischief::Damage(12), "CRC mismatch  [CID: 4660] [Setup: bSC,cbSend,13]", ""},
        {mischief::ReturnCode(0),
         "baRD.length is zero, could be a mismatch with nRC (nRC,0) (nCID,4660)", "E0500"},
        {body(CommandReplyBody(5, {})), "CID mismatch (Expected/Actual: 4660,5)", "E0501"},
        {mischief::ReturnCode(50), "cbSC failed (nCID,4660)", "E0502"},
        {mischief::EditElements([](Bytes& elements) {
             elements = {G::BE_U8, 1};
         }),
         "DT mismatch (Exp/Act: U16/U8)", ""},
    };
    for (const auto& [mischief, fault, code] : cases) {
        SCOPED_TRACE(fault);
        peer.SpoilNext(mischief);
        Send();
        // The second request is dropped with the first: it adds neither a fault nor a result, and
        // the queue is idle afterwards.
        Send();
        peer.Settle();

        EXPECT_THAT(application.faults, ElementsAre(HasSubstr(fault)));
        EXPECT_THAT(application.errorCodes, ElementsAre(code));
        EXPECT_THAT(results, IsEmpty());
        EXPECT_FALSE(cTCP_Request::Busy());
        // The lists are compared whole, so a fault left over from one case would fail the next.
        ClearErrors();
    }
}

TEST_F(Command, ErrorStatusRaisesItsAlertAndOnlySomeLetTheQueueGoOn) {
    const struct {
        int status;
        int alert;
        // How many of the two requests bring a result. The first one meets the error status, so 1
        // means that the second was still sent and answered, and 0 that it was dropped.
        std::size_t answered;
    } cases[] = {{1, TID::TMA_ERROR_GENERIC, 0},
                 {2, TID::TMA_ERROR_CD, 1},
                 {3, TID::TMA_ERROR_RECONNECT, 0},
                 {4, TID::TMA_ERROR_STARTED, 1},
                 {5, TID::TMA_ERROR_VERSION, 0}};
    for (const auto& [status, alert, answered] : cases) {
        SCOPED_TRACE(status);
        peer.SpoilNext(mischief::Status(status));
        Send();
        Send();
        peer.Settle();

        EXPECT_THAT(application.alerts, ElementsAre(alert));
        EXPECT_THAT(application.faults, IsEmpty());
        // The exchange empties `results` for the next status while its size is compared.
        EXPECT_EQ(std::exchange(results, {}).size(), answered);
        ClearErrors();
    }
}

TEST_F(Command, DataThatCannotBeWrittenIsNotSent) {
    const auto parser = [](bSC::Reply&) {};
    bSC::Send(kCommand, bSC::Data().MyString_Large(std::string(70000, 'x')), parser);
    // The first argument is the length that the block must have, and 7 bytes do not fill 8.
    bSC::Send(kCommand, bSC::Data().Binary(8, Bytes(7)), parser);
    peer.Settle();

    EXPECT_TRUE(cError::Application());
    EXPECT_THAT(peer.requests, IsEmpty());
}

TEST_F(Command, EchoPassesOnlyWhenTheRecordComesBackWhole) {
    int passes = 0;
    const auto echo = [&](bool scrambled) {
        cSC_DOR::Get([&] { ++passes; }, scrambled);
        peer.Settle();
    };
    echo(false);
    echo(true);
    EXPECT_EQ(passes, 2);
    // The byte at index 4 carries 0x80 for a scrambled request and 0 for a plain one.
    EXPECT_EQ(peer.requests.at(0).envelope.at(4), 0);
    EXPECT_EQ(peer.requests.at(1).envelope.at(4), 0x80);

    // The whole record is 15 bytes. Flipping one bit is enough to change a byte whatever its
    // value, and the place decides which check objects: byte 1 the response, byte 8 the
    // verification, byte 11 the checksum. Cutting the record to 10 bytes already fails as a
    // response, while losing only the last byte fails on the length, 14 against 15.
    const std::pair<std::function<void(Bytes&)>, std::string> cases[] = {
        {[](Bytes& record) { record.at(1) ^= 1; }, "Response mismatch"},
        {[](Bytes& record) { record.resize(10); }, "Response mismatch"},
        {[](Bytes& record) { record.at(8) ^= 1; }, "cR7.Verify failed!"},
        {[](Bytes& record) { record.pop_back(); }, "Length mismatch (14,15)"},
        {[](Bytes& record) { record.at(11) ^= 1; }, "CRC mismatch"},
    };
    for (const auto& [edit, fault] : cases) {
        peer.SpoilNext(mischief::EditBody(edit));
        echo(true);
        EXPECT_THAT(application.TakeFaults(), ElementsAre(EndsWith(fault)));
    }
    // The count is still that of the two good echoes, so none of the five spoiled ones ran the
    // callback.
    EXPECT_EQ(passes, 2);
}

}  // namespace
}  // namespace quorvex::test
