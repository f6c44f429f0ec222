/*
 * Brings the link up as a chain of callbacks, in which the reply to one request starts the next
 * step. The lookup asks the lookup host for a list of addresses, picks one, points the link at it
 * and goes on to the greeting; after that come the scrambling tables and the user. A reply that
 * fails its checks ends the chain, because the next callback is then not called. The list of
 * entries outlives a run, so that a repeated lookup moves on to another server.
 */
#include "link/startup_exchanges.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "link/command.h"
#include "link/envelopes.h"
#include "link/identity_fields.h"
#include "link/local_records.h"
#include "link/request_queue.h"
#include "link/server_address.h"
#include "link/server_log.h"

namespace quorvex {
namespace {

/// Every game server that a lookup has named, and whose turn it is.
namespace cBR_IPM_Extract {

constexpr char kSeparator = '*';

struct Entry {
    std::string address;
    /// In the latest list.
    bool active = false;
    bool tried = false;
};

// Entries are never erased. An address that drops out of the latest list stays here inactive, and
// still has its `tried` mark if a later list names it again.
std::vector<Entry> entries;

// A known address is only switched on: it keeps its `tried` mark, and a duplicate within one list
// adds no second entry.
void Activate(std::string_view address) {
    const auto known = std::ranges::find(entries, address, &Entry::address);
    if (known == entries.end()) {
        entries.push_back({.address = std::string(address), .active = true});
    } else {
        known->active = true;
    }
}

// Splits the text at each separator: "A*B" activates "A", then "B". The body runs at least once,
// so even a text without a separator leaves an active entry for `Get`.
void Load(std::string_view szIPMs) {
    for (Entry& entry : entries) {
        entry.active = false;
    }
    for (std::size_t end = 0; end != std::string_view::npos;) {
        end = szIPMs.find(kSeparator);
        Activate(szIPMs.substr(0, end));
        szIPMs.remove_prefix(end == std::string_view::npos ? 0 : end + 1);
    }
}

/// Only after `Load`, which leaves at least one entry active.
std::string Get() {
    // Entries take their turns in the order in which they were first seen, not in that of the
    // latest list. With A and B active, successive calls give A, B and then A again.
    const auto due = [](const Entry& entry) { return entry.active && !entry.tried; };
    if (std::ranges::none_of(entries, due)) {
        for (Entry& entry : entries) {
            // Starts a new round for the active entries alone; an inactive one keeps its mark.
            entry.tried = entry.tried && !entry.active;
        }
    }
    // Relies on an active entry being there: after the reset above each active one is due, but
    // with none active this would dereference the end.
    Entry& chosen = *std::ranges::find_if(entries, due);
    chosen.tried = true;
    return chosen.address;
}

}  // namespace cBR_IPM_Extract

std::string Mismatch(const std::string& expected, const std::string& received) {
    return "Mismatch (" + expected + "," + received + ")";
}

// Shared by the requests that consist of a single word. What the handler returns is the result
// code for the reply.
void SendWord(int nRequest, std::string_view word, std::function<int(const Bytes&)> handler) {
    cBC::Send(cBEC().Setup().MyString(word).Close(), nRequest, false, std::move(handler));
}

/// Nothing, and a fault, unless the reply holds a usable list of addresses.
std::optional<std::string> ReadAddressList(const Bytes& body) {
    constexpr std::string_view CN = "cBR_IPM";
    constexpr std::string_view F = "Response";
    // Raises the fault and yields the empty result in one expression, so that each check below can
    // leave at once.
    const auto fail = [&](int point, const std::string& text, std::string_view code) {
        cF::Error(CN, F, point, text, code);
        return std::nullopt;
    };

    cBEE reader;
    if (reader.Setup(body, CN, F, 10)) {
        return fail(10, "oBEE.Setup error", "E0000");
    }
    const std::string word = reader.MyString();
    if (word.empty()) {
        return fail(11, "szResponse is empry", "E0001");
    }
    if (word != G::BR_IPM_RESPONSE) {
        return fail(12, Mismatch(G::BR_IPM_RESPONSE, word), "E0002");
    }
    // The reader moves forward through the reply, so the fields must be read in this order: first
    // the word, then the list.
    std::string list = reader.MyString();
    if (list.empty()) {
        return fail(13, "szIPMs is blank", "E0003");
    }
    // The reply can carry this marker in place of a list. Without the check it would be stored as
    // an address and connected to.
    if (list == G::IPM_SETUP) {
        return fail(14, "IPM server not setup", "E0004");
    }
    // A true result counts as a failure here, as it does in `cSC_UT_Add::Go`.
    if (reader.Finished()) {
        return fail(15, "oBEE.Finished ()", "E0005");
    }
    return list;
}

bool IsGameServer(const Bytes& body) {
    constexpr std::string_view CN = "cBR_Verify";
    constexpr std::string_view F = "Extract";
    cBEE reader;
    // `Setup` returns true on failure. In that case no string is read, and an empty word goes into
    // the comparison.
    const std::string word = reader.Setup(body, CN, F, 10) ? "" : reader.MyString();
    if (word != G::BR_VERIFY_RESPONSE || reader.ErrorOccured()) {
        cF::Error(CN, F, 11, Mismatch(G::BR_VERIFY_RESPONSE, word), "E0400");
        return false;
    }
    return true;
}

/// Nothing, and a fault, unless the reply holds both tables.
std::optional<ScramblingTables> ReadTables(const Bytes& body) {
    constexpr std::string_view CN = "cBR_SSL";
    constexpr std::string_view F = "Extract";
    // Raises the fault itself, so the caller has only to stop on true.
    const auto wrongLength = [&](const Bytes& table, int length, int point, const char* code) {
        const bool wrong = std::ssize(table) != length;
        if (wrong) {
            cF::Error(CN, F, point,
                      "Length mismatch (" + std::to_string(length) + "," +
                          std::to_string(table.size()) + ")",
                      code);
        }
        return wrong;
    };

    cBEE reader;
    if (reader.Setup(body, CN, F, 10)) {
        return std::nullopt;
    }
    if (const std::string word = reader.MyString(); word != G::BR_SSL_RESPONSE) {
        cF::Error(CN, F, 11, Mismatch(G::BR_SSL_RESPONSE, word), "E0300");
        return std::nullopt;
    }
    const Bytes publicTable = reader.Binary();
    const Bytes privateTable = reader.Binary();
    // The order matters: lengths are compared only if the reader met no error, and the private
    // table's only if the public one fits, so at most one length fault is raised.
    if (reader.ErrorOccured() || wrongLength(publicTable, G::SSL_PUBLIC_SIZE, 12, "E0301") ||
        wrongLength(privateTable, G::SSL_PRIVATE_SIZE, 13, "E0302")) {
        return std::nullopt;
    }
    return cSSL::MakeTables(publicTable, privateTable);
}

// `next` runs at once after a successful load; otherwise it is handed to the fetch, which calls it
// when its reply has been accepted.
void LoadOrFetch(bool (*load)(), void (*fetch)(Callback), const Callback& next) {
    if (load()) {
        next();
    } else {
        fetch(next);
    }
}

}  // namespace

void StartServerLink(Callback cbReady) {
    // The chain is built from its end, since each step needs its successor ready. The user comes
    // last, so a new one is requested only once the tables have been loaded or fetched.
    const Callback cbSSL = [cbReady = std::move(cbReady)] {
        LoadOrFetch(cLS_User::Load, cSC_UT_Add::Go, cbReady);
    };
    cSC_Verify::Go([cbSSL] { LoadOrFetch(cLS_SSL::Load, cSC_SSL::Get, cbSSL); });
}

void cSC_IPM::Start(Callback cbVerify) {
    // A connection that is still open leads to a game server, not to the lookup host.
    cTCP_Request::Reset();
    // Must precede the send, as the connection is opened on demand to the address then set.
    cServer_IP::Set(cServer::LookupHost());
    SendWord(G::BC_REQUEST_IPM, G::BR_IPM_REQUEST,
             [cbVerify = std::move(cbVerify)](const Bytes& body) {
                 // A bad list has already raised its fault in `ReadAddressList`, so the result
                 // code is the same either way.
                 if (const std::optional<std::string> list = ReadAddressList(body)) {
                     cBR_IPM_Extract::Load(*list);
                     cServer_IP::Set(cBR_IPM_Extract::Get());
                     // Ends the connection to the lookup host, so that the greeting goes to the
                     // address just set. The `false` below keeps `cSC_Verify::Go` from starting
                     // another lookup, which would go round for ever.
                     cTCP_Request::Reset();
                     cSC_Verify::Go(cbVerify, false);
                 }
                 return RC::OKAY;
             });
}

void cSC_Verify::Go(Callback cbVerify, bool bIPM) {
    if (bIPM) {
        cSC_IPM::Start(std::move(cbVerify));
        return;
    }
    SendWord(G::BC_REQUEST_VERIFY, G::BR_VERIFY_REQUEST,
             [cbVerify = std::move(cbVerify)](const Bytes& body) {
                 if (!IsGameServer(body)) {
                     // The value that the fault call returns becomes the result code of the reply.
                     return cF::Error("cSC_Verify", "cbSend", 10, "cBR_Verify.Extract failed!");
                 }
                 cLog::Comms_IP();
                 Guard("cSC_Verify", "cbSend", 12, cbVerify);
                 return RC::OKAY;
             });
}

void cSC_SSL::Get(Callback cbApp) {
    SendWord(G::BC_REQUEST_SSL, G::BR_SSL_REQUEST, [cbApp = std::move(cbApp)](const Bytes& body) {
        const std::optional<ScramblingTables> tables = ReadTables(body);
        if (!tables) {
            return RC::RESPONSE_REMOVE;
        }
        // The tables are in force and stored before the callback runs, because the callback may go
        // on to send requests. A reply that was refused above changes neither.
        cSSL::Set(*tables);
        cLS_SSL::Save(*tables);
        Guard("cSC_SSL", "cbSend", 12, cbApp);
        return RC::OKAY;
    });
}

void cSC_UT_Add::Go(Callback cbApp) {
    // Reset before the request is sent; only a reply that passes the check below sets a new id.
    cUPID::Reset();
    bSC::Send(CID::UT_ADD, WriteBuildFields(bSC::Data()),
              [cbApp = std::move(cbApp)](bSC::Reply& reply) {
                  const Bytes id = ReadUserId(reply.Data());
                  // Checked after the id has been read but before it is used, so a bad reply is
                  // neither stored nor put in force.
                  if (reply.Data().Finished()) {
                      return;
                  }
                  cLS_User::WriteTemp(id);
                  cUPID::Set(id);
                  if (cbApp) {
                      reply.CallBack({"cSC_UT_Add"}, cbApp);
                  }
              });
}

}  // namespace quorvex
