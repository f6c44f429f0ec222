/*
 * Exercises what the link keeps on disk: masked and checked record files, the identity and table
 * records built on them, plain files under typed roots, and the install id that heads log lines.
 * The tests damage or refuse the stored bytes, then see whether loading alters the live state in
 * cUPID, cSC_UR and cSSL. Problems show up in application.faults, which TakeFaults empties so that
 * the next step starts from none.
 */
#include <gmock/gmock.h>

#include "link/envelopes.h"
#include "link/local_files.h"
#include "link/local_records.h"
#include "link/server_address.h"
#include "link/server_log.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

using LocalState = LinkFixture;
using ServerLog = LinkFixture;

TEST_F(LocalState, FileHasTheseBytes) {
    // Thirteen bytes come out: 4 for the mark, 1 for the version, 2 for the length, 2 of payload
    // and 4 of check.
    cLS::Write(20, "Record", Bytes{1, 2});

    // "QxLS", 20, length 2, the payload and four check bytes, under the mask.
    EXPECT_EQ(files.contents.at("Record.live"), (Bytes{0xF6, 0x44, 0x9E, 0x3A, 0xB3, 0x3E, 0xD2,
                                                       0x68, 0xA5, 0x7B, 0xA8, 0x25, 0xF5}));
    EXPECT_EQ(cLS::Get(20, "Record"), (Bytes{1, 2}));
    EXPECT_EQ(cLS::Get(19, "Record"), std::nullopt);
    EXPECT_EQ(cLS::Get(20, "Other"), std::nullopt);
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(LocalState, DamagedFileReadsAsAbsent) {
    cLS::Write(20, "Record", Bytes{1, 2, 3});
    // A reference into the stored files, so assigning to it changes what the next Get reads.
    Bytes& file = files.contents.at("Record.live");
    const Bytes sound = file;

    for (std::size_t offset = 0; offset < sound.size(); ++offset) {
        file = sound;
        file[offset] ^= 4;
        EXPECT_EQ(cLS::Get(20, "Record"), std::nullopt);
        const std::size_t faults = offset == 4 ? 0 : 1;  // Another version is no fault.
        EXPECT_EQ(application.TakeFaults(),
                  std::vector<std::string>(faults, "[cLS,Decrypt,10]  CRC mismatch"));

        // Cuts the file to its first offset bytes, from empty up to one byte short; the number of
        // faults is left open.
        file = ToBytes(ByteView(sound).first(offset));
        EXPECT_EQ(cLS::Get(20, "Record"), std::nullopt);
        application.TakeFaults();
    }

    file = sound;
    // The same bit changes in the first byte and the first check byte. The two cancel out in the
    // check, so it is the header comparison that refuses the file.
    file.at(0) ^= 4;
    file.at(file.size() - 4) ^= 4;
    EXPECT_EQ(cLS::Get(20, "Record"), std::nullopt);
    EXPECT_THAT(application.faults, ElementsAre("[cLS,Decrypt,11]  Header mismatch"));
}

TEST_F(LocalState, FailedWriteKeepsTheOldIdentity) {
    cLS_User::WriteTemp(Bytes(21, 1));
    files.full = true;
    cLS_User::WriteTemp(Bytes(21, 2));

    EXPECT_EQ(application.faults.size(), 1U);
    ASSERT_TRUE(cLS_User::Load());
    EXPECT_EQ(cUPID::Get(), Bytes(21, 1));

    cLS_User::Delete();
    EXPECT_FALSE(cLS_User::Load());
}

TEST_F(LocalState, RecordsHoldTheirElementsInThisOrder) {
    const Bytes id(21, 1);
    cLS_User::WriteRegistered({id, "ann@school", "sir@school", "Ann", "Lee", 9, 0xFFFB});
    cLS_SSL::Save(peer.tables);

    ElementWriter user;
    user.U8(10).Binary(id).MyString("ann@school").MyString("sir@school").MyString("Ann");
    EXPECT_EQ(cLS::Get(20, "LS_User"), user.MyString("Lee").U8(9).U16(0xFFFB).Close());
    // The private table is stored first, whereas the server's tables reply carries the public one
    // first.
    EXPECT_EQ(
        cLS::Get(20, "LS_SSL"),
        ElementWriter().Binary(peer.tables.privateTable).Binary(peer.tables.publicTable).Close());

    ASSERT_TRUE(cLS_User::Load());
    EXPECT_TRUE(cSC_UR::LoggedIn());
    EXPECT_EQ(cUPID::Get(), id);
    EXPECT_EQ(cSC_UR::Email_Teacher(), "sir@school");
    EXPECT_THAT(application.calls, ElementsAre("TB_SetUser(Ann,Lee,USA)"));
}

TEST_F(LocalState, UnusableRecordChangesNothing) {
    const Bytes id(21, 1);
    // Refused in turn for an id one byte short, for ending too early, and for an unknown leading
    // number; the middle one alone is reported as a fault.
    const std::pair<ElementWriter, std::size_t> users[] = {
        {ElementWriter().U8(11).Binary(Bytes(20, 1)), 0},
        {ElementWriter().U8(10).Binary(id).MyString("ann@school"), 1},
        {ElementWriter().U8(12).Binary(id), 1},
    };
    for (auto [record, faults] : users) {
        cLS::Write(20, "LS_User", record.Close());
        EXPECT_FALSE(cLS_User::Load());
        EXPECT_EQ(application.TakeFaults().size(), faults);
    }
    // The private table has 127 bytes here and must have 128.
    cLS::Write(20, "LS_SSL", ElementWriter().Binary(Bytes(127, 1)).Binary(Bytes(10, 1)).Close());
    EXPECT_FALSE(cLS_SSL::Load());

    EXPECT_THAT(application.faults, IsEmpty());
    EXPECT_FALSE(cSC_UR::LoggedIn());
    EXPECT_EQ(cUPID::Get(), Bytes(21));
    EXPECT_EQ(cSSL::Tables(), ScramblingTables{});
}

TEST_F(LocalState, FileServiceKeepsItsRootsApart) {
    cFile file;
    file.SetType(3);
    file.WriteBytes("note", Bytes{'h', 'i'});
    EXPECT_EQ(file.ReadString("note"), "hi");

    file.SetType(5);
    EXPECT_THAT(application.TakeFaults(), ElementsAre(EndsWith("Unhandled (5)")));
    // The note written under type 3 is not found after the refused type, and the read adds a fault
    // of its own.
    EXPECT_EQ(file.ReadString("note"), "");
    EXPECT_EQ(application.faults.size(), 1U);
    EXPECT_EQ(cFile_Path::Login(), "");
}

TEST_F(ServerLog, LineCarriesTheStoredInstallIdAndAtMost1250Characters) {
    cLS_Log::Save("ABCDEFGHIJ");
    // An accent takes two bytes in UTF-8, so 2500 bytes pass whole: the limit counts characters,
    // and "tail" is cut off.
    std::string accents;
    for (int count = 0; count < 1250; ++count) {
        accents += "é";
    }
    cLog::GQ(accents + "tail");
    peer.Settle();

    EXPECT_THAT(peer.logLines, ElementsAre(ScriptedPeer::LogLine{5, "ZZ,ABCDEFGHIJ: " + accents}));
}

TEST_F(ServerLog, LineThatCannotGoOutIsLostQuietly) {
    cServer_IP::Set("");
    cLog::Debug("no address");
    EXPECT_EQ(cLS_Log::Get().size(), 10U);
    cServer_IP::Set("game-server");

    for (const auto reach : {ScriptedPeer::Reach::Refused, ScriptedPeer::Reach::NoAnswer}) {
        peer.reach = reach;
        for (int line = 0; line < 30; ++line) {
            cLog::Debug("unreachable");
        }
        peer.Settle();
    }
    peer.Behave();
    cLog::Debug("connected too late");
    // The error state is set before the connection completes, which drops the waiting line.
    cError::Internet_Set();
    peer.Settle();
    cError::Internet_Clear();

    for (int line = 0; line < 50; ++line) {
        cLog::Activity("sent");
    }
    peer.Settle();
    const ScriptedPeer::LogLine sent{0, "ZZ," + cLS_Log::Get() + ": sent"};
    // Exactly 50 lines arrive, so none of the 62 earlier ones was kept and sent late.
    EXPECT_EQ(peer.logLines, std::vector(50, sent));
    EXPECT_THAT(application.faults, IsEmpty());
}

}  // namespace
}  // namespace quorvex::test
