/*
 * Plays the account screens against a server: registering, logging in, resetting a password,
 * editing and deleting. The helpers find buttons by caption and fields by position, so the right
 * screen must be in view when they are called. Results are checked on the screen, in what the
 * client keeps, and through Twin, a second client that asks the server under the game's identity.
 * Where a test needs a particular return code, RefuseNextRequest supplies the reply instead of the
 * server.
 */
#include <gmock/gmock.h>

#include "account/country_picker.h"
#include "account/registration.h"
#include "account/security_code.h"
#include "foundation/settings.h"
#include "link/current_user.h"
#include "link/local_records.h"
#include "link/server_address.h"
#include "protocol/element_writer.h"
#include "protocol/server_body.h"
#include "screen/combo.h"
#include "shell/qx.h"
#include "support/account_requests.h"
#include "support/game_client.h"
#include "support/journey.h"
#include "support/scratch_folder.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/tile_text.h"

namespace quorvex::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

using Texts = std::vector<std::string>;

const std::string kEmail = "zoë@school.example";
const std::string kPassword = "pink-otter";
// The address in a default Registration, which RegisterSomebodyElse uses. It is taken only after
// that helper has run.
const std::string kTakenEmail = Registration().email;
// A return code that the account screens have no case for, so that it ends in the fault "Unhandled
// (77)".
constexpr int kUnknownCode = 77;

template <class Kind>
void Collect(ui::Component& component, std::vector<Kind*>& found) {
    // A parent is added before its children and siblings keep their order, so at(0) is the first
    // match from the top of the tree.
    if (auto* const match = dynamic_cast<Kind*>(&component)) {
        found.push_back(match);
    }
    for (ui::Component* child : component.Children()) {
        Collect(*child, found);
    }
}

/// The components of one class in a window, on view or not.
template <class Kind>
std::vector<Kind*> Within(W window) {
    std::vector<Kind*> found;
    Collect(*cW::Get(window), found);
    return found;
}

/// What the registration keeps, and what the hidden password fields of all forms hold.
Texts KeptPasswords() {
    // The registration's own copy is always in the list, even if it is empty. Each(IsEmpty())
    // therefore never passes merely because no field was found.
    Texts kept{cUser_Register::Get().g_szPassword};
    for (const W window : {W::USER_REGISTER_OR_EDIT, W::USER_LOGIN, W::USER_EDIT_PASSWORD}) {
        for (const ui::TextField* field : Within<ui::TextField>(window)) {
            // A field that hides its entry has a caption that differs from its text, and this is
            // how password fields are told from the others. An empty one has nothing to hide and
            // is passed over.
            if (field->Caption() != field->Text()) {
                kept.push_back(field->Text());
            }
        }
    }
    return kept;
}

void FillIn(Journey& game, const Texts& entries) {
    // Fields beyond the given entries keep what they hold. After a refused login name, {kEmail}
    // alone replaces the first field and leaves the password and name as they were.
    for (std::size_t field = 0; field < entries.size(); ++field) {
        game.Fill(field, entries[field]);
    }
}

/// Taps the button, and not the title that may read the same.
void TapButton(Journey& game, const std::string& caption) {
    for (const ui::Component* component : game.FindAll(caption)) {
        if (component->HasTapHandler()) {
            return game.Tap(*component);
        }
    }
    ADD_FAILURE() << "No button \"" << caption << "\" " << game;
}

void Submit(Journey& game, const Texts& entries, const std::string& button) {
    FillIn(game, entries);
    TapButton(game, button);
}

void Acknowledge(Journey& game, const std::string& message) {
    EXPECT_TRUE(game.Shows(message)) << "No \"" << message << "\" " << game;
    game.Tap("Okay");
}

std::string CodeOnView() {
    // The code is drawn as tiles, not as a caption, so it is read from the component. This needs
    // the security screen to have received its code.
    return TileText(*Within<UserRegistered_SecurityCode>(W::USER_REGISTER_SECURITY).at(0));
}

void ReachSecurityCode(Journey& game) {
    // Starts on the home screen of a player who is not logged in, since only there is "Register"
    // offered. The name is typed as "zOE" and later greets the player as "Zoe".
    game.Tap("Register");
    Submit(game, {kEmail, kPassword, "zOE"}, "Continue");
}

void RegisterZoe(Journey& game) {
    ReachSecurityCode(game);
    Submit(game, {CodeOnView()}, "Register");
    Acknowledge(game, "New user added");
}

void RegisterSomebodyElse(Journey& game) {
    // Registers over a connection of its own, so the game's identity and login are untouched.
    ServerClient other(game.ServerPort());
    other.Introduce();
    Register(other, {});
}

void LogIn(Journey& game, const std::string& email, const std::string& password) {
    // Going home first lets this start from any screen that has a Home button. The same holds for
    // LogOut and Edit.
    game.Tap("Home");
    game.Tap("Login");
    Submit(game, {email, password}, "Login");
}

void LogOut(Journey& game) {
    game.Tap("Home");
    game.Tap("Logout");
    // The first "Logout" only opens the screen that asks; the button on it does the logging out.
    TapButton(game, "Logout");
}

void Edit(Journey& game, const std::string& entry) {
    game.Tap("Home");
    game.Tap("Edit");
    game.Tap(entry);
}

void ExpectHomeAs(Journey& game, const std::string& name) {
    EXPECT_THAT(game.Texts(), IsSupersetOf(Texts{"Welcome!", name, "Edit", "Logout"}));
}

void ExpectAnonymousHome(Journey& game) {
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Welcome!", "Login", "Register"}));
}

void RefuseNextRequest(Journey& game, int returnCode) {
    // The next request uses this up, whichever it is, so set it directly before the step that is
    // meant to fail.
    game.Network().script = [&game, returnCode](int /*requestCode*/) {
        game.Network().script = nullptr;
        return WriteReplyEnvelope({.body = WriteReplyBody({.returnCode = returnCode})});
    };
}

/// Takes the fault of `kUnknownCode` and starts again.
void ExpectUnhandledCode(Journey& game) {
    EXPECT_THAT(game.TakeFaults(), ElementsAre(HasSubstr("Unhandled (77)")));
    // Checked before the restart, so the fault itself must have cleared the passwords.
    EXPECT_THAT(KeptPasswords(), Each(IsEmpty()));
    game.Tap("Try Again");
    game.Advance(1000);
}

/// Talks to the server under the game's identity.
struct Twin : ServerClient {
    explicit Twin(Journey& game) : ServerClient(game.ServerPort()) {
        Introduce();
        // Set after Introduce, so that the calls that follow carry the game's identity. It is
        // copied once: after a login or logout a new Twin is needed to see the new identity's
        // data.
        userId = cUPID::Get();
    }

    int TracksPlayed() {
        CommandReply list = Call(CID::QX_LEVELS_LIST);
        // The reply is read from front to back, so the byte and the binary block must be taken off
        // before the count can be read.
        list.data.U8();
        list.data.Binary();
        return list.data.U8();
    }
};

TEST(Registering, SurvivesAWrongCodeAndATakenLoginAndKeepsEarlierProgress) {
    Journey game;
    RegisterSomebodyElse(game);
    Twin anonymous(game);
    // Progress made before there is an account. The last line of the test finds it again under the
    // registered user.
    GameClient(anonymous).PlayLevel(0);

    game.Tap("Register");
    Submit(game, {kTakenEmail, kPassword, "zOE"}, "Continue");
    const std::string code = CodeOnView();
    ASSERT_THAT(code, testing::MatchesRegex("[0-9]{7}"));
    // A single space counts as no code at all, which has a message different from that for a wrong
    // code.
    Submit(game, {" "}, "Register");
    Acknowledge(game, "Security Code cannot be empty!");
    Submit(game, {"wrong"}, "Register");
    Acknowledge(game, "Security Code doesn't match!");
    EXPECT_EQ(CodeOnView(), code);

    // Typed without choosing a field, so the refused "wrong" must have made way for new input with
    // the focus still there. Were it still in front of the digits, the code would not match.
    game.Type(code);
    game.Press(Key::Enter);
    Acknowledge(game, "Email-Login already exists!");
    // A taken login name is noticed only after the code was accepted. The player returns to the
    // first form with all three entries, the password included, and the focus on the name to
    // change.
    EXPECT_THAT(game.Entries(), ElementsAre(kTakenEmail, kPassword, "zOE"));
    EXPECT_TRUE(game.Fields().at(0)->HasFocus());

    Submit(game, {kEmail}, "Continue");
    Submit(game, {CodeOnView()}, "Register");
    EXPECT_THAT(KeptPasswords(), Each(IsEmpty()));
    Acknowledge(game, "New user added");
    ExpectHomeAs(game, "Zoe");
    EXPECT_EQ(Twin(game).TracksPlayed(), 1);
}

TEST(Registering, TheFormNamesTheFirstEntryThatFallsShortAndSendsNothing) {
    struct Case {
        Texts entries;
        std::string message;
        std::size_t focus;
    };
    // The checks run in the order login name, first name, password, which is not the order of the
    // fields: with both others blank, the name is reported and field 2 gets the focus. Four spaces
    // count as a missing password, and "äöü" is too short because its three characters are
    // counted, not its six bytes.
    const std::vector<Case> cases{
        {{"   ", "", ""}, "Email-Login is required!", 0},
        {{"z", "", ""}, "First Name is required!", 2},
        {{"z", "", "Z"}, "First Name must be at least 2 characters!", 2},
        {{"z", "    ", "Zo"}, "Password is required!", 1},
        {{"z", "äöü", "Zo"}, "Password must be at least 4 characters!", 1},
    };
    Journey game;
    game.Tap("Register");
    // Discards the requests made up to here, so that the check after the loop sees only what the
    // refused entries caused.
    game.Network().requests.clear();
    for (const Case& test : cases) {
        Submit(game, test.entries, "Continue");
        Acknowledge(game, test.message);
        EXPECT_TRUE(game.Fields().at(test.focus)->HasFocus()) << test.message;
    }
    EXPECT_THAT(game.Network().requests, IsEmpty());

    // Spaces are not trimmed from a password: "  ab" has the four characters required and is kept
    // with both spaces.
    Submit(game, {"z", "  ab", "Zo"}, "Continue");
    EXPECT_EQ(cUser_Register::Get().g_szPassword, "  ab");
}

TEST(Registering, EachFieldTakesOnlyWhatItMay) {
    Journey game;
    game.Tap("Register");
    game.Paste("ÿŁ" + std::string(50, 'e'));
    game.Press(Key::Tab);
    game.Paste(std::string(20, 'p'));
    game.Press(Key::Tab);
    game.Type("A n-n3é" + std::string(20, 'a'));
    game.Press(Key::Enter);

    // The login name ends at 43 characters, "ÿ" and 42 times "e", with "Ł" left out. The password
    // ends at 18 and the name at 14 letters, having lost its space, hyphen, digit and "é". All
    // three entries are still listed, so Enter in the last field did not leave the form.
    EXPECT_THAT(game.Entries(), ElementsAre("ÿ" + std::string(42, 'e'), std::string(18, 'p'),
                                            "Ann" + std::string(11, 'a')));
    EXPECT_FALSE(game.Mentions("ppp"));
}

TEST(Registering, BackKeepsTheEntriesButAnyOtherWayOutForgetsThePassword) {
    Journey game;
    ReachSecurityCode(game);
    // Going back for a correction is the one way out that keeps the password. Home and Cancel both
    // clear it, from the form's hidden field as well as from the registration.
    game.Tap("Back arrow");
    EXPECT_THAT(game.Entries(), ElementsAre(kEmail, kPassword, "zOE"));
    game.Tap("Home");
    EXPECT_THAT(KeptPasswords(), Each(IsEmpty()));

    game.Tap("Register");
    EXPECT_THAT(game.Entries(), ElementsAre("", "", ""));
    Submit(game, {kEmail, kPassword, "Zoe"}, "Continue");
    game.Tap("Cancel");
    ExpectAnonymousHome(game);
    EXPECT_THAT(KeptPasswords(), Each(IsEmpty()));
}

TEST(Registering, ACodeThatArrivesAfterItsScreenWasLeftIsNotShown) {
    Journey game;
    game.HoldReplies();
    ReachSecurityCode(game);
    // Without its code the security screen offers no field to type in. A late reply that still
    // built that field would show up in the last check.
    EXPECT_THAT(game.Fields(), IsEmpty());
    game.Open(W::QX_HOME);
    game.ReleaseReplies();

    ExpectAnonymousHome(game);
    EXPECT_THAT(game.Fields(), IsEmpty());
}

TEST(Registering, TheRequestLimitLeadsHome) {
    Journey game;
    ReachSecurityCode(game);
    RefuseNextRequest(game, RC::REQUEST_LIMIT);
    Submit(game, {CodeOnView()}, "Register");
    Acknowledge(game, "We've noticed too many");
    ExpectAnonymousHome(game);
}

TEST(Login, GuessingLeadsHomeWithTheRequestLimitAsRegistrationDoes) {
    Journey game;
    RegisterSomebodyElse(game);
    for (int guess = 0; guess < 5; ++guess) {
        LogIn(game, kTakenEmail, "guess" + std::to_string(guess));
        Acknowledge(game, "Unknown Email or bad Password!");
    }
    // The sixth attempt has the right password and is refused all the same, because five wrong
    // ones came before it.
    LogIn(game, kTakenEmail, Registration().password);
    EXPECT_THAT(game.Texts(),
                IsSupersetOf({"We've noticed too many", "requests from your IP address.",
                              "Please try again later."}));
    Acknowledge(game, "We've noticed too many");
    ExpectAnonymousHome(game);
    // The limit is a case that the screen handles, so it must not be reported as a fault as well.
    EXPECT_THAT(game.TakeFaults(), IsEmpty());
}

TEST(Login, AnUnknownCodeIsAFaultOnEveryWayIn) {
    Journey game;
    const auto expectFault = [&game](const Texts& entries, const std::string& button) {
        RefuseNextRequest(game, kUnknownCode);
        Submit(game, entries, button);
        ExpectUnhandledCode(game);
        // The restart ends on the home screen, from which the next way in can begin.
        ExpectAnonymousHome(game);
    };
    ReachSecurityCode(game);
    expectFault({CodeOnView()}, "Register");
    game.Tap("Login");
    expectFault({kEmail, kPassword}, "Login");
    game.Open(W::USER_RESET_PASSWORD);
    expectFault({kEmail}, "Reset Password");
}

TEST(Login, OutlastsARestartUntilThePlayerLogsOut) {
    const ScratchFolder folder;
    // The runs share one folder for the server's data and the client's storage, so a later run
    // finds what an earlier one left.
    PlayEarlierRun({.dataFolder = folder.Path()}, RegisterZoe);
    PlayEarlierRun({.dataFolder = folder.Path()}, [](Journey& game) {
        // Opening the logout screen and leaving it by Home must not log the player out.
        game.Tap("Logout");
        game.Tap("Home");
        ExpectHomeAs(game, "Zoe");
        Twin zoe(game);
        GameClient(zoe).PlayLevel(0);

        LogOut(game);
        ExpectAnonymousHome(game);
        // Logging out gives the game another identity, for which the server has no tracks,
        // although one was just played as Zoe.
        EXPECT_EQ(Twin(game).TracksPlayed(), 0);
    });

    Journey game({.dataFolder = folder.Path()});
    ExpectAnonymousHome(game);
}

TEST(Login, BringsTheAccountToAnotherDevice) {
    const ScratchFolder folder;
    PlayEarlierRun({.dataFolder = folder.Path()}, [](Journey& game) {
        RegisterZoe(game);
        Twin zoe(game);
        GameClient(zoe).PlayLevel(0);
        // Only the client's storage goes; the server's data stays. The next run is therefore a
        // device that has never seen the account.
        std::filesystem::remove_all(game.StorageFolder());
    });

    Journey game({.dataFolder = folder.Path()});
    int hookCalls = 0;
    QX::SetCB_LoginComplete([&hookCalls] {
        ++hookCalls;
        // An exception from the hook must not stop the login, which is expected to finish on the
        // home screen. The two incomplete and the one refused attempt must not call the hook,
        // hence a count of 1.
        throw std::runtime_error("passed over");
    });
    LogIn(game, " ", kPassword);
    Acknowledge(game, "Email-Login is required!");
    Submit(game, {kEmail, ""}, "Login");
    Acknowledge(game, "Password is required!");
    game.Type(kPassword + "s");
    game.Press(Key::Enter);
    Acknowledge(game, "Unknown Email or bad Password!");
    // The refused entry is still there with the cursor at its end, so removing the extra "s"
    // leaves the right password.
    game.Press(Key::Backspace);
    game.Press(Key::Enter);

    ExpectHomeAs(game, "Zoe");
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(Twin(game).TracksPlayed(), 1);
    EXPECT_THAT(KeptPasswords(), Each(IsEmpty()));
}

TEST(Login, ADeviceWhoseLoginWasWithdrawnGoesOnLoggedOutAndCanLogInAgain) {
    ServerProcess program;
    const std::uint16_t port = program.StartListening(0);
    ServerClient owner(port, "127.0.0.1", "127.0.0.2");
    owner.Introduce();
    Register(owner, {});
    // Leaves one played track in the account, to be found through the game's identity at the end.
    GameClient(owner).PlayLevel(0);

    Journey game({.serverPort = port});
    LogIn(game, kTakenEmail, Registration().password);
    ExpectHomeAs(game, "Ann");
    // Once the owner has a new password, the login that the game still holds is no longer
    // accepted. The game learns of it with its next request, the update below.
    ASSERT_TRUE(
        owner
            .Call(CID::UR_EDIT_PASSWORD,
                  ElementWriter().MyString(Registration().password).MyString("green-newt").Close())
            .Okay());

    Edit(game, "Edit Details");
    Submit(game, {"thief@example.com", "Ann"}, "Update");
    EXPECT_TRUE(game.Shows("Reconnect Needed")) << game;
    game.Tap("Try Again");
    game.Advance(1000);
    ExpectAnonymousHome(game);
    // Being logged out must not leave the game stuck: the start screen still has to open.
    game.Tap("Start");
    EXPECT_TRUE(game.Shows("Single Player")) << "a working game " << game;

    LogIn(game, kTakenEmail, "green-newt");
    ExpectHomeAs(game, "Ann");
    ServerClient device(port);
    device.Introduce();
    device.userId = cUPID::Get();
    // Asks under the identity the game has after its second login. As in TracksPlayed, a byte and
    // a binary block come before the count.
    CommandReply list = device.Call(CID::QX_LEVELS_LIST);
    list.data.U8();
    list.data.Binary();
    EXPECT_EQ(list.data.U8(), 1) << "the progress stayed with the account";
    EXPECT_THAT(game.TakeFaults(), IsEmpty());
}

TEST(Login, AForgottenPasswordIsReplacedByWayOfTheMailedOne) {
    Journey game;
    RegisterZoe(game);
    LogOut(game);
    game.Tap("Login");
    FillIn(game, {kEmail, "was it this?"});
    game.Tap("Password Reset");
    EXPECT_THAT(KeptPasswords(), Each(IsEmpty()));

    Submit(game, {""}, "Reset Password");
    Acknowledge(game, "Email-login is required!");
    Submit(game, {"nobody"}, "Reset Password");
    Acknowledge(game, "Cannot find the email-login in our records!");
    Submit(game, {kEmail}, "Reset Password");
    game.Snapshot("password-mailed");
    Acknowledge(game, std::string("email us at: ") + settings::kSupportMailbox);
    // After the mail was sent the form is gone and only the message remains, so a second request
    // needs a fresh visit to the screen.
    EXPECT_FALSE(game.Shows("Reset Password"));

    game.Tap("Back arrow");
    EXPECT_THAT(game.Entries(), ElementsAre("", ""));
    game.Tap("Password Reset");
    // A second request soon after the first sends no other password, and the mailed one remains
    // the one that logs in.
    Submit(game, {kEmail}, "Reset Password");
    game.Snapshot("password-mailed-already");
    Acknowledge(game, "We've already emailed you a new password!");

    const std::string mailed = MailedPassword(game.DataFolder());
    LogIn(game, kEmail, mailed);
    Edit(game, "Edit Password");
    Submit(game, {mailed, "blue-heron"}, "Update");
    Acknowledge(game, "Password updated!");

    // Neither the first password nor the last may stand in plain text in any file of the data
    // folder. The mailed one is not looked for, as the mail has to contain it.
    for (const auto& file : std::filesystem::recursive_directory_iterator(game.DataFolder())) {
        if (file.is_regular_file()) {
            EXPECT_THAT(ReadFile(file),
                        Not(testing::AnyOf(HasSubstr(kPassword), HasSubstr("blue-heron"))))
                << file;
        }
    }
}

class AccountEdits : public testing::Test {
protected:
    // Every test of this fixture starts on the home screen, logged in as Zoe.
    AccountEdits() { RegisterZoe(game); }

    Journey game;
};

TEST_F(AccountEdits, DetailsChangeOnlyOnceTheServerAcceptsThem) {
    RegisterSomebodyElse(game);
    Edit(game, "Edit Details");
    Submit(game, {kEmail, ""}, "Update");
    Acknowledge(game, "First Name cannot be empty!");
    Submit(game, {kTakenEmail, "Ann"}, "Update");
    Acknowledge(game, "Email-Login already exists!");
    EXPECT_THAT(game.Entries(), ElementsAre(kTakenEmail, "Ann"));
    game.Tap("Back arrow");
    game.Tap("Edit Details");
    // The refused entries were only on the form. Opening it anew fills it from the account, which
    // still has the old details.
    EXPECT_THAT(game.Entries(), ElementsAre(kEmail, "Zoe"));

    // Quotes, semicolon and dashes must reach the account unchanged, while "Ł" is dropped, so the
    // login below leaves it out. Unlike at registration, the name's case is kept: "kim" stays
    // "kim".
    FillIn(game, {"o'hara\";--Ł", "kim"});
    game.Press(Key::Enter);
    Acknowledge(game, "We have updated your details!");
    EXPECT_THAT(game.Fields(), IsEmpty());
    LogOut(game);
    LogIn(game, "o'hara\";--", kPassword);
    ExpectHomeAs(game, "kim");
}

TEST_F(AccountEdits, ABlankLastNameThatIsHiddenDoesNotBlockTheDetails) {
    // Puts a blank last name straight into the client's record. The form does not show that field,
    // so the player could not correct it if the update insisted on one.
    cSC_UR::UpdateDetails_Finish(kEmail, "Zoe", "", 0);
    Edit(game, "Edit Details");
    game.Tap("Update");
    Acknowledge(game, "We have updated your details!");
}

TEST_F(AccountEdits, TheTeachersAddressComesBackWithTheNextLogin) {
    Edit(game, "Teacher/Parent Email");
    Submit(game, {"  "}, "Update");
    Acknowledge(game, "Email cannot be empty!");
    Submit(game, {" Mr Ł Bell"}, "Update");
    Acknowledge(game, "Teacher's email added!");
    EXPECT_THAT(game.Fields(), IsEmpty());

    LogOut(game);
    LogIn(game, kEmail, kPassword);
    Edit(game, "Teacher/Parent Email");
    // The leading space is kept, and dropping "Ł" leaves two spaces in the middle. The login is
    // what fetched this from the server again.
    EXPECT_THAT(game.Entries(), ElementsAre(" Mr  Bell"));
}

TEST_F(AccountEdits, ThePasswordChangesOnlyWithTheCurrentOne) {
    // Holds spaces at both ends and characters beyond U+00FF. A login name would lose those
    // characters, but the password field must keep them all, or the last login here would fail.
    const std::string replacement = " żółw Ā ";
    Edit(game, "Edit Password");
    game.Press(Key::Enter);
    Acknowledge(game, "Current password cannot be empty!");
    // No field is chosen: each message leaves the focus on the entry it asked for, first the
    // current password and then the new one.
    game.Type("wrong");
    game.Press(Key::Enter);
    Acknowledge(game, "New password cannot be empty!");
    game.Type(replacement);
    game.Press(Key::Enter);
    Acknowledge(game, "Current password incorrect!");
    EXPECT_THAT(game.Entries(), ElementsAre("wrong", replacement));
    game.Tap("Back arrow");
    EXPECT_THAT(KeptPasswords(), Each(IsEmpty()));

    game.Tap("Edit Password");
    Submit(game, {kPassword, replacement}, "Update");
    EXPECT_THAT(KeptPasswords(), Each(IsEmpty()));
    Acknowledge(game, "Password updated!");
    LogOut(game);
    LogIn(game, kEmail, kPassword);
    Acknowledge(game, "Unknown Email or bad Password!");
    LogIn(game, kEmail, replacement);
    ExpectHomeAs(game, "Zoe");
}

TEST_F(AccountEdits, GuessingTheCurrentPasswordMeetsTheRequestLimitAndKeepsTheForm) {
    Edit(game, "Edit Password");
    for (int guess = 0; guess < 5; ++guess) {
        Submit(game, {"guess" + std::to_string(guess), "new password"}, "Update");
        Acknowledge(game, "Current password incorrect!");
        // Leaving and reopening the form between guesses must not start the count again. The sixth
        // try has the right password and still meets the limit.
        game.Tap("Back arrow");
        game.Tap("Edit Password");
    }
    Submit(game, {kPassword, "new password"}, "Update");
    EXPECT_THAT(game.Texts(),
                IsSupersetOf({"We've noticed too many", "requests from your IP address.",
                              "Please try again later."}));
    game.Snapshot("password-request-limit");
    Acknowledge(game, "We've noticed too many");
    // Unlike the login, this screen keeps the player and the entries, so the update can be
    // repeated later.
    EXPECT_THAT(game.Entries(), ElementsAre(kPassword, "new password"));
    EXPECT_THAT(game.TakeFaults(), IsEmpty());
}

TEST_F(AccountEdits, ADeletedAccountIsLoggedOutOfAndGone) {
    game.Tap("Edit");
    // Where the menu entry lay is noted before the tap, because the next screen replaces it.
    // Nothing there with the same caption may overlap that area, be it the title or the button.
    const ui::Rect entry = game.FindAll("Delete Account").at(0)->StageArea();
    game.Tap("Delete Account");
    for (const ui::Component* same : game.FindAll("Delete Account")) {
        EXPECT_FALSE(same->StageArea().Intersects(entry)) << "A double click would delete";
    }
    TapButton(game, "Delete Account");
    ExpectAnonymousHome(game);
    LogIn(game, kEmail, kPassword);
    Acknowledge(game, "Unknown Email or bad Password!");
}

TEST_F(AccountEdits, AnUnknownCodeIsAFaultAndChangesNothing) {
    struct Case {
        std::string entry;
        Texts entries;
        std::string button;
    };
    const std::vector<Case> cases{
        {"Edit Details", {"kim", "Kim"}, "Update"},
        {"Teacher/Parent Email", {"bell"}, "Update"},
        {"Edit Password", {kPassword, "other"}, "Update"},
        {"Delete Account", {}, "Delete Account"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.entry);
        Edit(game, test.entry);
        RefuseNextRequest(game, kUnknownCode);
        Submit(game, test.entries, test.button);
        ExpectUnhandledCode(game);
        // Starting again finds Zoe still logged in, even after the refused deletion. The two
        // checks below confirm that the client's record did not take over the refused entries.
        ExpectHomeAs(game, "Zoe");
        EXPECT_EQ(cSC_UR::Email(), kEmail);
        EXPECT_EQ(cSC_UR::Email_Teacher(), "");
    }
}

TEST_F(AccountEdits, PreferencesAreShownAsTheyStandAndKeptByUpdate) {
    // Bits 0 and 2 are set, and the choices follow from the lowest bit up: Yes, No, Yes, No, No.
    // "Small" comes from a choice in front of these five.
    cSC_UR::UpdatePreferences_Start(0b00101);
    game.Open(W::USER_EDIT_PREFERENCES);
    Texts choices;
    for (const ItemCombo* combo : Within<ItemCombo>(W::USER_EDIT_PREFERENCES)) {
        if (combo->Shown()) {
            choices.push_back(combo->SelectedItem()->szItemText);
        }
    }
    EXPECT_THAT(choices, ElementsAre("Small", "Yes", "No", "Yes", "No", "No"));

    // Counted from 0, this is the third "No" and so the choice for bit 4. The tap opens its list,
    // where "Yes" is then picked, turning 0b00101 into 0b10101.
    game.TapNth("No", 2);
    game.Tap("Yes");
    game.Tap("Update");
    Acknowledge(game, "your preferences!");
    EXPECT_TRUE(game.Shows("User Edit")) << game;
    constexpr int kExpected = 0xFFE0 | 0b10101;
    // Forgets the values in memory, so that Load can get them only from local storage. The later
    // login checks the server's copy in the same way.
    cSC_UR::LogOut();
    ASSERT_TRUE(cLS_User::Load());
    EXPECT_EQ(cSC_UR::Preferences(), kExpected);
    LogOut(game);
    LogIn(game, kEmail, kPassword);
    EXPECT_EQ(cSC_UR::Preferences(), kExpected);
}

TEST_F(AccountEdits, ACountryIsPickedWithoutLosingTheOtherEntries) {
    Edit(game, "Edit Details");
    // The row is not on view by default and has to be shown before its "Change" button can be
    // tapped.
    cVisible::Show(Within<CountryRow>(W::USER_EDIT_DETAILS).at(0));
    game.Fill(1, "Kim");
    game.Tap("Change");
    // Entry 17, counted from 0, is Wales, whose code is 13: a place in the list is not a country
    // code. Cancelling the second visit must keep this choice.
    game.TapNth("Select", 17);
    game.Tap("Change");
    game.Tap("Cancel");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Edit Details", "Kim", "Wales"}));
    EXPECT_FALSE(game.Shows("Select"));
    game.Snapshot("details-with-country");

    game.Tap("Update");
    EXPECT_EQ(cSC_UR::CountryCode(), 13);
}

class AccountLooks : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(AccountLooks, LieUnderTheTitleBarWithNothingOverlapping) {
    const int width = GetParam().first;
    const int height = GetParam().second;
    Journey game({.width = width, .height = height});
    const auto inspect = [&](W window, const std::string& name) {
        game.Snapshot(name + "-" + std::to_string(width));
        // The lower edge of the Home button serves as that of the title bar, and all captioned
        // parts must lie below it.
        const ui::Rect home = game.FindAll("Home").at(0)->StageArea();
        std::vector<ui::Rect> taken;
        for (const ui::Component* part : Within<ui::Component>(window)) {
            if (part->Shown() && !part->Caption().empty()) {
                const ui::Rect area = part->StageArea();
                EXPECT_TRUE(area.x > 0 && area.Right() < width && area.y > home.Bottom() &&
                            area.Bottom() < height)
                    << name << ": " << part->Caption();
                // Comparing a part with those already accepted covers each pair once. Parts that
                // merely touch the edge of the stage already fail the check above.
                EXPECT_FALSE(std::ranges::any_of(
                    taken, [&](const ui::Rect& other) { return other.Intersects(area); }))
                    << name << ": " << part->Caption();
                taken.push_back(area);
            }
        }
        // A window that shows nothing would pass the loop without a single check.
        EXPECT_THAT(taken, Not(IsEmpty())) << name;
    };

    ReachSecurityCode(game);
    game.Type(CodeOnView());
    inspect(W::USER_REGISTER_SECURITY, "security-code");
    game.Tap("Back arrow");
    inspect(W::USER_REGISTER_OR_EDIT, "register");
    game.Tap("Home");
    // Registering comes between the two halves: the screens above belong to a player without an
    // account, while the editing screens below need one.
    RegisterZoe(game);
    // The first entry spells out std::pair because the type of the list is deduced from it; the
    // other braces are converted to that type.
    for (const auto& [window, name] : {std::pair{W::USER_LOGIN, "login"},
                                       {W::USER_RESET_PASSWORD, "password-reset"},
                                       {W::USER_LOGOUT, "logout"},
                                       {W::USER_EDIT, "account-menu"},
                                       {W::USER_EDIT_DETAILS, "edit-details"},
                                       {W::USER_EDIT_TEACHER, "edit-teacher"},
                                       {W::USER_EDIT_PASSWORD, "edit-password"},
                                       {W::USER_EDIT_DELETE, "delete-account"},
                                       {W::USER_EDIT_PREFERENCES, "preferences"}}) {
        game.Open(window);
        inspect(window, name);
    }
    // This popup is opened by a call of its own, not by Open, and so needs Settle before it is
    // measured.
    game.App().ssUser_Popup_Countries({}, {});
    game.Settle();
    inspect(W::USER_POPUP_COUNTRIES, "countries");
}

INSTANTIATE_TEST_SUITE_P(AtEachSize, AccountLooks,
                         testing::Values(std::pair{1280, 800}, std::pair{1024, 768},
                                         std::pair{2340, 1080}));

}  // namespace
}  // namespace quorvex::test
