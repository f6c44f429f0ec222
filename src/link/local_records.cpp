/*
 * Keeps the user, the scrambling tables and one id as element streams in `cLS` records. Loads go
 * through `Open` and saves through `Store`, and the fields must be read in the order in which they
 * were written. Loading a user or the tables also puts them in force at once, whereas
 * `cLS_Log::Get` only returns its text.
 */
#include "link/local_records.h"

#include "foundation/fault.h"
#include "link/element_streams.h"
#include "link/envelopes.h"
#include "link/local_files.h"
#include "link/play_counts.h"
#include "link/server_address.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

struct Record {
    std::string_view CN;
    std::string_view name;
    int version;
};

// The version belongs to the layout of the fields. Raise it when that layout changes, and records
// written before then read as absent instead of being misread.
constexpr Record kUser{"cLS_User", "LS_User", cLS_User::LS_VERSION_USER};
constexpr Record kTables{"cLS_SSL", "LS_SSL", cLS_SSL::LS_VERSION_SSL};
constexpr Record kInstallId{"cLS_Log", "LS_LOG", cLS_Log::LS_VERSION_LOG};

std::optional<cBEE> Open(const Record& record, std::string_view F) {
    const std::optional<Bytes> payload = cLS::Get(record.version, record.name);
    cBEE reader;
    // `Setup` is true on failure, so an absent record and a stream that cannot be opened look the
    // same to the caller.
    if (!payload || reader.Setup(*payload, record.CN, F, 10)) {
        return std::nullopt;
    }
    return reader;
}

void Store(const Record& record, ElementWriter& writer) {
    // An empty stream is not written, so the record already on disk stays as it was.
    if (const Bytes payload = writer.Close(); !payload.empty()) {
        cLS::Write(record.version, record.name, payload);
    }
}

bool LoadRegistered(cBEE& reader, const Bytes& id) {
    // Initialisers in braces run from left to right, which keeps the reads in stream order. As
    // plain function arguments they could run in another order and mix up the fields.
    const Account account{.baUPID = id,
                          .szEmail = reader.MyString(13),
                          .szEmail_Teacher = reader.MyString(14),
                          .szFirst = reader.MyString(15),
                          .szLast = reader.MyString(16),
                          .nCountry = reader.U8(17),
                          .nPreferences = reader.U16(18)};
    // One test after all the reads is enough, as nothing has been put in force yet; a record cut
    // short signs nobody in.
    if (reader.ErrorOccured()) {
        return false;
    }
    Guard(kUser.CN, "Load", 19, [&] { cSC_UR::UpdateFromLS(account); });
    return true;
}

}  // namespace

bool cLS_User::Load() {
    // The record decides who plays. After Try Again the game may still show an account that the
    // record never took in, because writing it failed: that account is left until a new login.
    if (cSC_UR::LoggedIn()) {
        // Happens before the record is opened, so a load that fails also leaves the user logged
        // out.
        cSC_UR::LogOut();
        cDB_Training_PlayCount::Clear();
    }
    std::optional<cBEE> reader = Open(kUser, "Load");
    if (!reader) {
        return false;
    }
    const int kind = reader->U8(11);
    const Bytes id = reader->Binary(12);
    // Tested before the kind is looked at, so that a broken record is not reported as an unknown
    // kind.
    if (reader->ErrorOccured() || id.size() != G::LENGTH_UPID) {
        return false;
    }
    switch (kind) {
    case TID::LOCAL_STATE_UR:
        return LoadRegistered(*reader, id);
    case TID::LOCAL_STATE_UT:
        // This kind holds nothing but the id: the user stays anonymous, yet commands go out under
        // that id.
        cUPID::Set(id);
        return true;
    default:
        cF::UN(kUser.CN, "Load", 20, kind);
        return false;
    }
}

// The fields after the id must match the order in `LoadRegistered`. `WriteTemp` uses the same
// record, so whichever is written last replaces the other.
void cLS_User::WriteRegistered(const Account& account) {
    Store(kUser, cBEC()
                     .Setup()
                     .U8(TID::LOCAL_STATE_UR)
                     .Binary(account.baUPID)
                     .MyString(account.szEmail)
                     .MyString(account.szEmail_Teacher)
                     .MyString(account.szFirst)
                     .MyString(account.szLast)
                     .U8(account.nCountry)
                     .U16(account.nPreferences));
}

void cLS_User::WriteTemp(ByteView baUPID) {
    Store(kUser, cBEC().Setup().U8(TID::LOCAL_STATE_UT).Binary(baUPID));
}

void cLS_User::Delete() {
    cLS::Delete(kUser.name);
}

void cLS_SSL::Delete() {
    cLS::Delete(kTables.name);
}

bool cLS_SSL::Load() {
    std::optional<cBEE> reader = Open(kTables, "Load");
    if (!reader) {
        return false;
    }
    // The private table comes first in the record, as `Save` writes it, but `MakeTables` takes the
    // public one first. Keep the two orders apart when changing either.
    const Bytes privateTable = reader->Binary();
    const Bytes publicTable = reader->Binary();
    const std::optional<ScramblingTables> tables = cSSL::MakeTables(publicTable, privateTable);
    // The tables in force are replaced only if both reads succeeded and both lengths are right;
    // otherwise the old ones stay.
    if (reader->ErrorOccured() || !tables) {
        return false;
    }
    cSSL::Set(*tables);
    return true;
}

void cLS_SSL::Save(const ScramblingTables& tables) {
    Store(kTables, cBEC().Setup().Binary(tables.privateTable).Binary(tables.publicTable));
}

std::string cLS_Log::Get() {
    std::optional<cBEE> reader = Open(kInstallId, "Get");
    const std::string id = reader ? reader->MyString() : "";
    // The reader's state decides, not the text, so "" stands for an absent record as well as a
    // damaged one.
    return reader && !reader->ErrorOccured() ? id : "";
}

void cLS_Log::Save(std::string_view szUID) {
    Store(kInstallId, cBEC().Setup().MyString(szUID));
}

}  // namespace quorvex
