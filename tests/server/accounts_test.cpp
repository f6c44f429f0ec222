/*
 * Tests the server's account commands from registration to deletion, with their limits on
 * guessing, hashing and mail. Most tests call a server directly in this process, move its clock by
 * hand, and can hold back the slow password hashing to run it in an order of their choice. The
 * fixture keeps one visitor without an account, whose id sends the registrations and logins; each
 * of these returns an id of its own for later calls. The last tests repeat the critical cases over
 * real connections. In the return codes, 0 is success and 12 means that a limit refuses the
 * request for now.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "protocol/command_ids.h"
#include "protocol/digit_shapes.h"
#include "server/accounts/login_guard.h"
#include "server/accounts/player_store.h"
#include "server/accounts/terminal_commands.h"
#include "support/account_requests.h"
#include "support/direct_server.h"
#include "support/loopback_server.h"
#include "support/server_client.h"
#include "support/server_process.h"

namespace quorvex::server {
namespace {

using namespace std::chrono_literals;
using std::filesystem::perms;
using test::CommandReply;
using test::Registration;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// The defaults of Registration describe a complete user but leave out the security code, which
// Solve adds from a server's reply.
const Registration kAnn;
const Registration kBob{
    .email = "bob@school.example", .password = "blue-heron", .firstName = "Bob"};

Bytes Texts(std::initializer_list<std::string> texts) {
    ElementWriter data;
    for (const std::string& text : texts) {
        data.MyString(text);
    }
    return data.Close();
}

Bytes DetailsData(const std::string& email, const std::string& firstName = "Anna") {
    return ElementWriter().MyString(email).MyString(firstName).MyString("Lee").U8(9).Close();
}

Bytes SupportData(const std::string& name, const std::string& email, const std::string& message) {
    return ElementWriter().MyString(name).MyString(email).MyString_Large(message).Close();
}

class ServerAccounts : public testing::Test {
protected:
    // The server hands its slow work to this function. Each piece is put in the list first and
    // then, unless a test is holding, released at once, so an ordinary Call has its answer when it
    // returns.
    explicit ServerAccounts(bool developer = false)
        : server(developer, [this](auto work, auto then) {
              held.emplace_back([work, then] { RunAtOnce(work, then); });
              if (!holding) {
                  Release(held.size() - 1);
              }
          }) {}

    CommandReply SecurityCode(const Bytes& userId) {
        return server.Call(userId, CID::UR_SECURITY_CODE, ElementWriter().U8(2).Close());
    }
    Registration Solved(Registration registration) {
        return registration.Solve(SecurityCode(visitor));
    }
    CommandReply Submit(const Registration& registration) {
        return server.Call(visitor, CID::UR_ADD, registration.Data());
    }
    // Returns the user id under which the new account was registered. A code is fetched and solved
    // for each call, because a code cannot be used twice.
    Bytes Register(const Registration& registration) {
        return Submit(Solved(registration)).data.Binary();
    }
    CommandReply LogIn(const std::string& email, const std::string& password) {
        return server.Call(visitor, CID::UR_LOGIN, test::LoginData(email, password));
    }
    int AskForPassword(const std::string& email) {
        return server.Call(visitor, CID::UR_TEMP_PASSWORD, Texts({email})).returnCode;
    }
    PlayerId PlayerOf(const Bytes& userId) {
        // Throws when the id is unknown, so it can be used just for ids that are still valid.
        return server.Context().Use<PlayerStore>().Find(userId).value().id;
    }

    /// Leaves the command's hashing in `held`, and its return code in `returnCodes` when it ends:
    /// less an envelope status other than okay.
    void Begin(const Bytes& userId, int commandId, const Bytes& data) {
        // Holding lasts for this one command. Work that a later Release sets off therefore runs at
        // once, unless the test sets the flag itself.
        holding = true;
        server.Core().Commands().Run({.commandId = commandId, .userId = userId, .data = data},
                                     server.peer, [this](const Outcome& outcome) {
                                         returnCodes.push_back(outcome.status == G::BC_RESPONSE_OKAY
                                                                   ? outcome.body.returnCode
                                                                   : -outcome.status);
                                     });
        holding = false;
    }
    // Takes the function out before it runs, because running it may add to the list and move its
    // elements. The empty slot stays behind, so the indexes of other work do not shift. Releasing
    // the same index twice throws.
    void Release(std::size_t index) { std::exchange(held.at(index), nullptr)(); }

    /// Everything that the server keeps, but for its outbox.
    std::string StoredBytes() {
        std::string bytes;
        // Does not descend into folders, which is what leaves out the mail.
        for (const auto& file : std::filesystem::directory_iterator(server.Folder())) {
            bytes += file.is_regular_file() ? test::ReadFile(file) : "";
        }
        return bytes;
    }

    bool holding = false;
    std::vector<std::function<void()>> held;
    std::vector<int> returnCodes;
    // Declared after the list and the flag, since its work function uses both and may be called as
    // soon as the server exists. The visitor below needs the server in turn.
    test::DirectServer server;
    const Bytes visitor = server.NewPlayer();
};

class DeveloperServerAccounts : public ServerAccounts {
protected:
    DeveloperServerAccounts() : ServerAccounts(true) {}
};

TEST_F(ServerAccounts, ASecurityCodeIsSevenOfTheDigitShapesInAFreshOrder) {
    CommandReply reply = SecurityCode(visitor);
    EXPECT_THAT(Registration().Solve(reply).code, testing::MatchesRegex("[0-9]{7}"));
    EXPECT_THAT(reply.data.Binary(), SizeIs(8));
    const Bytes picture = reply.data.Chunk();
    EXPECT_EQ(Bytes(picture.begin(), picture.begin() + 2), (Bytes{9, 7}));
    const Bytes block = reply.data.Binary();
    EXPECT_FALSE(reply.data.Finished());
    // Two bytes go before the ten shapes of 420 bytes each.
    ASSERT_THAT(block, SizeIs(4202));
    EXPECT_EQ(block[0], 2);
    // The same shapes in their plain order would let a program read the code by position.
    EXPECT_FALSE(std::ranges::equal(ByteView(block).subspan(2), DigitShapes()));

    CommandReply next = SecurityCode(visitor);
    // Skips the id and the picture to get to the second block, whose order has to be a new one.
    next.data.Binary();
    next.data.Chunk();
    EXPECT_NE(next.data.Binary(), block);
}

TEST_F(ServerAccounts, RegistrationMovesThePlayersProgressIntoTheAccount) {
    const PlayerId player = PlayerOf(visitor);
    const Bytes account = Register(kAnn);
    EXPECT_THAT(account, SizeIs(21));
    EXPECT_EQ(PlayerOf(account), player);
    // The visitor's id is still valid, but it now belongs to a new player without the progress.
    EXPECT_NE(PlayerOf(visitor), player);

    server.Restart();
    // The different case of the letters shows that e-mails are compared without regard to it.
    CommandReply login = LogIn("ANN@School.Example", kAnn.password);
    const Bytes loginId = login.data.Binary();
    EXPECT_NE(loginId, account) << "a login's id is its own";
    EXPECT_EQ(PlayerOf(loginId), player);
    ElementWriter expected;
    expected.U16(606)
        .Binary(loginId)
        .MyString("")
        .MyString("Ann")
        .MyString("Pemvo35@#k")
        .U8(0)
        .U16(65535);
    EXPECT_EQ(login.bytes, expected.Close());
    // A wrong password and an unknown e-mail get the same answer, so a login does not tell which
    // e-mails have accounts.
    EXPECT_EQ(LogIn(kAnn.email, "Pink-otter").returnCode, 50);
    EXPECT_EQ(LogIn(kBob.email, kAnn.password).returnCode, 50);
}

TEST_F(ServerAccounts, ASecurityCodeSurvivesAFewWrongTries) {
    // After five wrong tries the right code fails too; after four it still works. The first round
    // registers nobody, which leaves the e-mail free for the second.
    for (const auto& [wrongTries, returnCode] : {std::pair(5, 101), std::pair(4, 0)}) {
        Registration registration = Solved(kAnn);
        const std::string code = std::exchange(registration.code, "1");
        for (int tried = 0; tried < wrongTries; ++tried) {
            EXPECT_EQ(Submit(registration).returnCode, 101);
            // Sends the same request again. With four wrong tries this makes eight failed requests
            // in all, and the code must survive them.
            EXPECT_EQ(server.Resend().returnCode, 101) << "and it costs no try";
        }
        // A blank in front of the code is tolerated.
        registration.code = " " + code;
        EXPECT_EQ(Submit(registration).returnCode, returnCode);
    }
}

TEST_F(ServerAccounts, ACodeThatIsMissingBorrowedUsedOrOldDoesNotMatch) {
    EXPECT_EQ(Submit(kAnn).returnCode, 101);
    // This code was made for another visitor, and a code is valid just for the id that asked for
    // it.
    EXPECT_EQ(Submit(Registration().Solve(SecurityCode(server.NewPlayer()))).returnCode, 101);

    Registration used = Solved(kAnn);
    ASSERT_TRUE(Submit(used).Okay());
    used.email = kBob.email;
    EXPECT_EQ(Submit(used).returnCode, 101);

    const Registration old = Solved(kBob);
    server.Advance(1h);
    EXPECT_EQ(Submit(old).returnCode, 101);
}

TEST_F(ServerAccounts, ALoginIsNeitherTakenTwiceNorBlank) {
    Register({.email = "zoë@school.example"});
    const Bytes bob = Register(kBob);
    for (const char* email : {"ZOË@school.example", "zoë@school.example ", "", " \t"}) {
        // The retry id differs from the one used above, so that the request counts as a new
        // registration and not as a repetition of the first.
        EXPECT_EQ(Submit(Solved({.email = email, .retryId = {9, 9, 9, 9}})).returnCode, 100)
            << email;
        EXPECT_EQ(server.Call(bob, CID::UR_EDIT_DETAILS, DetailsData(email)).returnCode, 50)
            << email;
    }
    // Changing the case of one's own e-mail does not collide with one's own account.
    EXPECT_TRUE(server.Call(bob, CID::UR_EDIT_DETAILS, DetailsData("BOB@school.example")).Okay());
}

TEST_F(ServerAccounts, ARepeatedRegistrationGetsTheSameAccountEvenAfterARestart) {
    Registration registration = Solved(kAnn);
    const Bytes account = Submit(registration).data.Binary();
    // A client that lost the answer sends its request again. It has to get the id it would have
    // got, not the refusal that the e-mail is taken.
    EXPECT_EQ(server.Resend().data.Binary(), account);
    server.Restart();
    EXPECT_EQ(server.Resend().data.Binary(), account);

    registration.password = "a-guess";
    // The repetition counts as one just with the same password, or else it would hand the account
    // to whoever knows the e-mail.
    EXPECT_EQ(Submit(registration).returnCode, 100);
}

TEST_F(DeveloperServerAccounts, RegistersWithoutACodeButNotWithAWrongOne) {
    EXPECT_TRUE(Submit(kAnn).Okay());
    Registration wrong = Solved(kBob);
    wrong.code = "1";
    EXPECT_EQ(Submit(wrong).returnCode, 101);
}

TEST_F(DeveloperServerAccounts, OfTwoRegistrationsAtOnceOneGetsTheLogin) {
    Begin(visitor, CID::UR_ADD, kAnn.Data());
    Begin(server.NewPlayer(), CID::UR_ADD, kAnn.Data());
    // The second request finishes its hashing first and gets the login. The e-mail has to be
    // checked again after the hashing, since it was free when both began.
    Release(1);
    Release(0);
    EXPECT_THAT(returnCodes, ElementsAre(0, 100));
}

TEST_F(DeveloperServerAccounts, OneAddressMayRegisterTwoHundredAnHour) {
    const auto finishAll = [this] {
        // The size is read anew on each round, because releasing one registration can add the next
        // that was waiting to the list.
        for (std::size_t index = 0; index < held.size(); ++index) {
            if (held[index]) {
                Release(index);
            }
        }
    };
    for (int pupil = 0; pupil <= 200; ++pupil) {
        Begin(visitor, CID::UR_ADD, Registration{.email = std::to_string(pupil)}.Data());
    }
    // The first 200 are still held or waiting, so the refusal of the last is the one code so far.
    EXPECT_THAT(returnCodes, ElementsAre(12));
    server.peer.address = "192.0.2.1";
    EXPECT_TRUE(Submit(kAnn).Okay());
    server.peer = {};
    server.Advance(59min);
    Begin(visitor, CID::UR_ADD, kBob.Data());
    EXPECT_THAT(returnCodes, ElementsAre(12, 12)) << "still within the hour";
    server.Advance(1min);
    Begin(visitor, CID::UR_ADD, kBob.Data());
    EXPECT_THAT(returnCodes, ElementsAre(12, 12)) << "waits its turn, unrefused";
    finishAll();
    // Two refusals, the 200 from the start and the one that was begun after the full hour.
    EXPECT_THAT(returnCodes, SizeIs(203));
    EXPECT_EQ(returnCodes.back(), 0) << "the registration that waited was kept";
    EXPECT_EQ(std::ranges::count(returnCodes, 0), 201);
    EXPECT_TRUE(LogIn(kBob.email, kBob.password).Okay());
}

TEST_F(ServerAccounts, GuessingAPasswordPausesAfterAFewTriesButNotTheOwnerElsewhere) {
    Register(kAnn);
    const auto tryFrom = [this](const char* address, const std::string& password) {
        server.peer.address = address;
        return LogIn(kAnn.email, password).returnCode;
    };
    for (int guess = 0; guess < 5; ++guess) {
        EXPECT_EQ(tryFrom("192.0.2.1", std::to_string(guess)), 50) << guess;
    }
    // The sixth try is refused without looking at the password, so the answer gives nothing away.
    EXPECT_EQ(tryFrom("192.0.2.1", kAnn.password), 12) << "even the right password";
    EXPECT_EQ(tryFrom("192.0.2.2", kAnn.password), 0);

    // One try after each pause, which doubles.
    for (const auto pause : {30s, 60s, 120s}) {
        server.Advance(pause - 1s);
        EXPECT_EQ(tryFrom("192.0.2.1", "1234"), 12) << pause.count();
        server.Advance(1s);
        EXPECT_EQ(tryFrom("192.0.2.1", "1234"), 50) << pause.count();
    }
    server.Advance(24h);
    EXPECT_EQ(tryFrom("192.0.2.1", "1234"), 50) << "forgiven after a day";

    // A login that succeeds starts the count again.
    for (int guess = 0; guess < 4; ++guess) {
        tryFrom("192.0.2.3", "typo");
    }
    EXPECT_EQ(tryFrom("192.0.2.3", kAnn.password), 0);
    for (int guess = 0; guess < 5; ++guess) {
        EXPECT_EQ(tryFrom("192.0.2.3", "typo"), 50) << guess;
    }
}

TEST_F(ServerAccounts, TriesSentAtOnceAreCountedBeforeTheyAreHashed) {
    Register(kAnn);
    for (int connection = 0; connection < 64; ++connection) {
        Begin(visitor, CID::UR_LOGIN, test::LoginData(kAnn.email, std::to_string(connection)));
    }
    // Five of the 64 tries are let through to be hashed and have no code yet, which leaves 59. If
    // tries were counted after hashing, all 64 would have been let in.
    EXPECT_THAT(returnCodes, SizeIs(59));
    EXPECT_THAT(returnCodes, testing::Each(12)) << "answered without hashing";
    server.peer.address = "192.0.2.2";
    EXPECT_TRUE(LogIn(kAnn.email, kAnn.password).Okay());
}

TEST_F(ServerAccounts, OneAddressMayFailTwoHundredLoginsAnHourOfAnyAccounts) {
    Register(kAnn);
    // A different e-mail each time, so that the limit for one account and address never applies
    // and the one for the address alone is tested.
    for (int pupil = 0; pupil < LoginGuard::kFailuresAnHour; ++pupil) {
        EXPECT_EQ(LogIn(std::to_string(pupil) + "@school.example", "x").returnCode, 50) << pupil;
    }
    EXPECT_EQ(LogIn(kAnn.email, kAnn.password).returnCode, 12);
    server.peer.address = "192.0.2.2";
    EXPECT_TRUE(LogIn(kAnn.email, kAnn.password).Okay());
    server.peer = {};
    server.Advance(1h);
    EXPECT_TRUE(LogIn(kAnn.email, kAnn.password).Okay());
}

TEST_F(ServerAccounts, GuessingTheCurrentPasswordOfAChangeCountsAsLoggingIn) {
    const Bytes account = Register(kAnn);
    const auto change = [&](const char* address, const std::string& current) {
        server.peer.address = address;
        return server.Call(account, CID::UR_EDIT_PASSWORD, Texts({current, current + "!"}))
            .returnCode;
    };
    // Three failed logins and two failed changes make five, after which both commands are refused
    // from this address. Separate counts would double the number of guesses.
    for (int guess = 0; guess < 3; ++guess) {
        server.peer.address = "192.0.2.1";
        EXPECT_EQ(LogIn(kAnn.email, std::to_string(guess)).returnCode, 50) << guess;
    }
    EXPECT_EQ(change("192.0.2.1", "1234"), 50);
    EXPECT_EQ(change("192.0.2.1", "2345"), 50);
    EXPECT_EQ(change("192.0.2.1", kAnn.password), 12) << "even the right password";
    server.peer.address = "192.0.2.1";
    EXPECT_EQ(LogIn(kAnn.email, kAnn.password).returnCode, 12);
    // This succeeds and so changes the password to one with an exclamation mark at the end.
    EXPECT_EQ(change("192.0.2.2", kAnn.password), 0) << "the owner, elsewhere";
    server.Advance(30s);
    EXPECT_EQ(change("192.0.2.1", "3456"), 50);
    EXPECT_EQ(change("192.0.2.1", "4567"), 12) << "the pause doubles";
}

TEST_F(ServerAccounts, ARepeatedRegistrationCountsItsTriesAndEndsWithAPasswordChange) {
    Registration registration = Solved(kAnn);
    const Bytes account = Submit(registration).data.Binary();
    Registration guess = registration;
    // Here a wrong password gets 100, the answer for an e-mail that is taken, yet it counts as a
    // failed guess in the same way as a login.
    for (int tried = 0; tried < 5; ++tried) {
        guess.password = std::to_string(tried);
        server.peer.address = "192.0.2.1";
        EXPECT_EQ(Submit(guess).returnCode, 100) << tried;
    }
    EXPECT_EQ(Submit(registration).returnCode, 12) << "even with the right password";
    server.peer.address = "192.0.2.2";
    EXPECT_EQ(Submit(registration).data.Binary(), account) << "the owner's lost answer";

    const Bytes login = LogIn(kAnn.email, kAnn.password).data.Binary();
    ASSERT_TRUE(
        server.Call(login, CID::UR_EDIT_PASSWORD, Texts({kAnn.password, "green-newt"})).Okay());
    // After a password change the old request no longer opens the account, neither as it was first
    // sent nor with the new password put in.
    for (const std::string& password : {kAnn.password, std::string("green-newt")}) {
        registration.password = password;
        EXPECT_NE(Submit(registration).returnCode, 0) << password;
    }
    EXPECT_EQ(server.Call(account, CID::UT_INTERNET_TEST).status, G::BC_RESPONSE_BAD_IPM);
}

TEST(LoginGuardMemory, IsBoundedWhateverTheFloodAndAFloodClearsNoPause) {
    LoginGuard guard;
    Time now{};
    const std::string ann = "ann@school.example";
    // The sixth try comes 150 seconds after the first, just when the 30 seconds after the fifth
    // are over. It starts a pause of 60 seconds, up to 210. The loop leaves the clock at 180, so
    // the next try is refused.
    for (int guess = 0; guess <= LoginGuard::kFreeTries; ++guess) {
        EXPECT_TRUE(guard.Allow(ann, "192.0.2.1", now)) << guess;
        now += LoginGuard::kFirstPause;
    }
    EXPECT_FALSE(guard.Allow(ann, "192.0.2.1", now)) << "paused for a minute";

    // Failed logins to unknown e-mails, two from each of very many addresses.
    const auto flood = [&guard, &now] {
        // Makes 240,000 pairs of e-mail and address, with the number spread over the last three
        // parts of the address. Two logins each stay far below the limit for one address.
        for (int address = 0; address < 120'000; ++address) {
            const std::string from = "10." + std::to_string(address >> 16) + "." +
                                     std::to_string((address >> 8) & 255) + "." +
                                     std::to_string(address & 255);
            for (int login = 0; login < 2; ++login) {
                guard.Allow(std::to_string(address) + "-" + std::to_string(login) + "@x", from,
                            now);
            }
        }
        EXPECT_LE(guard.Remembered(), LoginGuard::kMostPairs + LoginGuard::kMostAddresses);
    };
    flood();
    EXPECT_FALSE(guard.Allow(ann, "192.0.2.1", now)) << "still paused";
    // The clock is now at 240, past the pause. The second flood must not push out Ann's count
    // either: the try at 240 is allowed, but it starts a pause of 120 seconds. Had she been
    // forgotten, the try a minute later would be allowed as well.
    now += 2 * LoginGuard::kFirstPause;
    flood();
    EXPECT_TRUE(guard.Allow(ann, "192.0.2.1", now));
    EXPECT_FALSE(guard.Allow(ann, "192.0.2.1", now + 1min)) << "the pause went on doubling";
    EXPECT_TRUE(guard.Allow(ann, "192.0.2.2", now)) << "the owner, elsewhere";
}

TEST(LoginGuardMemory, WhenItRemembersOnlyPausesANewPairWaitsToo) {
    // Room for two pairs and four addresses, which makes the bound of 6 below.
    LoginGuard guard(2, 4);
    const Time start{};
    for (int guess = 0; guess < LoginGuard::kFreeTries; ++guess) {
        EXPECT_TRUE(guard.Allow("ann", "192.0.2.1", start));
        EXPECT_TRUE(guard.Allow("bob", "192.0.2.1", start + 10s));
    }
    // Ann's pause ends at 30 seconds and Bob's at 40. At 29 both places hold a pause in force, and
    // forgetting either would free a guesser, so the newcomer is refused. At 30 Ann's place can be
    // given away.
    EXPECT_FALSE(guard.Allow("cat", "192.0.2.2", start + 29s));
    EXPECT_TRUE(guard.Allow("cat", "192.0.2.2", start + 30s)) << "once a pause is over";
    EXPECT_FALSE(guard.Allow("bob", "192.0.2.1", start + 30s)) << "a pause in force is kept";
    EXPECT_TRUE(guard.Allow("bob", "192.0.2.1", start + 40s));
    EXPECT_LE(guard.Remembered(), 6U);
}

TEST_F(DeveloperServerAccounts, OneAddressesHashingDoesNotKeepAnothersWaiting) {
    for (int pupil = 0; pupil < 10; ++pupil) {
        Begin(visitor, CID::UR_ADD, Registration{.email = std::to_string(pupil)}.Data());
    }
    // The server works on two pieces for one address at a time and keeps the other eight to
    // itself.
    ASSERT_THAT(held, SizeIs(2)) << "the rest wait their turn";
    server.peer.address = "192.0.2.1";
    Begin(server.NewPlayer(), CID::UR_ADD, kBob.Data());
    ASSERT_THAT(held, SizeIs(3));
    Release(2);
    EXPECT_THAT(returnCodes, ElementsAre(0));
    // Set by hand, because the next piece is handed over inside Release and would otherwise run at
    // once and not stay in the list.
    holding = true;
    Release(0);
    EXPECT_THAT(held, SizeIs(4)) << "the first address's next takes its place";
    EXPECT_THAT(returnCodes, ElementsAre(0, 0));
}

TEST_F(DeveloperServerAccounts, OneAddressesWaitingWorkIsBoundedWithoutRefusingAnother) {
    // Ann registers from an address of her own, so that her request does not count towards the
    // limits of the address tested below.
    server.peer.address = "192.0.2.9";
    ASSERT_TRUE(Submit(kAnn).Okay());
    server.peer = {};
    // Forgets the spent slot, so that the sizes below count from zero.
    held.clear();
    // Each kind of slow work has a limit of its own, which together go beyond the bound.
    for (int pupil = 0; pupil < 200; ++pupil) {
        Begin(visitor, CID::UR_ADD, Registration{.email = std::to_string(pupil)}.Data());
    }
    for (int login = 0; login < 3; ++login) {
        Begin(visitor, CID::UR_LOGIN, test::LoginData(kAnn.email, kAnn.password));
    }
    // Two pieces are being worked on and 200 wait: 198 registrations and two logins. The third
    // login finds the queue full and gets an error status, which Begin records with a minus sign.
    EXPECT_THAT(held, SizeIs(2));
    EXPECT_THAT(returnCodes, ElementsAre(-G::BC_RESPONSE_ERROR));
    server.peer.address = "192.0.2.1";
    Begin(visitor, CID::UR_LOGIN, test::LoginData(kAnn.email, kAnn.password));
    EXPECT_THAT(held, SizeIs(3));
}

TEST_F(ServerAccounts, EditsAreKeptAndQuotesAndSqlAreOnlyText) {
    const std::string email = "x' OR '1'='1";
    const std::string name = "\"); DROP TABLE accounts; --";
    const std::string password = "' OR ''='é";
    const Bytes account = Register(kAnn);
    EXPECT_EQ(LogIn(email, kAnn.password).returnCode, 50);

    EXPECT_TRUE(server.Call(account, CID::UR_EDIT_DETAILS, DetailsData(email, name)).Okay());
    EXPECT_TRUE(server.Call(account, CID::UR_EDIT_TEACHER, Texts({"%_?1'"})).Okay());
    EXPECT_TRUE(
        server.Call(account, CID::UR_EDIT_PREFERENCES, ElementWriter().U16(7).Close()).Okay());
    // The current password is still the registered one, so this change is refused and must leave
    // it alone.
    EXPECT_EQ(server.Call(account, CID::UR_EDIT_PASSWORD, Texts({password, "new"})).returnCode, 50);
    EXPECT_TRUE(
        server.Call(account, CID::UR_EDIT_PASSWORD, Texts({kAnn.password, password})).Okay());
    // The repeated request names a current password that is no longer valid. It has to be
    // recognised as a repetition before the password is checked.
    EXPECT_TRUE(server.Resend().Okay()) << "although the current password is now another";

    CommandReply login = LogIn(email, password);
    ElementWriter expected;
    expected.U16(606).Binary(login.data.Binary());
    expected.MyString("%_?1'").MyString(name).MyString("Lee").U8(9).U16(7);
    EXPECT_EQ(login.bytes, expected.Close());
    EXPECT_EQ(LogIn(email, kAnn.password).returnCode, 50);
    EXPECT_EQ(LogIn(kAnn.email, password).returnCode, 50);
}

TEST_F(ServerAccounts, NobodyCanEditOrDeleteAnothersAccount) {
    Bytes nearMiss = Register(kAnn);
    // Differs from a valid id in a single bit, to show that the whole id is compared.
    nearMiss.back() ^= 1;
    const auto details = [this] {
        CommandReply login = LogIn(kAnn.email, kAnn.password);
        login.data.Binary();
        return login.data.MyString() + login.data.MyString();
    };
    const std::string before = details();
    const Bytes bob = Register(kBob);
    // Deletion has to come last, because the loop also sends each command as Bob and his account
    // does not outlive it.
    const std::pair<int, Bytes> edits[] = {
        {CID::UR_EDIT_DETAILS, DetailsData(kAnn.email)},
        {CID::UR_EDIT_PASSWORD, Texts({kAnn.password, "stolen"})},
        {CID::UR_EDIT_PREFERENCES, ElementWriter().U16(0).Close()},
        {CID::UR_EDIT_TEACHER, Texts({"thief"})},
        {CID::UR_EDIT_DELETE, Texts({})},
    };
    for (const auto& [command, data] : edits) {
        // The visitor is known but has no account, which is a refusal by the command itself. An id
        // that nobody has is turned away earlier, in the envelope's status.
        EXPECT_EQ(server.Call(visitor, command, data).returnCode, RC::BAD) << command;
        EXPECT_EQ(server.Call(nearMiss, command, data).status, G::BC_RESPONSE_BAD_IPM) << command;
        EXPECT_EQ(server.Call(Bytes(21), command, data).status, G::BC_RESPONSE_BAD_IPM) << command;
        // Bob edits himself with Ann's data. Whatever the answer, it must not touch her account.
        server.Call(bob, command, data);
    }
    EXPECT_EQ(details(), before);
}

TEST_F(ServerAccounts, APasswordThatWasChangedDuringALoginNoLongerOpensTheAccount) {
    const Bytes account = Register(kAnn);
    Begin(visitor, CID::UR_LOGIN, test::LoginData(kAnn.email, kAnn.password));
    // Remembered now, because the password change below adds work of its own to the list.
    const std::size_t login = held.size() - 1;
    server.Call(account, CID::UR_EDIT_PASSWORD, Texts({kAnn.password, "another"}));
    // The login was begun with the old password and would match the hash it started from. The
    // account has to be looked at again when the hashing is done.
    Release(login);
    EXPECT_THAT(returnCodes, ElementsAre(50));
}

TEST_F(ServerAccounts, APasswordChangeWithdrawsTheAccountsOtherIdsAndDeletionAll) {
    const Bytes registered = Register(kAnn);
    const PlayerId player = PlayerOf(registered);
    const auto loginId = [this](const std::string& password) {
        return LogIn(kAnn.email, password).data.Binary();
    };
    const Bytes first = loginId(kAnn.password);
    const Bytes second = loginId(kAnn.password);
    EXPECT_NE(first, second);
    const auto opens = [this](const Bytes& userId) {
        // Any command that needs an account would do as a probe; it is the status that tells
        // whether the id is still accepted.
        return server.Call(userId, CID::UR_EDIT_TEACHER, Texts({"teacher@school.example"}))
                   .status == G::BC_RESPONSE_OKAY;
    };
    EXPECT_TRUE(opens(registered) && opens(first) && opens(second));

    ASSERT_TRUE(
        server.Call(second, CID::UR_EDIT_PASSWORD, Texts({kAnn.password, "green-newt"})).Okay());
    server.Restart();
    // The id that made the change stays valid and all others of the account are withdrawn,
    // including the one from registration. The restart before shows that this was stored.
    EXPECT_FALSE(opens(registered));
    EXPECT_FALSE(opens(first));
    EXPECT_TRUE(opens(second));
    EXPECT_EQ(PlayerOf(second), player) << "the progress stays with the account";

    // A password change from a later login withdraws the one that the account was registered under.
    const Bytes third = loginId("green-newt");
    ASSERT_TRUE(server.Call(third, CID::UR_EDIT_PASSWORD, Texts({"green-newt", "red-fox"})).Okay());
    EXPECT_FALSE(opens(second));
    const Bytes fourth = loginId("red-fox");
    EXPECT_TRUE(opens(third) && opens(fourth));

    EXPECT_TRUE(server.Call(fourth, CID::UR_EDIT_DELETE).Okay());
    EXPECT_FALSE(opens(third));
    // The deletion came from another id, so this is no repetition of it and is refused like any
    // command from a withdrawn id.
    EXPECT_EQ(server.Call(third, CID::UR_EDIT_DELETE).status, G::BC_RESPONSE_BAD_IPM);
}

TEST_F(ServerAccounts, ADatabaseFromBeforeLoginsHadIdsOfTheirOwnKeepsWorking) {
    const Bytes registered = Register(kAnn);
    // Takes the database back to schema version 1, without the table of logins, so that the
    // restart has to upgrade it with the account still inside.
    server.Context().Data().Run("DROP TABLE logins");
    server.Context().Data().Run("UPDATE schema_versions SET version = 1 WHERE owner = 'players'");
    server.Restart();
    EXPECT_TRUE(server.Call(registered, CID::UT_INTERNET_TEST).Okay());
    const Bytes login = LogIn(kAnn.email, kAnn.password).data.Binary();
    EXPECT_EQ(PlayerOf(login), PlayerOf(registered));
}

TEST_F(ServerAccounts, DeletionRemovesEverythingAndCanBeRepeated) {
    const Bytes account = Register(kAnn);
    const PlayerId player = PlayerOf(account);
    std::vector<PlayerId> announced;
    server.Context().OnPlayerDeleted([&](PlayerId deleted) { announced.push_back(deleted); });
    EXPECT_TRUE(server.Call(account, CID::UR_EDIT_DELETE).Okay());
    EXPECT_THAT(announced, ElementsAre(player));

    server.Restart();
    // The account and its id are gone, but the repeated deletion must still be answered with
    // success, even after a restart.
    EXPECT_TRUE(server.Resend().Okay());
    EXPECT_EQ(StoredBytes().find(kAnn.email), std::string::npos);
    EXPECT_EQ(server.Call(account, CID::UT_INTERNET_TEST).status, G::BC_RESPONSE_BAD_IPM);
    EXPECT_EQ(LogIn(kAnn.email, kAnn.password).returnCode, 50);
    // Registering the same e-mail again gives a new player, so nothing of the old progress comes
    // back.
    EXPECT_NE(PlayerOf(Register(kAnn)), player);
}

TEST_F(ServerAccounts, ATemporaryPasswordIsMailedLeavesTheOldOneValidAndExpires) {
    Register(kAnn);
    EXPECT_EQ(AskForPassword(kBob.email), 100);
    EXPECT_EQ(AskForPassword("ANN@school.example"), 0);
    EXPECT_TRUE(server.Resend().Okay());
    server.Advance(179min);
    // A second temporary password is refused for three hours: not after 179 minutes, but after
    // 180, where the new one replaces the first.
    EXPECT_EQ(AskForPassword(kAnn.email), 101);

    auto mail = test::MailFiles(server.Folder());
    // Leaves out the welcome mail from the registration. One password mail has to remain, although
    // the request was also sent a second time.
    std::erase_if(mail, [](const auto& file) {
        return file.filename().string().find("-password-") == std::string::npos;
    });
    ASSERT_THAT(mail, SizeIs(1));
    // The file holds a password in plain text, so nobody but its owner may read it.
    EXPECT_EQ(std::filesystem::status(mail[0]).permissions(),
              perms::owner_read | perms::owner_write);
    EXPECT_THAT(test::ReadFile(mail[0]), HasSubstr("\nTo: ann@school.example\n"));
    const std::string first = test::MailedPassword(server.Folder());
    EXPECT_TRUE(LogIn(kAnn.email, first).Okay());
    // Asking for a temporary password must not lock out the owner, since anyone who knows the
    // e-mail can ask.
    EXPECT_TRUE(LogIn(kAnn.email, kAnn.password).Okay());

    server.Advance(1min);
    EXPECT_EQ(AskForPassword(kAnn.email), 0);
    EXPECT_EQ(LogIn(kAnn.email, first).returnCode, 50);
    server.Advance(24h);
    EXPECT_EQ(LogIn(kAnn.email, test::MailedPassword(server.Folder())).returnCode, 50);
}

TEST_F(ServerAccounts, ATemporaryPasswordLetsThePlayerChooseANewOneAndNoneIsStored) {
    const Bytes account = Register(kAnn);
    AskForPassword(kAnn.email);
    const std::string temporary = test::MailedPassword(server.Folder());
    // The temporary password is accepted as the current one and is used up by the change.
    EXPECT_TRUE(
        server.Call(account, CID::UR_EDIT_PASSWORD, Texts({temporary, "green-newt"})).Okay());
    EXPECT_EQ(LogIn(kAnn.email, temporary).returnCode, 50);
    EXPECT_TRUE(LogIn(kAnn.email, "green-newt").Okay());
    // A malformed login leaves a line in the log.
    EXPECT_EQ(server.Call(visitor, CID::UR_LOGIN, Texts({kAnn.email, "green-newt"})).status, 2);

    const std::string stored = StoredBytes();
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    for (const std::string& password : {kAnn.password, temporary, std::string("green-newt")}) {
        EXPECT_EQ(stored.find(password), std::string::npos) << password;
    }
}

TEST_F(ServerAccounts, MailThatCannotBeWrittenIsNotReportedAsSent) {
    Register(kAnn);
    std::filesystem::remove_all(server.Folder() / "outbox");
    // A plain file in place of the folder makes every write of mail fail.
    test::WriteFile(server.Folder() / "outbox", "in the way");
    EXPECT_EQ(server.Call(visitor, CID::SUPPORT_CREATE, SupportData("a", "b", "c")).status, 1);
    EXPECT_EQ(server.Call(visitor, CID::UR_TEMP_PASSWORD, Texts({kAnn.email})).status, 1);
    std::filesystem::remove(server.Folder() / "outbox");
    // Works at once, although a second request within three hours is otherwise refused: the failed
    // one must not have counted.
    EXPECT_EQ(AskForPassword(kAnn.email), 0);
}

TEST_F(ServerAccounts, ASupportMessageBecomesOneMailFileWhoseHeadersCannotBeForged) {
    // The line break in the address would start a header of its own, so it has to come out as the
    // visible text \x0a. In the message both kinds of line end become plain line feeds, and other
    // control characters are spelled out.
    const Bytes message = SupportData("Zoë", "zoe@x\nBcc: all", "One\r\n\r\nTwo\rThree\x1B");
    EXPECT_TRUE(server.Call(visitor, CID::SUPPORT_CREATE, message).Okay());
    EXPECT_TRUE(server.Resend().Okay());
    EXPECT_TRUE(server.Call(visitor, CID::SUPPORT_CREATE, SupportData("a", "b", "c")).Okay());

    const auto mail = test::MailFiles(server.Folder());
    // Three requests but two files, because the repeated one writes no second mail.
    ASSERT_THAT(mail, SizeIs(2));
    EXPECT_EQ(test::ReadFile(mail[0]),
              "Date: Fri, 03 Jan 2031 00:00:00 +0000\n"
              "From: zoe@x\\x0aBcc: all\n"
              "To: Quorvex support\n"
              "Subject: Support: Zoë\n"
              "Content-Type: text/plain; charset=utf-8\n"
              "\nOne\n\nTwo\nThree\\x1b\n");
}

TEST_F(ServerAccounts, RegistrationWritesTheWelcomeMailThatItPromisesWithoutThePassword) {
    Register(kAnn);
    EXPECT_TRUE(server.Resend().Okay());
    const auto mail = test::MailFiles(server.Folder());
    ASSERT_THAT(mail, SizeIs(1));
    EXPECT_THAT(mail[0].filename().string(), HasSubstr("-welcome-"));
    const std::string text = test::ReadFile(mail[0]);
    EXPECT_THAT(text, testing::AllOf(HasSubstr("\nTo: ann@school.example\n"),
                                     HasSubstr("\nSubject: Welcome to Quorvex\n"),
                                     HasSubstr("Hello Ann,"), Not(HasSubstr(kAnn.password))));
}

TEST_F(ServerAccounts, TheOutboxIsBoundedForEachAddressAndInAll) {
    const auto support = [this](const char* address) {
        server.peer.address = address;
        return server.Call(visitor, CID::SUPPORT_CREATE, SupportData("a", "b", "c")).returnCode;
    };
    // One address may send 20 support messages; the 21st is refused, while another address still
    // gets its own through.
    for (int message = 0; message < 20; ++message) {
        EXPECT_EQ(support("192.0.2.1"), 0) << message;
    }
    EXPECT_EQ(support("192.0.2.1"), 12);
    EXPECT_EQ(support("192.0.2.2"), 0);
    EXPECT_THAT(test::MailFiles(server.Folder()), SizeIs(21)) << "every message acknowledged";

    server.peer.address = "192.0.2.3";
    Register(kAnn);
    for (int pupil = 0; pupil <= 10; ++pupil) {
        const std::string email = std::to_string(pupil) + "@school.example";
        Register({.email = email});
        // Each pupil asks for the first time, so the limit reached here is that of the address:
        // ten temporary passwords, then a refusal.
        EXPECT_EQ(AskForPassword(email), pupil < 10 ? 0 : 101) << pupil;
    }

    // The rest of the room is taken by mail that nobody has collected.
    const std::filesystem::path outbox = server.Folder() / "outbox";
    // Fills the folder up to 2000 files, counting the mail that is already there. The names end
    // with left-1999, which the steps below rely on.
    for (int file = test::MailFiles(server.Folder()).size(); file < 2000; ++file) {
        test::WriteFile(outbox / ("left-" + std::to_string(file)), "x");
    }
    // The address is new and Ann has not asked before, so a full outbox is the one reason left for
    // these refusals.
    EXPECT_EQ(support("192.0.2.4"), 12);
    EXPECT_EQ(AskForPassword(kAnn.email), 101);
    EXPECT_EQ(Submit(Solved(kBob)).returnCode, 12) << "no room for the welcome mail";
    // Whoever runs the server reads why.
    const std::string log = test::ReadFile(server.Folder() / "server.log");
    for (const std::string refused :
         {"a support message", "a temporary password", "a registration"}) {
        EXPECT_THAT(
            log, HasSubstr("refused " + refused + ": the outbox " + outbox.string() + " is full"));
    }

    std::filesystem::remove(outbox / "left-1999");
    // The message takes the place that was just freed, so the next step has to remove another file
    // before it can test the size.
    EXPECT_EQ(support("192.0.2.4"), 0);
    std::filesystem::remove(outbox / "left-1998");
    // Makes one file 32 MiB long. The number of files is below the limit again, which leaves the
    // total size as the reason.
    std::filesystem::resize_file(outbox / "left-1997", 32 << 20);
    EXPECT_EQ(support("192.0.2.4"), 12) << "nor by its size";
}

TEST(ServerAccountsOverTcp, RepliesKeepTheirOrderAndHashingSurvivesItsConnectionAndAStop) {
    test::LoopbackServer server;
    test::ServerClient client(server.Port());
    client.Introduce();
    test::Register(client, kAnn);
    const Bytes login =
        client.CommandEnvelope(CID::UR_LOGIN, test::LoginData(kAnn.email, kAnn.password));

    // Reconnects without waiting for the answer, so the server has to finish or drop a login whose
    // connection is gone.
    client.Send(login);
    client.Reconnect();
    client.Send(login);
    // This needs no hashing and could be answered sooner than the login before it, but replies
    // have to come in the order of the requests.
    client.Send(client.CommandEnvelope(CID::UT_INTERNET_TEST));
    EXPECT_THAT(client.ReceiveReplyTo(CID::UR_LOGIN).data.Binary(),
                testing::AllOf(SizeIs(21), testing::Ne(client.userId)));
    EXPECT_TRUE(client.ReceiveReplyTo(CID::UT_INTERNET_TEST).Okay());

    // The answer is never read: the server is stopped while this login may still be in work.
    client.Send(login);
    test::ServerClient(server.Port()).Introduce();
    server.thread.Stop();
}

TEST(ServerAccountsOverTcp, GuessesFromOneAddressStopWhileTheOwnerLogsInFromAnother) {
    test::ServerProcess program;
    const std::uint16_t port = program.StartListening(0);
    // Connects from a second loopback address, so that the server sees the owner and the guessers
    // as different addresses.
    test::ServerClient owner(port, "127.0.0.1", "127.0.0.2");
    owner.Introduce();
    test::Register(owner, kAnn);

    std::vector<std::unique_ptr<test::ServerClient>> guessers;
    // All 16 guesses are sent before any answer is read, so the server has them at nearly the same
    // time.
    for (int connection = 0; connection < 4; ++connection) {
        guessers.push_back(std::make_unique<test::ServerClient>(port));
        guessers.back()->Introduce();
        for (int guess = 0; guess < 4; ++guess) {
            const std::string password = std::to_string(1000 + connection * 4 + guess);
            guessers.back()->Send(guessers.back()->CommandEnvelope(
                CID::UR_LOGIN, test::LoginData(kAnn.email, password)));
        }
    }
    // Counts the answers by code, because it is not fixed which connections get the five tries
    // that are let through. The other 16 - 5 = 11 are refused.
    std::map<int, int> answers;
    for (const auto& guesser : guessers) {
        for (int guess = 0; guess < 4; ++guess) {
            ++answers[guesser->ReceiveReplyTo(CID::UR_LOGIN).returnCode];
        }
    }
    EXPECT_EQ(answers, (std::map<int, int>{{12, 11}, {50, 5}}));
    EXPECT_EQ(
        guessers[0]->Call(CID::UR_LOGIN, test::LoginData(kAnn.email, kAnn.password)).returnCode,
        12);
    EXPECT_TRUE(owner.Call(CID::UR_LOGIN, test::LoginData(kAnn.email, kAnn.password)).Okay());
}

TEST(ServerAccountsOverTcp, GuessesOfTheCurrentPasswordStopWhileTheOwnerChangesItFromAnother) {
    test::ServerProcess program;
    const std::uint16_t port = program.StartListening(0);
    test::ServerClient owner(port, "127.0.0.1", "127.0.0.2");
    owner.Introduce();
    test::Register(owner, kAnn);

    // A device left logged in, whose holder guesses as fast as the replies come.
    test::ServerClient thief(port);
    thief.Introduce();
    thief.userId =
        thief.Call(CID::UR_LOGIN, test::LoginData(kAnn.email, kAnn.password)).data.Binary();
    std::map<int, int> answers;
    for (int guess = 0; guess < 20; ++guess) {
        const std::string password = std::to_string(1000 + guess);
        ++answers[thief.Call(CID::UR_EDIT_PASSWORD, Texts({password, "mine-now"})).returnCode];
    }
    // Five guesses are checked and the other 15 refused. The successful login before them has used
    // up none of the five.
    EXPECT_EQ(answers, (std::map<int, int>{{12, 15}, {50, 5}}));
    EXPECT_EQ(thief.Call(CID::UR_EDIT_PASSWORD, Texts({kAnn.password, "mine-now"})).returnCode, 12);

    EXPECT_TRUE(owner.Call(CID::UR_EDIT_PASSWORD, Texts({kAnn.password, "green-newt"})).Okay());
    // The owner's change withdraws the id that the other device was logged in with, which ends its
    // access.
    EXPECT_EQ(thief.Call(CID::UT_INTERNET_TEST).status, G::BC_RESPONSE_BAD_IPM);
}

TEST(ServerAccountsOverTcp, OneAddressGetsSoManyIdentitiesAnHourAndAnotherStillGetsItsOwn) {
    test::ServerProcess program;
    const std::uint16_t port = program.StartListening(0);
    test::ServerClient school(port);
    school.Introduce();
    const Bytes request =
        school.CommandEnvelope(CID::UT_ADD, ElementWriter().U8(10).U8(0).U8(0).Close());
    Bytes requests;
    // Starts at 1, because introducing the client has already taken one identity of this hour.
    for (int pupil = 1; pupil < kTemporaryIdentitiesAnHour; ++pupil) {
        AppendBytes(requests, request);
    }
    ASSERT_TRUE(school.Send(requests));
    std::set<Bytes> identities;
    for (int pupil = 1; pupil < kTemporaryIdentitiesAnHour; ++pupil) {
        CommandReply reply = school.ReceiveReplyTo(CID::UT_ADD);
        ASSERT_TRUE(reply.Okay()) << pupil;
        identities.insert(reply.data.Binary());
    }
    // A set drops duplicates, so its size proves that every reply brought a different id.
    EXPECT_THAT(identities, SizeIs(kTemporaryIdentitiesAnHour - 1));

    // The first request over the limit. It must stop neither a client from another address nor the
    // identities given out before.
    ASSERT_TRUE(school.Send(request));
    EXPECT_EQ(school.Receive().status, G::BC_RESPONSE_BAD_SNS) << "the server is not started";
    test::ServerClient other(port, "127.0.0.1", "127.0.0.2");
    other.Introduce();
    EXPECT_TRUE(other.Call(CID::UT_INTERNET_TEST).Okay());
    EXPECT_TRUE(school.Call(CID::UT_INTERNET_TEST).Okay()) << "and its identities work";
}

}  // namespace
}  // namespace quorvex::server
