/*
 * Answers each non-command request by its code: Exchange picks a helper, and the helper parses the
 * body, checks it and builds the reply body. The word exchanges share Greet, which hands back a
 * writer that is still open, so a caller can append its own fields before Close. A log line yields
 * no reply.
 */
#include "server/serve/exchanges.h"

#include "protocol/check_byte.h"
#include "protocol/constants.h"
#include "protocol/echo_record.h"
#include "server/command/context.h"
#include "server/serve/key_store.h"

namespace quorvex::server {

namespace {

/// Checks the request's word, and starts the reply with the answer word.
ElementWriter Greet(ByteView body, std::string_view requestWord, std::string_view answerWord) {
    ElementReader request = StrictReader(body);
    Require(request.MyString() == requestWord, "the request word");
    request.Finished();
    ElementWriter reply;
    reply.MyString(answerWord);
    return reply;
}

Bytes IssueTables(const KeyStore& keys, ByteView body) {
    ElementWriter reply = Greet(body, G::BR_SSL_REQUEST, G::BR_SSL_RESPONSE);
    const ScramblingTables tables = keys.Issue();
    return reply.Binary(tables.publicTable).Binary(tables.privateTable).Close();
}

Bytes Echo(ByteView record) {
    using namespace cBR_DOR;
    // The length test stands first because the marker checks index the record and the reply below
    // subtracts the header and footer from its size.
    Require(record.size() >= BR_DOR_HEADER_FOOTER && record[0] == BR_DOR_MARKER_REQUEST1 &&
                record[1] == BR_DOR_MARKER_REQUEST2 && cCRC::Verify(record),
            "a sound echo record");
    // The filler is whatever exceeds header and footer: a record ten bytes longer than
    // BR_DOR_HEADER_FOOTER returns ten filler bytes, and one of exactly that size returns none.
    return WriteReply(record.subspan(kEchoOffset, G::LENGTH_R7),
                      record.subspan(kFillerOffset, record.size() - BR_DOR_HEADER_FOOTER));
}

void WriteLogLine(LogFile& log, ByteView body) {
    ElementReader line = StrictReader(body);
    const int kind = line.U8();
    const std::string text = line.MyString();
    line.Finished();
    // The write itself happens inside the check, after the body has been read to its end; a false
    // result refuses the request.
    Require(log.Write(kind, text), "a known kind of log line");
}

}  // namespace

std::optional<Bytes> Exchange(Context& context, int code, ByteView body, const Peer& peer) {
    switch (code) {
    case G::BC_REQUEST_IPM:
        return Greet(body, G::BR_IPM_REQUEST, G::BR_IPM_RESPONSE)
            .MyString(peer.localAddress)
            .Close();
    case G::BC_REQUEST_VERIFY:
        return Greet(body, G::BR_VERIFY_REQUEST, G::BR_VERIFY_RESPONSE).Close();
    case G::BC_REQUEST_SSL:
        return IssueTables(context.Use<KeyStore>(), body);
    case G::BC_REQUEST_DOR:
        return Echo(body);
    case G::BC_REQUEST_LOG:
        WriteLogLine(context.Log(), body);
        return std::nullopt;
    default:
        throw BadRequest("unknown request code");
    }
}

}  // namespace quorvex::server
