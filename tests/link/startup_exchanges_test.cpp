/*
 * Runs the link's start-up chain of up to four exchanges: lookup, verification, tables and
 * identity, the last two being skipped when the files already hold them. StartUp plays one run
 * against the scripted peer, which records requests and can spoil a reply by its position in the
 * chain. The tests pin the bytes sent, the choice among listed servers, where a bad answer stops
 * the chain and what has been stored by then. Clearing files.contents makes the next run a first
 * start again.
 */
#include "link/startup_exchanges.h"

#include <gmock/gmock.h>

#include "link/envelopes.h"
#include "link/local_records.h"
#include "link/request_queue.h"
#include "link/server_address.h"
#include "link/server_log.h"
#include "protocol/command_ids.h"
#include "protocol/return_codes.h"
#include "protocol/type_ids.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::MatchesRegex;

using Startup = LinkFixture;

TEST_F(Startup, FirstStartSendsTheseBytesAndASecondOnlyLooksUpAndVerifies) {
    cServer::SetLookup("lookup-host", 4430);
    cLog::Set("QX");
    // All four replies arrive a byte at a time, and the chain must come out the same.
    peer.SpoilNext(mischief::ByteByByte(), 4);
    ASSERT_TRUE(StartUp());

    ASSERT_EQ(peer.requests.size(), 4U);
    // The 8 before the text counts its seven characters and the closing zero.
    EXPECT_EQ(peer.requests[0].envelope, (Bytes{67, 25,  39,  56,  1,   20,  40,  3,   13, 0,
                                                8,  'Q', 'x', 'F', 'i', 'n', 'd', '1', 0,  126}));
    EXPECT_EQ(peer.requests[1].envelope, (Bytes{67, 25,  39,  56,  9,   20,  32,  3,   13, 0,
                                                8,  'Q', 'x', 'H', 'a', 'i', 'l', '1', 0,  119}));
    EXPECT_EQ(peer.requests[2].envelope, (Bytes{67, 25,  39,  56,  7,   20,  46,  3,   13, 0,
                                                8,  'Q', 'x', 'K', 'e', 'y', 's', '1', 0,  127}));
    EXPECT_EQ(peer.requests[3].commandId, 700);
    // No identity exists yet, so the request for one goes out under 21 zero bytes.
    EXPECT_EQ(peer.requests[3].userId, Bytes(21));
    EXPECT_EQ(peer.requests[3].data, (Bytes{3, 10, 0, 10, 10, 10, 0, 10, 0, 76}));
    EXPECT_EQ(peer.requests[0].host, "lookup-host");
    EXPECT_EQ(peer.requests[1].host, "game-server");
    ASSERT_EQ(peer.logLines.size(), 1U);
    EXPECT_EQ(peer.logLines[0].kind, TID::DRONE_LOG_COMMS_IP);
    EXPECT_THAT(peer.logLines[0].text, MatchesRegex("QX,[A-Z]{10}: "));

    // Memory is cleared but the files stay, so the second run adds just two requests, from 4 to 6.
    cSSL::Set({});
    cUPID::Reset();
    ASSERT_TRUE(StartUp());
    ASSERT_EQ(peer.requests.size(), 6U);
    EXPECT_EQ(peer.requests[4].host, "lookup-host");
    EXPECT_EQ(cSSL::Tables(), peer.tables);
    EXPECT_EQ(cUPID::Get(), peer.temporaryId);
    EXPECT_THAT(application.alerts, IsEmpty());
}

TEST_F(Startup, EachRunTakesTheNextListedServer) {
    std::string chosen;
    // The next server is the one listed after the last used, and a list without that one starts at
    // its front. After C, the list A*B gives A, where a position carried over would give B.
    for (const char* list : {"A*B*C", "A*B*C", "C*D", "C*D", "C*D", "A*B", "A*B", "A*B"}) {
        peer.addresses = list;
        ASSERT_TRUE(StartUp());
        chosen += cServer_IP::Get(0);
    }
    EXPECT_EQ(chosen, "ABCDCABA");

    // The entry after A is empty, and this is reported as a fault rather than passed over for the
    // front of the list.
    peer.addresses = "A*";
    EXPECT_FALSE(StartUp());
    EXPECT_THAT(application.faults, ElementsAre(EndsWith("IP not set! (11)")));
}

TEST_F(Startup, BadAnswerStopsTheChainOnItsCodeAndStoresNothingOfIt) {
    const auto word = [](const char* text) { return ElementWriter().MyString(text); };
    const auto tables = [&](std::size_t publicSize, std::size_t privateSize) {
        return word("QxTabl1").Binary(Bytes(publicSize)).Binary(Bytes(privateSize)).Close();
    };
    const auto identity = [](ElementWriter elements) {
        return CommandReplyBody(CID::UT_ADD, elements.Close());
    };
    // The values are positions in the chain: they pick the reply to spoil, and step + 1 requests
    // are then expected.
    enum Step : std::size_t { kLookup, kVerify, kTables, kIdentity };
    const struct {
        Step step;
        Bytes body;
        std::string fault;
        std::string code;
    } cases[] = {
        {kLookup, {1, 2, 3}, "oBEE.Setup error", "E0000"},
        {kLookup, word("").Close(), "szResponse is empry", "E0001"},
        {kLookup, word("Hello").Close(), "Mismatch (QxList1,Hello)", "E0002"},
        {kLookup, word("QxList1").MyString("").Close(), "szIPMs is blank", "E0003"},
        {kLookup, word("QxList1").MyString("QxUnset").Close(), "IPM server not setup", "E0004"},
        {kLookup, word("QxList1").MyString("A").U8(1).Close(), "oBEE.Finished ()", "E0005"},
        {kVerify, word("Hello").Close(), "Mismatch (QxHere1,Hello)", "E0400"},
        {kVerify, word("").Close(), "Mismatch (QxHere1,)", "E0400"},
        {kVerify, {}, "Mismatch (QxHere1,)", "E0400"},
        {kTables, word("").Close(), "Mismatch (QxTabl1,)", "E0300"},
        {kTables, tables(9, 128), "Length mismatch (10,9)", "E0301"},
        {kTables, tables(10, 129), "Length mismatch (128,129)", "E0302"},
        {kTables, word("QxTabl1").U8(1).Close(), "[Setup: cBR_SSL,Extract,10]", ""},
        {kIdentity, {RC::BUSY}, "cbSC failed (nCID,700)", "E0502"},
        {kIdentity, identity(ElementWriter().Binary(Bytes(20, 1))), "(nCID,700)", "E0502"},
        {kIdentity, identity(ElementWriter().Binary(Bytes(21, 1)).U8(1)), "cbSend,13]", ""},
    };
    for (const auto& [step, body, fault, code] : cases) {
        SCOPED_TRACE(fault);
        peer.requests.clear();
        files.contents.clear();
        peer.Spoil(step, mischief::EditBody([bad = body](Bytes& sent) { sent = bad; }));

        EXPECT_FALSE(StartUp());
        EXPECT_EQ(peer.requests.size(), step + 1);
        EXPECT_THAT(application.faults, Contains(EndsWith(fault)));
        EXPECT_EQ(application.errorCodes.back(), code);
        // Tables are saved once the third answer is accepted, so a bad identity leaves them in
        // place.
        EXPECT_EQ(files.contents.contains("LS_SSL.live"), step == kIdentity);
        EXPECT_FALSE(files.contents.contains("LS_User.live"));
        EXPECT_EQ(cUPID::Get(), Bytes(21));
        ClearErrors();
    }
}

TEST_F(Startup, DamageToAnyByteOfAnyReplyEndsOnAnAlert) {
    ASSERT_TRUE(StartUp());
    // A copy, which the runs below cannot change.
    const std::vector<Bytes> replies = peer.replies;
    for (std::size_t step = 0; step < replies.size(); ++step) {
        for (std::size_t offset = 0; offset < replies[step].size(); ++offset) {
            peer.requests.clear();
            files.contents.clear();
            peer.Spoil(step, mischief::Damage(offset, 0x21));

            EXPECT_FALSE(StartUp()) << step << " " << offset;
            // Both must hold: an alert was raised, and no request is left waiting.
            EXPECT_FALSE(application.alerts.empty() || cTCP_Request::Busy());
            ClearErrors();
        }
    }
}

TEST_F(Startup, NewIdentityIsAskedForWithoutTheOldOne) {
    ASSERT_TRUE(StartUp());
    peer.temporaryId.assign(21, 5);
    cSC_UT_Add::Go({});
    peer.Settle();

    // An identity is held when the request is made, but the request leaves it out.
    EXPECT_EQ(peer.requests.back().userId, Bytes(21));
    // Emptying cUPID first shows that the new id comes back from the file.
    cUPID::Reset();
    ASSERT_TRUE(cLS_User::Load());
    EXPECT_EQ(cUPID::Get(), Bytes(21, 5));
}

}  // namespace
}  // namespace quorvex::test
