/*
 * Runs the create, fetch and upload commands against a scripted peer and checks the request bytes,
 * the stored header, results and review copy, and the callbacks. A mode has to be set before Fetch
 * or Upload, because it picks the command ids. Fetch passes the game on to its callback, and a
 * later Upload checks the server's answers against that game before it stores anything. The
 * constructor scripts good replies, which tests replace with Answer, Refuse or SpoilNext before
 * sending.
 */
#include "game/game_commands.h"

#include <gmock/gmock.h>

#include "game/game_records.h"
#include "game/glyphs.h"
#include "link/server_address.h"
#include "protocol/type_ids.h"
#include "support/link_fixture.h"
#include "support/question_blocks.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

// Tests steer the helpers by changing id and questions, and read in calls which callbacks ran and
// in what order.
class GameCommands : public LinkFixture {
protected:
    GameCommands() {
        cNI::SetActive_GQ();
        // The members are initialised before this body runs, so the replies can already use the
        // questions and correct blocks declared below.
        peer.Answer(CID::TRAINING_GQ_GET, Questions(questions).Binary(DigitGlyphBlock()));
        peer.Answer(CID::TRAINING_GQ_UPLOAD, Results(Bytes{1, 0, 1}));
    }

    static ElementWriter Questions(const Bytes& block) {
        return ElementWriter().U16(1).U8(0).BE(block);
    }
    ElementWriter Results(const Bytes& flags) const {
        // The 2 is the number answered correctly and 125000 the score in ten-thousandths, shown
        // later as 2/3 and 12.5000.
        return ElementWriter().U8(2).S3B(125000).BE(correct).U8(3).Binary(flags);
    }

    void Create() {
        bSC::Send(CID::TRAINING_GQ_CREATE, [this](bSC::Reply& reply) {
            ReadCreatedGame(reply);
            // Only reached by way of a complete reply, so a missing "created" shows that the
            // reading broke off.
            reply.CallBack({"cTest"}, [this] { calls.emplace_back("created"); });
        });
        peer.Settle();
    }
    void Fetch() {
        cSC_GQ_Get::Go(
            [this](int style, const Bytes& block, int count) {
                // Compares with the member, so a test that scripts another block must assign it to
                // questions first.
                EXPECT_EQ(block, questions);
                calls.push_back(std::to_string(count) + " of style " + std::to_string(style));
            },
            200, id);
        peer.Settle();
    }
    void Upload() {
        cSC_GQ_Upload::Go([this] { calls.emplace_back("uploaded"); }, 200, id, given, 12030);
        peer.Settle();
    }

    static std::string Flags() {
        std::string flags;
        // Asks one question beyond each end of a three-question game, so the first and last
        // characters show what an index outside it gives.
        for (int question = -1; question < 4; ++question) {
            cGameCorrect::CorrectFlag_Set(question);
            flags += cGameCorrect::CorrectFlag_Get() ? 'Y' : '-';
        }
        return flags;
    }

    Bytes id = Bytes(11, 6);
    /// A Multiple Choice game of three questions with three options each.
    Bytes questions = GameBlock(TID::QX_GAME_MULTIPLE_CHOICE,
                                NumberedSlots(3, TID::TOP_BOTTOM_QUESTIONS_TOP, false));
    const Bytes given = cGameCreate::InitialiseAnswers(3).MyString("206").Close();
    const Bytes correct = AnswersBlock(3, "210");
    std::vector<std::string> calls;
};

// Each round first stores a good header, so that the broken reply after it has something to wipe.
TEST_F(GameCommands, CreateReplyFillsTheHeaderAndABrokenOneLeavesNone) {
    ElementWriter reply;
    reply.U8(5).U16(1).U8(200).Binary(id).U32(-1).U16(3).U8(0).BE(questions).U32(77);
    peer.Answer(CID::TRAINING_GQ_CREATE, reply);

    for (const Mischief& mischief :
         {mischief::ReturnCode(RC::BUSY),
          mischief::EditElements([](Bytes& elements) { elements.resize(elements.size() - 5); })}) {
        Create();
        EXPECT_EQ(cGameData::GetQuestionCount(), 5);
        EXPECT_EQ(cGameData::GetGameID(), 1);
        EXPECT_EQ(cGameData::AGQ(), 200);
        EXPECT_EQ(cGameData::PID_GameData(), id);
        EXPECT_EQ(cGameData_Fake::GetTID_Game(), 3);
        EXPECT_EQ(cGameData_Fake::GetQuestions(), questions);

        peer.SpoilNext(mischief);
        Create();
        // This fault comes from the broken reply. It has to be taken before GetGameID, which
        // raises a second one because no header is left.
        EXPECT_EQ(application.TakeFaults().size(), 1U);
        EXPECT_EQ(cGameData::GetGameID(), 0);
        EXPECT_THAT(application.TakeFaults(), ElementsAre(EndsWith("oGameData is null!")));
    }
    EXPECT_THAT(calls, ElementsAre("created", "created"));
}

TEST_F(GameCommands, FetchAndUploadFillTheResultsAndTheReviewCopy) {
    cSC_GQ::Training_Set();
    Fetch();
    Upload();

    EXPECT_EQ(peer.requests.at(0).data,
              (Bytes{3, 20, 0, 10, 200, 1, 11, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 156}));
    // The time 12030 is 0x2EFE and travels low byte first, as 0xFE, 0x2E, 0, 0; the answers go as
    // the characters '2', '0', '6'.
    EXPECT_EQ(peer.requests.at(1).data,
              (Bytes{3,  37,   0,    10, 200, 1, 11, 0,  6, 6,  6, 6, 6,   6,   6,   6, 6,   6, 6,
                     12, 0xFE, 0x2E, 0,  0,   0, 3,  11, 0, 10, 3, 8, '2', '0', '6', 0, 120, 52}));
    EXPECT_THAT(calls, ElementsAre("3 of style 1", "uploaded"));
    EXPECT_THAT(application.faults, IsEmpty());
    EXPECT_EQ(cGameResults::GetGame_CorrectAndQuestionCount(), "2/3");
    EXPECT_EQ(cGameResults::GetGame_TimeTaken(), "12.030");
    EXPECT_EQ(cGameResults::GetFinalScore(), "12.5000");
    EXPECT_EQ(cGameResults::GetFinalScore_Float(), 12.5);
    EXPECT_EQ(cGameCorrect::GetTID_Game(), 1);
    EXPECT_EQ(cGameCorrect::GetAnswerData_User(), given);
    EXPECT_EQ(cGameCorrect::GetAnswerData_Correct(), correct);
    // Questions 0 and 2 have flag 1 and question 1 has 0; the outer two dashes are questions -1
    // and 3.
    EXPECT_EQ(Flags(), "-Y-Y-");

    // Puts other glyphs in place first. GetQuestions then has to bring back the glyphs saved with
    // the game as well as its questions, or the review would draw with the wrong ones.
    cNI::Load(Bytes{TID::QX_NUMBER_IMAGE_5x7, 0});
    EXPECT_EQ(cGameCorrect::GetQuestions(), questions);
    EXPECT_EQ(cNI::Get_TID(), TID::QX_NUMBER_IMAGE_48x70);
}

TEST_F(GameCommands, BadOrMissingFlagsDoNotShowThePreviousGames) {
    cSC_GQ::Training_Set();
    Fetch();
    Upload();
    // The first game left flags 1, 0, 1. Now 7 is unknown and the third flag is missing, so both
    // read as not correct; a flag left over from before would show question 2 as Y.
    peer.Answer(CID::TRAINING_GQ_UPLOAD, Results(Bytes{7, 1}));
    Upload();

    EXPECT_EQ(Flags(), "--Y--");
    EXPECT_THAT(application.traces, ElementsAre("Unknown: 7", testing::StartsWith("Error: ")));
    // Bad flags are only traced, and the rest of the results still count.
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(GameCommands, ResultsWhoseAnswersDoNotFitTheGameAreRefusedAndChangeNothing) {
    constexpr int kTop = TID::TOP_BOTTOM_QUESTIONS_TOP;
    constexpr int kAnswersTop = TID::TOP_BOTTOM_ANSWERS_TOP;
    const Elements slots = NumberedSlots(3, kTop, false);
    // Match answers read as pairs of question and option: ACBACB is A-C, B-A, C-B. BACBAC has the
    // same pairs but not in question order, and in ACBACD the D lies beyond the three options.
    const Bytes match = GameBlock(TID::QX_GAME_CLICK_AND_MATCH, slots);
    const Bytes click = GameBlock(TID::QX_GAME_MULTIPLE_CLICK, NumberedSlots(3, kAnswersTop, true));
    const Bytes statements = GameBlock(TID::QX_GAME_TRUE_OR_FALSE, slots);
    // Two, four and three options, of every layout.
    const Bytes choice =
        ChoiceBlock({NumberedChoice(2, kTop, false), NumberedChoice(4, kAnswersTop, true, 2),
                     NumberedChoice(3, kTop, true, 6)});
    // The count is written into the block separately from the text, so a row can make it disagree
    // with the game, as 1011 with 4 does.
    const auto answered = [](const std::string& answers, int count = 3) {
        return AnswersBlock(count, answers);
    };
    const struct {
        int style;
        // Refers to the blocks above, which must outlive the table; the answers are held by value
        // because they are temporaries.
        const Bytes& questions;
        Bytes correct;
        bool fits;
    } cases[]{
        {TID::QX_GAME_CLICK_AND_MATCH, match, answered("ACBACB"), true},
        {TID::QX_GAME_CLICK_AND_MATCH, match, answered("ACBACBAA"), false},
        {TID::QX_GAME_CLICK_AND_MATCH, match, answered("BACBAC"), false},
        {TID::QX_GAME_CLICK_AND_MATCH, match, answered("ACBACD"), false},
        {TID::QX_GAME_MULTIPLE_CHOICE, choice, answered("132"), true},
        {TID::QX_GAME_MULTIPLE_CHOICE, choice, answered("232"), false},
        {TID::QX_GAME_MULTIPLE_CHOICE, choice, answered("142"), false},
        {TID::QX_GAME_MULTIPLE_CHOICE, choice, answered("13"), false},
        {TID::QX_GAME_MULTIPLE_CLICK, click, answered("CAB"), true},
        {TID::QX_GAME_MULTIPLE_CLICK, click, answered("CAD"), false},
        {TID::QX_GAME_MULTIPLE_CLICK, click, answered("cab"), false},
        {TID::QX_GAME_TRUE_OR_FALSE, statements, answered("101"), true},
        // As a mutating proxy once let it through: control bytes before the answers.
        {TID::QX_GAME_TRUE_OR_FALSE, statements, answered(std::string(9, '\x01') + "101"), false},
        {TID::QX_GAME_TRUE_OR_FALSE, statements, answered("1\xC3\xA9"), false},
        {TID::QX_GAME_TRUE_OR_FALSE, statements, answered("102"), false},
        {TID::QX_GAME_TRUE_OR_FALSE, statements, answered("1011", 4), false},
        {TID::QX_GAME_TRUE_OR_FALSE, statements, answered("101", 2), false},
        {TID::QX_GAME_TRUE_OR_FALSE, statements,
         ElementWriter().U8(3).MyString("101").U8(0).Close(), false},
        {TID::QX_GAME_TRUE_OR_FALSE, statements, cBE::CreateZeroSizeHeader(), false},
    };
    cSC_GQ::Training_Set();
    // The last answers that were accepted. The first row fits, so there is something to keep
    // before the first refusal.
    Bytes kept;
    for (int index = 0; const auto& [style, gameQuestions, correctAnswers, fits] : cases) {
        SCOPED_TRACE(testing::Message() << "case " << index++);
        questions = gameQuestions;
        peer.Answer(CID::TRAINING_GQ_GET,
                    ElementWriter().U16(style).U8(0).BE(questions).Binary(DigitGlyphBlock()));
        // A refused reply carries a different count and score, 1 and 999, so storing either of
        // them would show in the last checks.
        peer.Answer(CID::TRAINING_GQ_UPLOAD, ElementWriter()
                                                 .U8(fits ? 2 : 1)
                                                 .S3B(fits ? 125000 : 999)
                                                 .BE(correctAnswers)
                                                 .U8(3)
                                                 .Binary(Bytes{1, 0, 1}));
        calls.clear();
        Fetch();
        Upload();
        if (fits) {
            EXPECT_THAT(calls, ElementsAre(testing::_, "uploaded"));
            EXPECT_THAT(application.faults, IsEmpty());
            kept = correctAnswers;
        } else {
            // Only the fetch called back; a refused upload must not report that it was done.
            EXPECT_THAT(calls, ElementsAre(testing::_));
            EXPECT_THAT(application.TakeFaults(),
                        ElementsAre(HasSubstr("The correct answers do not fit the game")));
            // Clears the error left by the refusal before the next row sends its own commands.
            ClearErrors();
        }
        // After a refusal this is still the block of an earlier row, even one of another style.
        EXPECT_EQ(cGameCorrect::GetAnswerData_Correct(), kept);
        EXPECT_EQ(cGameResults::GetGame_CorrectAndQuestionCount(), "2/3");
        EXPECT_EQ(cGameResults::GetFinalScore(), "12.5000");
    }
}

// With no mode set, Fetch raises a fault and sends nothing, so the ids collected below begin with
// the first mode.
TEST_F(GameCommands, ModeChoosesTheCommands) {
    Fetch();
    EXPECT_THAT(application.TakeFaults(), ElementsAre(EndsWith("Shouldn't get here!")));

    std::vector<int> sent;
    // Every request is refused from here on, which does not stop Upload from sending: each mode
    // gives a get id and then an upload id.
    peer.SpoilNext(mischief::ReturnCode(RC::GQ_CHUNK_MISMATCH), ScriptedPeer::kAlways);
    for (const auto set : {cSC_GQ::QX_Group_Set, cSC_GQ::QX_Knockout_Set, cSC_GQ::QX_Levels_Set,
                           cSC_GQ::QX_Testing_Set, cSC_GQ::Training_Set}) {
        set();
        Fetch();
        Upload();
    }
    for (const PeerRequest& request : peer.requests) {
        sent.push_back(request.commandId);
    }
    EXPECT_THAT(sent, ElementsAre(2010, 2012, 2110, 2112, 2210, 2212, 2301, 2302, 510, 512));
}

// Either refusal ends in a message and not in a fault, and pressing Okay on the second takes the
// player home.
TEST_F(GameCommands, GameThatTheServerHasLostLeadsHome) {
    cSC_GQ::Training_Set();
    peer.Refuse(CID::TRAINING_GQ_GET, RC::GQ_CHUNK_MISMATCH);
    peer.Refuse(CID::TRAINING_GQ_UPLOAD, RC::GQ_RETRY_ILLEGAL);
    Fetch();
    Upload();

    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(application.faults, IsEmpty());
    ASSERT_EQ(application.messages.size(), 2U);
    EXPECT_EQ(application.messages[1].szTitle, "Game Server Reset");
    application.messages[1].cbOkay();
    EXPECT_EQ(application.calls.back(), "ssHome(false)");
}

TEST_F(GameCommands, NothingIsKeptOfABrokenReply) {
    cSC_GQ::Training_Set();
    Bytes damaged = questions;
    // Flips a single bit inside the question block, while the glyphs after it stay good.
    damaged.at(4) ^= 8;
    // The four replies have no glyph block, a damaged question block, an empty glyph block and a
    // glyph block of unknown kind 99. Each gives one fault and no callback.
    for (const ElementWriter& reply :
         {Questions(questions), Questions(damaged).Binary(DigitGlyphBlock()),
          Questions(questions).Binary(Bytes{}), Questions(questions).Binary(Bytes{99, 0})}) {
        peer.Answer(CID::TRAINING_GQ_GET, reply);
        Fetch();
        EXPECT_EQ(application.TakeFaults().size(), 1U);
    }
    // Stops after the score. The 2 and 125000 do arrive, but nothing is stored until the reply has
    // been read to its end, so the totals stay at 0/0.
    peer.Answer(CID::TRAINING_GQ_UPLOAD, ElementWriter().U8(2).S3B(125000));
    Upload();

    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(cGameResults::GetGame_CorrectAndQuestionCount(), "0/0");
    EXPECT_EQ(cGameResults::GetFinalScore_Float(), 0);
}

TEST_F(GameCommands, AnUnansweredUploadIsSentOnceMoreAsItWasAndOnlyForItsOwnPlayer) {
    constexpr char kRecord[] = "LS_GQ_Upload.live";
    cSC_GQ::Training_Set();
    Fetch();
    // Uploads without getting an answer, which leaves the upload kept for later, and returns the
    // exact bytes sent so that the resend can be compared with them.
    const auto unanswered = [&] {
        peer.SpoilNext(mischief::Status(G::BC_RESPONSE_ERROR));
        Upload();
        ClearErrors();
        return peer.requests.back().data;
    };
    const auto resend = [&] {
        // Emptied first, so that whatever is in the list afterwards came from the resend.
        peer.requests.clear();
        return cSC_GQ_Upload::ResendKept([this] { calls.emplace_back("resent"); });
    };

    const Bytes first = unanswered();
    // Blanks the review copy, so the time, answers and questions checked below can only have come
    // back from the kept record.
    cGameCorrect::SaveAll(0, {}, {}, {}, 0, {});
    EXPECT_TRUE(resend());
    peer.Settle();
    ASSERT_EQ(peer.requests.size(), 1U);
    EXPECT_EQ(peer.requests[0].data, first);
    EXPECT_EQ(cGameResults::GetGame_TimeTaken(), "12.030");
    EXPECT_EQ(cGameCorrect::GetAnswerData_User(), given);
    EXPECT_EQ(cGameCorrect::GetQuestions(), questions);
    EXPECT_FALSE(resend()) << "answered, so no longer kept";

    // Another player's is not sent, nor a damaged one; and neither is a fault.
    const Callback spoils[] = {[] { cUPID::Set(Bytes(G::LENGTH_UPID, 9)); },
                               [&] { files.contents.at(kRecord).at(9) ^= 1; }};
    for (const Callback& spoil : spoils) {
        // Taken before the spoil, because the first one replaces the player and the next round
        // needs the old one back.
        const Bytes player = cUPID::Get();
        unanswered();
        spoil();
        EXPECT_FALSE(resend());
        // A record that can't be used is deleted, not left for another try.
        EXPECT_FALSE(files.contents.contains(kRecord));
        cUPID::Set(player);
    }
    EXPECT_THAT(peer.requests, IsEmpty());

    // A game that a full disk could not keep is kept in memory in place of the game before it,
    // and sent until the server answers it.
    unanswered();
    id.back() = 7;
    files.full = true;
    const Bytes kept = unanswered();
    EXPECT_FALSE(files.contents.contains(kRecord));
    // The first resend goes unanswered and must leave the game kept; the second is answered, after
    // which nothing is left to send.
    for (const bool answered : {false, true}) {
        if (!answered) {
            peer.SpoilNext(mischief::Status(G::BC_RESPONSE_ERROR));
        }
        EXPECT_TRUE(resend());
        peer.Settle();
        ClearErrors();
        ASSERT_EQ(peer.requests.size(), 1U);
        EXPECT_EQ(peer.requests[0].data, kept);
    }
    EXPECT_FALSE(resend());
    // Three resends went out but only two were answered, and the callback runs for those alone.
    EXPECT_THAT(calls, ElementsAre("3 of style 1", "resent", "resent"));
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(GameCommands, GameIdOfTheWrongLengthIsNeverSent) {
    cSC_GQ::Training_Set();
    // Ten bytes in place of eleven. Both commands are tried, yet a single fault is recorded and
    // the peer sees no request.
    id.pop_back();
    Fetch();
    Upload();

    EXPECT_THAT(application.faults, ElementsAre(HasSubstr("Length mismatch")));
    EXPECT_THAT(peer.requests, IsEmpty());
}

}  // namespace
}  // namespace quorvex::test
