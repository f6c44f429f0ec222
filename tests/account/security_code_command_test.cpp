/*
 * Requests the security code twice through the scripted peer, with one reply spoiled, then checks
 * the request bytes, what reached the callback, the glyph picture left in cNI and the reported
 * error.
 */
#include "account/security_code_command.h"

#include <gmock/gmock.h>

#include "game/glyphs.h"
#include "protocol/command_ids.h"
#include "protocol/type_ids.h"
#include "support/link_fixture.h"
#include "support/question_blocks.h"

namespace quorvex::test {
namespace {

using SecurityCodeCommand = LinkFixture;

TEST_F(SecurityCodeCommand, BringsTheCodeAndItsGlyphsOrFails) {
    const Bytes id(8, 5);
    const Bytes chunk{9, 7, 1, 2, 3, 4, 5, 6, 7};
    std::vector<Bytes> received;
    peer.Answer(CID::UR_SECURITY_CODE,
                ElementWriter().Binary(id).Chunk(chunk).Binary(DigitGlyphBlock()));
    peer.Spoil(1, mischief::ReturnCode(12));
    for (int attempt = 0; attempt < 2; ++attempt) {
        cSC_UR_SecurityCode::Go([&](int, const Bytes& codeId, const Bytes& code) {
            received.insert(received.end(), {codeId, code});
        });
    }
    peer.Settle();

    EXPECT_EQ(peer.requests.at(0).data, (Bytes{3, 6, 0, 10, 2, 72}));
    // One id and one code mean that the callback ran for a single attempt: had both delivered, the
    // list would hold four entries.
    EXPECT_THAT(received, testing::ElementsAre(id, chunk));
    EXPECT_EQ(cNI::Get_TID(), TID::QX_NUMBER_IMAGE_48x70);
    EXPECT_THAT(application.errorCodes, testing::ElementsAre("E0502"));
}

}  // namespace
}  // namespace quorvex::test
