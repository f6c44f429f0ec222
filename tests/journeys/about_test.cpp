/*
 * Walks through the About pages and the two support forms in a running game, then compares the
 * screen with what the server wrote. Page visits are read from the server's log and sent messages
 * from its outbox folder. The form tests run once for Contact and once for Support, and a Form row
 * supplies the captions and texts in which the two differ. Messages lie over the form, so they
 * must be dismissed before the next step.
 */
#include <sstream>

#include <QTest>
#include <gmock/gmock.h>

#include "foundation/settings.h"
#include "link/account_commands.h"
#include "protocol/return_codes.h"
#include "support/journey.h"
#include "support/scratch_folder.h"

namespace quorvex::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

/// The texts of the game's lines in the server's log, once there are that many.
std::vector<std::string> Activity(Journey& game, std::size_t expected) {
    std::vector<std::string> texts;
    // The log grows while the test waits, so each poll starts over with an empty list and reads
    // the whole file again. After a minute without enough lines the wait fails, but the lines
    // found so far are still returned for the caller's matcher to print.
    const auto allArrived = [&] {
        texts.clear();
        std::istringstream log(ReadFile(game.DataFolder() / "server.log"));
        for (std::string line; std::getline(log, line);) {
            if (line.find("Author") != line.npos || line.find("Sponsor") != line.npos) {
                // Keeps what follows the last space: a line that ends in " Sponsor,Morvane_1"
                // yields "Sponsor,Morvane_1".
                texts.push_back(line.substr(line.rfind(' ') + 1));
            }
        }
        return texts.size() >= expected;
    };
    EXPECT_TRUE(QTest::qWaitFor(allArrived, 60'000));
    return texts;
}

std::vector<std::string> Mail(Journey& game) {
    std::vector<std::string> mail;
    // With an error code the iterator does not throw when the folder is missing but starts at its
    // end, so a server that has mailed nothing yields an empty list.
    std::error_code noOutbox;
    for (const auto& file :
         std::filesystem::directory_iterator(game.DataFolder() / "outbox", noOutbox)) {
        mail.push_back(ReadFile(file));
    }
    return mail;
}

TEST(About, ItOpensOnTheAuthorAndRemembersTheSponsorsPage) {
    Journey game;
    game.Tap("About");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"About", "* Jonqual", settings::kAuthorMailbox}));
    // The page does show "* Jonqual", so "Jonqual" counts as absent because Shows compares a whole
    // text. Mentions is the one that finds a part of a text.
    for (const char* absent : {"Morvane Designs", "Jonqual", "Back arrow", "Login"}) {
        EXPECT_FALSE(game.Shows(absent)) << absent;
    }
    EXPECT_FALSE(game.Mentions("Music"));
    game.Snapshot("about-author");

    game.Tap("Our Sponsor");
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Morvane Designs", "1/5", settings::kSponsorMailbox}));
    EXPECT_FALSE(game.Shows("* Jonqual"));
    game.Tap("Previous page");
    for (int page = 1; page <= 5; ++page) {
        game.Snapshot("about-sponsor-" + std::to_string(page));
        game.Tap("Next page");
    }

    game.Tap("Home");
    game.Tap("About");
    // About starts on the author again; only the page number within the sponsor's part is
    // remembered, as the 5/5 below shows.
    EXPECT_TRUE(game.Shows("* Jonqual")) << game;
    EXPECT_EQ(game.FindAll("Our Sponsor").size(), 1U);
    game.Tap("Our Sponsor");
    EXPECT_TRUE(game.Shows("5/5")) << game;

    // Each line has a connection of its own, so they may overtake one another.
    EXPECT_THAT(
        Activity(game, 9),
        testing::UnorderedElementsAre("Sponsor,Morvane_1", "Author", "Sponsor", "Sponsor,Morvane_2",
                                      "Sponsor,Morvane_3", "Sponsor,Morvane_4", "Sponsor,Morvane_5",
                                      "Author", "Sponsor"));
}

TEST(About, TheProductsOwnPageIsLeftByBackOrHome) {
    Journey game;
    for (const char* wayOut : {"Back", "Home"}) {
        game.Open(W::QX_ABOUT);
        EXPECT_TRUE(game.Mentions("times tables")) << game;
        EXPECT_FALSE(game.Shows("Our Sponsor"));
        game.Snapshot("about-product");

        game.Tap(wayOut);
        EXPECT_TRUE(game.Shows("Welcome!")) << game;
        EXPECT_FALSE(game.Mentions("times tables"));
    }
}

/// One of the two forms that write to support.
struct Form {
    const char* name;
    W window;
    const char* send;
    // In the order of the text fields on the form, and worded as in the "... is required!"
    // messages.
    std::array<const char*, 3> fields;
    const char* thanks;
};

class SupportForm : public testing::TestWithParam<Form> {
protected:
    SupportForm() { game.Open(GetParam().window); }

    void FillIn() {
        game.Fill(0, "first");
        game.Fill(1, "second");
        game.Fill(2, "third");
    }

    /// Sends, and dismisses the message that must follow.
    void SendAndRead(const std::string& message) {
        game.Tap(GetParam().send);
        EXPECT_TRUE(game.Shows(message)) << game;
        game.Tap("Okay");
    }

    Journey game;
};

INSTANTIATE_TEST_SUITE_P(
    Both, SupportForm,
    testing::Values(
        Form{"Contact", W::CONTACT, "Send", {"Name", "Email", "Message"}, "Message sent!"},
        Form{"Support",
             W::SUPPORT,
             "Create",
             {"Email address", "Subject", "Description"},
             "your support request!"}),
    [](const auto& row) { return row.param.name; });

TEST_P(SupportForm, AsksForEachBlankFieldAndThenSendsWhatWasTyped) {
    game.Fill(0, "   ");
    // Type goes to whichever field has the focus, so this loop also proves that dismissing a
    // message leaves the cursor in the field it complained about. The three spaces filled in above
    // count as blank.
    for (const std::string field : GetParam().fields) {
        SendAndRead(field + " is required!");
        game.Type("my " + field);
    }
    // The focus is in the third field now, where Enter starts a new line and does not send. The
    // empty outbox below confirms it.
    game.Press(Key::Enter);
    game.Paste("Zoë's \"sum\" ≠ 7");
    EXPECT_THAT(Mail(game), IsEmpty());
    game.Snapshot(std::string("form-") + GetParam().name);

    SendAndRead(GetParam().thanks);
    const auto [first, second, third] = GetParam().fields;
    // The "≠" is dropped while the spaces around it stay, which explains the two spaces before the
    // 7.
    EXPECT_THAT(Mail(game),
                ElementsAre(AllOf(HasSubstr(std::string("my ") + first),
                                  HasSubstr(std::string("my ") + second),
                                  HasSubstr(std::string("my ") + third + "\nZoë's \"sum\"  7"))));
    EXPECT_THAT(game.Entries(), Each(""));
    // Support returns to the home screen once its message is gone, whereas Contact stays on its
    // emptied form.
    EXPECT_EQ(game.Shows("Welcome!"), GetParam().window == W::SUPPORT);
}

TEST_P(SupportForm, TakesOnlyCharactersThatCanTravel) {
    for (std::size_t field = 0; field < 3; ++field) {
        game.Fill(field, "");
        // "ÿ" is U+00FF, the last character that fits in one byte. "Ł" (U+0141) and "€" (U+20AC)
        // lie beyond it and are left out.
        game.Paste("Łÿ€a");
    }
    EXPECT_THAT(game.Entries(), ElementsAre("ÿa", "ÿa", "ÿa"));
}

TEST_P(SupportForm, KeepsAMessageThatTheServerRefuses) {
    int code = RC::OKAY;
    // Uses up the server's allowance without the form. Settle lets the reply arrive and set the
    // code before the loop looks at it, and the bound of 1000 ends the loop if no limit is ever
    // met.
    for (int sent = 0; code == RC::OKAY && sent < 1000; ++sent) {
        cSC_Support_Create::Go([&code](int nRC) { code = nRC; }, "a", "b", "c");
        game.Settle();
    }
    ASSERT_EQ(code, RC::REQUEST_LIMIT);

    FillIn();
    SendAndRead("Your message could not be sent!");
    EXPECT_THAT(game.Entries(), ElementsAre("first", "second", "third"));
}

TEST_P(SupportForm, KeepsAMessageOneCharacterTooLongToSend) {
    // Besides the texts, a stream holds four bytes of its own and two for each text.
    std::string message(65535 - 4 - 3 * 2 - std::string("firstsecond").size() + 1, 'x');
    for (std::size_t gap = 9; gap < message.size(); gap += 10) {
        message[gap] = ' ';
    }
    FillIn();
    game.Fields().at(2)->SetText(message);
    SendAndRead("Your message is too long!");
    EXPECT_EQ(game.Entries().at(2), message);

    game.Fields().at(2)->SetText(message.substr(1));
    SendAndRead(GetParam().thanks);
    EXPECT_EQ(Mail(game).size(), 1U);
}

TEST(Contact, KeepsAnUnsentMessageAndThanksEvenAfterItWasLeft) {
    Journey game;
    game.Tap("Contact");
    EXPECT_TRUE(game.Shows(settings::kSupportMailbox)) << game;
    game.Fill(0, "Ann");
    game.Fill(1, "no at-sign");
    game.Fill(2, "Hello");
    game.Tap("Home");
    game.Tap("Contact");
    EXPECT_THAT(game.Entries(), ElementsAre("Ann", "no at-sign", "Hello"));

    game.HoldReplies();
    game.Tap("Send");
    // The form is left while its reply is still held back. The thanks must then appear over the
    // home screen, and the form must be emptied although it is out of view.
    game.Open(W::QX_HOME);
    game.ReleaseReplies();
    EXPECT_THAT(game.Texts(), IsSupersetOf({"Welcome!", "Thank you!", "Message sent!"}));
    game.Tap("Okay");
    game.Tap("Contact");
    EXPECT_THAT(game.Entries(), ElementsAre("", "", ""));
}

TEST(Support, EnterActsAsCreateAndEveryOpeningStartsEmpty) {
    Journey game;
    game.Open(W::SUPPORT);
    game.Fill(0, std::string(45, 'a'));
    game.Press(Key::Enter);
    // Enter in the first field submits the form, so the complaint is about the second, the first
    // one still blank. Of the 45 characters only 40 were taken.
    EXPECT_TRUE(game.Shows("Subject is required!")) << game;
    game.Tap("Okay");
    EXPECT_THAT(game.Entries(), ElementsAre(std::string(40, 'a'), "", ""));

    game.Tap("Back");
    EXPECT_TRUE(game.Shows("Welcome!")) << game;
    game.Open(W::SUPPORT);
    EXPECT_THAT(game.Entries(), ElementsAre("", "", ""));
    EXPECT_THAT(Mail(game), IsEmpty());
}

}  // namespace
}  // namespace quorvex::test
