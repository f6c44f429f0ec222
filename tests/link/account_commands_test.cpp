/*
 * Tests the account commands against a fake server: the bytes they send, and what becomes of the
 * user in memory and in the stored record. Most tests set an answer or a refusal, run a command,
 * settle, and then look at the return codes collected by the fixture. Reload wipes the user from
 * memory and loads the record again, which tells a stored change from one that is only held. Sent
 * bytes are compared without the frame around the fields.
 */
#include "link/account_commands.h"

#include <gmock/gmock.h>

#include "link/current_user.h"
#include "link/local_records.h"
#include "link/play_counts.h"
#include "link/server_address.h"
#include "protocol/command_ids.h"
#include "protocol/return_codes.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AccountCommands : public LinkFixture {
protected:
    ElementWriter LoginReply(const Bytes& id) const {
        ElementWriter reply;
        // The last number holds the preferences as bits. In 0xFFFB only the bit of value 4 is
        // clear, and after the login error messages read as off and sound as on. The user's own
        // email is not in the reply; it comes from the login call.
        return reply.Binary(id).MyString("sir@x").MyString("Ann").MyString("Lee").U8(9).U16(0xFFFB);
    }

    void LogIn(ElementWriter reply) {
        peer.Answer(CID::UR_LOGIN, std::move(reply));
        cSC_UR_Login::Go(note, "ann@x", "secret");
        peer.Settle();
    }

    /// The retry id that was sent.
    Bytes Register() {
        // A code that arrives with the limit flag is noted as negative, so one list records both:
        // a limit of 12 becomes -12.
        cSC_UR_Add::Go([this](int code, bool limit) { codes.push_back(limit ? -code : code); },
                       "bo@x", "pass", "Bo", "Ray", 5, 0xFFFF, 0, Bytes(8, 3), "1234567");
        peer.Settle();
        const Bytes& data = peer.requests.back().data;
        // Behind the retry id come 13 bytes up to the end of the eight-byte block, 9 for the
        // string "1234567" and one closing byte. With the 4 of the id that makes 27, so this
        // offset depends on the lengths of the arguments above.
        return ToBytes(ByteView(data).subspan(data.size() - 27, 4));
    }

    /// As the next start would find the user.
    void Reload() {
        // Both the details and the id are cleared first, so whatever is found afterwards comes
        // from the stored record, which outlasts the log-out.
        cSC_UR::LogOut();
        cUPID::Reset();
        ASSERT_TRUE(cLS_User::Load());
    }

    const Bytes accountId = Bytes(21, 4);
    std::vector<int> codes;
    ReturnCodeCallback note = [this](int code) { codes.push_back(code); };
};

TEST_F(AccountCommands, SendTheirFieldsInThisOrder) {
    // Registration and login are the two commands that would sign a user in. Refusing both keeps
    // the player anonymous through all the edits, which the empty file list at the end relies on.
    peer.Refuse(CID::UR_ADD, 101);
    peer.Refuse(CID::UR_LOGIN, 50);
    const Bytes retryId = Register();
    cSC_UR_Edit_Delete::Go(note);
    cSC_UR_Edit_Details::Go(note, "e", "f", "l", 3);
    cSC_UR_Edit_Password::Go(note, "o", "n");
    cSC_UR_Edit_Teacher::Go(note, "t");
    cSC_UR_Login::Go(note, "e", "p");
    cSC_UR_TempPassword::Go(note, "e");
    cSC_Support_Create::Go(note, "n", "e", "m");
    cSC_UT_InternetTest::Go({});
    peer.Settle();

    // Each field is led by its type: 8 for a string that ends in 0, 10 for one byte, 11 for a
    // 16-bit number, 1 for a block with its 16-bit length. The retry id differs from run to run,
    // so it is taken from the request itself.
    Bytes registration{10,  10,  10,  0,   10,  0,  8,   'b', 'o', '@', 'x', 0,
                       8,   'p', 'a', 's', 's', 0,  8,   'B', 'o', 0,   8,   'R',
                       'a', 'y', 0,   10,  5,   11, 255, 255, 1,   4,   0};
    AppendBytes(registration, retryId);
    AppendBytes(registration, Bytes{10, 0, 1, 8, 0, 3, 3, 3, 3, 3, 3, 3, 3});
    AppendBytes(registration, Bytes{8, '1', '2', '3', '4', '5', '6', '7', 0});
    const std::vector<std::pair<int, Bytes>> expected{
        {600, registration},
        {601, {}},
        {602, {8, 'e', 0, 8, 'f', 0, 8, 'l', 0, 10, 3}},
        {603, {8, 'o', 0, 8, 'n', 0}},
        {605, {8, 't', 0}},
        {606, {8, 'e', 0, 8, 'p', 0, 10, 10, 10, 0, 10, 0}},
        {608, {8, 'e', 0}},
        {400, {8, 'n', 0, 8, 'e', 0, 9, 'm', 0}},
        {701, {}},
    };
    std::vector<std::pair<int, Bytes>> sent;
    for (const PeerRequest& request : peer.requests) {
        // Three leading bytes and the closing one are dropped, which leaves only the fields.
        sent.emplace_back(request.commandId,
                          Bytes(request.data.begin() + 3, request.data.end() - 1));
    }
    EXPECT_EQ(sent, expected);
    EXPECT_THAT(codes, ElementsAre(101, 0, 0, 0, 0, 50, 0, 0));
    EXPECT_THAT(files.contents, IsEmpty()) << "An anonymous player has no account to store";
}

TEST_F(AccountCommands, RegistrationKeepsItsRetryIdAndSignsInOnlyOnceAccepted) {
    peer.Refuse(CID::UR_ADD, RC::REQUEST_LIMIT);
    const Bytes retryId = Register();
    // A refused registration keeps its retry id, so the second attempt carries the same one.
    EXPECT_EQ(Register(), retryId);
    EXPECT_FALSE(cSC_UR::LoggedIn());
    EXPECT_EQ(cSC_UR::First(), "");

    peer.Answer(CID::UR_ADD, ElementWriter().Binary(accountId));
    // Starting a registration anew is what draws a fresh retry id; the attempt after it no longer
    // matches the first.
    cSC_UR_Add::User_Register_Start();
    EXPECT_NE(Register(), retryId);
    EXPECT_THAT(codes, ElementsAre(-12, -12, 0));
    EXPECT_EQ(application.Count("TB_SetUser(Bo,Ray,Australia)"), 1);
    Reload();
    EXPECT_EQ(cSC_UR::Email(), "bo@x");
    EXPECT_EQ(cUPID::Get(), accountId);
}

TEST_F(AccountCommands, LoginBringsTheAccountAndLogOutKeepsOnlyItsEmail) {
    // Play counts from before the login are loaded here so that the check below can see the login
    // clear them.
    cDB_Training_PlayCount::LoadAll(Bytes{5, 0, 0});
    LogIn(LoginReply(accountId));

    EXPECT_EQ(cUPID::Get(), accountId);
    EXPECT_EQ(cDB_Training_PlayCount::GetAll(0), 0);
    Reload();
    EXPECT_EQ(cSC_UR::Email_Teacher(), "sir@x");
    EXPECT_FALSE(cSC_UR_Preferences::GetSendErrorMessages());
    EXPECT_TRUE(cSC_UR_Preferences::GetSound());

    cSC_UR::LogOut();
    EXPECT_EQ(application.calls.back(), "TB_SetUser(,,)");
    EXPECT_EQ(cSC_UR::Email(), "ann@x");
    EXPECT_EQ(cSC_UR::CountryCode(), -1);
    EXPECT_TRUE(cSC_UR_Preferences::GetSendErrorMessages());
}

TEST_F(AccountCommands, BrokenLoginReplyIsNotTakenOrStored) {
    // The three replies have an id of 22 bytes instead of 21, one element too many at the end, and
    // nothing after the id.
    for (const ElementWriter& reply : {LoginReply(Bytes(22, 4)), LoginReply(accountId).U8(1),
                                       ElementWriter().Binary(accountId)}) {
        LogIn(reply);
        EXPECT_THAT(application.TakeFaults(), testing::Not(IsEmpty()));
    }
    EXPECT_FALSE(cSC_UR::LoggedIn());
    EXPECT_EQ(cUPID::Get(), Bytes(21));
    EXPECT_THAT(codes, IsEmpty());
    EXPECT_THAT(files.contents, IsEmpty());
}

TEST_F(AccountCommands, ChangesCountOnlyOnceTheServerAcceptsThem) {
    LogIn(LoginReply(accountId));
    const auto edit = [&] {
        cSC_UR_Edit_Details::Go(note, "new@x", "Nan", "Day", 5);
        cSC_UR_Edit_Teacher::Go(note, "miss@x");
        peer.Settle();
        // The values in memory have to be read before Reload replaces them; the second half of the
        // text then comes from the stored record.
        const std::string shown = cSC_UR::First() + cSC_UR::Email_Teacher();
        Reload();
        return shown + " " + cSC_UR::Email() + cSC_UR::Email_Teacher();
    };

    // Only the next two replies are spoiled, so the first edit fails in both commands and the
    // second goes through. The leading 0 in the codes is the login.
    peer.SpoilNext(mischief::ReturnCode(50), 2);
    EXPECT_EQ(edit(), "Annsir@x ann@xsir@x");
    EXPECT_EQ(application.Count("TB_SetUser(Nan,Day,Australia)"), 0);
    EXPECT_EQ(edit(), "Nanmiss@x new@xmiss@x");
    EXPECT_THAT(codes, ElementsAre(0, 50, 50, 0, 0));
}

TEST_F(AccountCommands, RefusedSupportMessageDoesNotCountAsSent) {
    peer.Refuse(CID::SUPPORT_CREATE, RC::REQUEST_LIMIT);
    cSC_Support_Create::Go(note, "Ann", "ann@x", "Hello");
    peer.Settle();

    // The refusal reaches the callback as its own code, not as 0.
    EXPECT_THAT(codes, ElementsAre(RC::REQUEST_LIMIT));
}

}  // namespace
}  // namespace quorvex::test
