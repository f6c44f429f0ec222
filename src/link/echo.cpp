/*
 * Sends random bytes and calls back once a reply brings the same bytes home. `Get` draws the echo,
 * `Create` adds a random filler around it, and `Extract` tests the reply's markers, echo, length
 * and check in that order. The handler keeps its own copy of the echo, so tests that overlap are
 * each judged by their own bytes.
 */
#include "link/echo.h"

#include <algorithm>

#include "foundation/random.h"
#include "link/envelopes.h"
#include "protocol/byte_order.h"
#include "protocol/check_byte.h"
#include "protocol/echo_record.h"
#include "protocol/return_codes.h"

namespace quorvex {

namespace cBR_DOR {
namespace {

constexpr int kShortestFiller = 5;
constexpr int kLongestFiller = 20;

Bytes Create(ByteView echo) {
    return WriteRequest(echo,
                        cMyRand::RandomBytes(cMyRand::GetRandU32(kShortestFiller, kLongestFiller)));
}

// Passes on what `cF::Error` returns, so it depends on that being a code other than `RC::OKAY`.
int Extract(ByteView record, ByteView echo) {
    constexpr std::string_view CN = "cBR_DOR";
    constexpr std::string_view F = "Extract";
    // The size is tested first, so that a short record is turned away before its bytes are
    // indexed.
    if (record.size() < kFillerOffset || record[0] != BR_DOR_MARKER_RESPONSE1 ||
        record[1] != BR_DOR_MARKER_RESPONSE2) {
        return cF::Error(CN, F, 10, "Response mismatch");
    }
    if (!std::ranges::equal(record.subspan(kEchoOffset, G::LENGTH_R7), echo)) {
        return cF::Error(CN, F, 12, "cR7.Verify failed!");
    }
    // The count in the record leaves out the fixed header and footer: with a count of 7, the
    // record must be exactly `BR_DOR_HEADER_FOOTER` + 7 bytes long, neither more nor less.
    const std::size_t length =
        BR_DOR_HEADER_FOOTER + cNC::BU16(record[kCountOffset], record[kCountOffset + 1]);
    if (record.size() != length) {
        return cF::Error(CN, F, 13,
                         "Length mismatch (" + std::to_string(record.size()) + "," +
                             std::to_string(length) + ")");
    }
    if (!cCRC::Verify(record)) {
        return cF::Error(CN, F, 14, "CRC mismatch");
    }
    return RC::OKAY;
}

}  // namespace
}  // namespace cBR_DOR

void cSC_DOR::Get(Callback cbApp, bool bSSL) {
    const Bytes echo = cMyRand::RandomBytes(G::LENGTH_R7);
    cBC::Send(cBR_DOR::Create(echo), G::BC_REQUEST_DOR, bSSL,
              [cbApp = std::move(cbApp), echo](const Bytes& record) {
                  if (cBR_DOR::Extract(record, echo) != RC::OKAY) {
                      return RC::RESPONSE_REMOVE;
                  }
                  Guard("cSC_DOR", "cbSend", 12, cbApp);
                  return RC::OKAY;
              });
}

}  // namespace quorvex
