/*
 * Tests how a client builds a knockout match from poll replies: names are appended, result records
 * are merged into rounds, and one round is handed to the page. The fixture sets a reply at the
 * fake peer, sends the poll and settles, so checks see both the request and the held match. That
 * match is static state shared by successive polls, and a poll tells the server how much of it is
 * already there. Batching is tested on separate match objects, while ranking and join codes need
 * no link at all.
 */
#include "knockout/match_state.h"

#include <span>

#include <gmock/gmock.h>

#include "knockout/join_code.h"
#include "link/server_address.h"
#include "protocol/command_ids.h"
#include "protocol/element_reader.h"
#include "protocol/return_codes.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Twelve letters, the length that cMatch::Compress accepts.
constexpr char kCode[] = "ABCDEFGHIJKL";

/// One result record: the player, then the packed score, least significant byte first.
Bytes Record(int player, int sequence, int score) {
    // With the player's byte a record takes five bytes, so three results make 15. The sum is
    // unsigned, which lets the shifts below take it apart without a sign.
    const std::uint32_t packed = static_cast<std::uint32_t>(sequence) * G::DBM_SEQUENCE + score;
    return {static_cast<std::uint8_t>(player), static_cast<std::uint8_t>(packed),
            static_cast<std::uint8_t>(packed >> 8), static_cast<std::uint8_t>(packed >> 16),
            static_cast<std::uint8_t>(packed >> 24)};
}

Bytes Records(std::initializer_list<Bytes> records) {
    Bytes all;
    for (const Bytes& record : records) {
        all.insert(all.end(), record.begin(), record.end());
    }
    return all;
}

// With both defaults the packed value is 0, which stands for no result. Entry(1, 1, 0) differs
// from that: it is a result whose score is zero.
MatchEntry Entry(int player, int sequence = 0, int score = 0) {
    return {player, static_cast<cDBM_Score::Packed>(sequence) * G::DBM_SEQUENCE +
                        static_cast<cDBM_Score::Packed>(score)};
}

/// A reply to the poll, field by field.
struct PollReply {
    /// 99 for a first reply, which brings the description and the limits.
    int echo = cSC_Knockout_Match::kNoneYet;
    std::vector<std::string> names{};
    int marker = G::MATCH_MARKER;
    bool unchanged = false;
    int counter = 7;
    int rounds = 1;
    /// Player number, status, round.
    std::optional<std::array<int, 3>> you{};
    // How many result bytes the server takes the client to hold; the records in `results` start at
    // that offset. Left unset, the reply has no results part.
    std::optional<int> assumed{};
    Bytes results{};

    ElementWriter Write() const {
        ElementWriter reply;
        reply.U8(echo);
        if (echo == cSC_Knockout_Match::kNoneYet) {
            reply.MyString("Class 4B").U8(5).MB(true);
        }
        reply.U8(static_cast<int>(names.size()));
        for (const std::string& name : names) {
            reply.MyString(name);
        }
        reply.U16(marker).MB(unchanged);
        // An unchanged reply ends here. Names come before the marker and so still arrive, but
        // rounds, user and results are left out.
        if (unchanged) {
            return reply;
        }
        reply.U16(counter).U8(rounds).MB(you.has_value());
        if (you) {
            // The 12345 is the practice score that the page is handed for the user.
            reply.U8((*you)[0]).U8((*you)[1]).U8((*you)[2]).U32(12345).U8(1).U8(3);
        }
        reply.MB(assumed.has_value());
        if (assumed) {
            // The byte count is a field of its own ahead of the block, and a test may give a block
            // that is no multiple of five.
            reply.U16(*assumed).U16(static_cast<int>(results.size())).Binary(results);
        }
        return reply;
    }
};

class MatchState : public LinkFixture {
protected:
    // The held match is tied to the user id, so each test starts from a known one.
    MatchState() { cUPID::Set(Bytes(21, 9)); }

    /// Polls with that reply, and keeps what the page would be handed.
    void Poll(const PollReply& reply, int round = 0, const std::string& code = kCode) {
        // The answer is set before the poll goes out, and Settle lets the exchange finish, so
        // `handed` can be checked as soon as this returns.
        peer.Answer(CID::QX_KNOCKOUT_MATCH, reply.Write());
        cSCB_Knockout_Match::Go([this](const MatchRound& match) { handed.push_back(match); },
                                CID::QX_KNOCKOUT_MATCH, code, round);
        peer.Settle();
    }

    static std::vector<int> Players(int round) {
        std::vector<int> players;
        for (const MatchEntry& entry : cSCB_Knockout_Match::Held().Entries(round)) {
            players.push_back(entry.nPlayer);
        }
        return players;
    }

    /// What the last poll asked for after the code, each field after its type: players, counter
    /// and result bytes held.
    Bytes LastRequest() const {
        const Bytes& data = peer.requests.back().data;
        // The three fields take 8 bytes: 2 for the player count and 3 for each of the two 16-bit
        // numbers. The single byte behind them is left out.
        return ToBytes(ByteView(data).subspan(data.size() - 9, 8));
    }

    const PollReply fiveJoined{.names = {"Ada", "Ben", "Cy", "Dee", "Eve"}};
    std::vector<MatchRound> handed;
};

TEST_F(MatchState, MergesResultsIntoRoundsAndAdvancesAllButTheLowest) {
    PollReply first = fiveJoined;
    first.rounds = 2;
    first.you = {{3, G::DBM_STATUS_PLAYING, 0}};
    first.assumed = 0;
    first.results = Records({Record(0, 1, 700), Record(1, 2, 500), Record(2, 3, 900)});
    Poll(first);
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].szDescription, "Class 4B");
    EXPECT_EQ(handed[0].nPlayers, 5);
    EXPECT_EQ(handed[0].nRounds, 2);
    EXPECT_EQ(handed[0].nPlayer_You, 3);
    EXPECT_EQ(handed[0].nPractice_Score, 12345);
    EXPECT_THAT(handed[0].entries, ElementsAre(Entry(0, 1, 700), Entry(1, 2, 500), Entry(2, 3, 900),
                                               Entry(3), Entry(4)));
    // Player 1's 500 is the lowest of the three results, so 0 and 2 move on and 1 has to wait for
    // a lower one.
    EXPECT_THAT(Players(1), ElementsAre(0, 2));

    // The reply repeats one record that is held; a tie ranks the later result lower.
    const PollReply second{
        .echo = 5,
        .rounds = 2,
        .assumed = 10,
        .results = Records({Record(2, 3, 900), Record(3, 4, 500), Record(4, 5, 800)})};
    // The server assumes 10 bytes where 15 are held, so its first record overlaps and only two are
    // new: 10 + 15 = 25 bytes. Player 3 ties with player 1 at 500 but came later, so 1 moves on
    // and 3 stays. Player 4 moves on with 800.
    Poll(second, 1);
    // Read as type and value, low byte first: 5 players, counter 7, 15 result bytes.
    EXPECT_EQ(LastRequest(), (Bytes{10, 5, 11, 7, 0, 11, 15, 0}));
    EXPECT_THAT(Players(1), ElementsAre(0, 2, 1, 4));
    EXPECT_EQ(cSCB_Knockout_Match::Held().ResultBytesHeld(), 25);
    EXPECT_EQ(handed.back().nRound, 1);
    EXPECT_THAT(handed.back().entries, ElementsAre(Entry(0), Entry(2), Entry(1), Entry(4)));
    EXPECT_FALSE(handed.back().bIncludeYou) << "a changed reply without the user clears them";

    // A player's next record lands in the next round, whichever reply brings it.
    Poll({.echo = 5, .rounds = 2, .assumed = 25, .results = Record(1, 1, 300)}, 1);
    // Player 1 already has a result in round 0, so the 300 goes into round 1, although the record
    // itself names no round.
    EXPECT_THAT(handed.back().entries, ElementsAre(Entry(0), Entry(2), Entry(1, 1, 300), Entry(4)));
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(MatchState, AnUnchangedReplyStillBringsNamesAndHandsTheHeldRound) {
    Poll(fiveJoined);
    Poll({.echo = 5, .names = {"Fay"}, .unchanged = true});
    ASSERT_EQ(handed.size(), 2U);
    // Fay follows the five held names as number 5 and gets an entry in the round, even though the
    // reply says that nothing changed.
    EXPECT_EQ(handed[1].nPlayers, 6);
    EXPECT_EQ(cDBM_Players::Get(5), "Fay");
    EXPECT_EQ(handed[1].entries.size(), 6U);
    EXPECT_EQ(handed[1].szDescription, "Class 4B");
}

TEST_F(MatchState, AReplyThatFailsAnyCheckChangesNothing) {
    PollReply held = fiveJoined;
    held.rounds = 2;
    held.assumed = 0;
    held.results = Records({Record(0, 1, 700), Record(1, 2, 500), Record(2, 3, 900)});
    // These 15 bytes, five players and two rounds are the state that each bad reply has to leave
    // as it is.
    Poll(held);

    // The numbers behind the faults: an offset of 20 lies past the 15 bytes held; 3 bytes are no
    // whole record; players run from 0 to 29; 5 held names and 26 new ones make 31; and names
    // meant to follow 7 do not fit behind 5.
    const struct {
        const char* name;
        PollReply reply;
        const char* fault;
    } cases[] = {
        {"assumes more than is held",
         {.echo = 5, .assumed = 20, .results = Record(3, 4, 100)},
         "nBinaryScores_Client > g_nBinaryScores_Client (20,15)"},
        {"a broken record",
         {.echo = 5, .assumed = 15, .results = Bytes{3, 1, 2}},
         "nBinaryScores % 5 not zero! (3)"},
        {"a player beyond thirty",
         {.echo = 5, .assumed = 15, .results = Record(30, 4, 100)},
         "Unhandled (30)"},
        {"a round beyond the last", {.echo = 5, .rounds = 30}, "Unhandled (30)"},
        {"names beyond thirty",
         {.echo = 5, .names = std::vector<std::string>(26, "Zed")},
         "nPlayers > ARRAY (31,30)"},
        {"names after a gap", {.echo = 7, .names = {"Zed"}}, "(7,5)"},
        {"no marker", {.echo = 5, .marker = 1}, "Match marker mismatch (18392,1)"},
    };
    for (const auto& bad : cases) {
        handed.clear();
        Poll(bad.reply);
        EXPECT_THAT(handed, IsEmpty()) << bad.name;
        // Taking the faults also empties the list, so each case is judged by its own single fault.
        EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr(bad.fault))) << bad.name;
        const cSC_Knockout_Match& match = cSCB_Knockout_Match::Held();
        EXPECT_EQ(match.ResultBytesHeld(), 15) << bad.name;
        EXPECT_EQ(match.PlayersHeld(), 5) << bad.name;
        // Most of the bad replies say one round, so a count taken over before the failing check
        // would show here as 1.
        EXPECT_EQ(match.Rounds(), 2) << bad.name;
        EXPECT_THAT(Players(1), ElementsAre(0, 2)) << bad.name;
    }

    // And the match goes on as before.
    Poll({.echo = 5, .rounds = 2, .assumed = 15, .results = Record(0, 4, 650)});
    // Player 0's second record belongs to the next round: the 700 stays in round 0 and the 650 is
    // held in round 1. One result alone has nobody below it, so nobody reaches round 2.
    EXPECT_THAT(Players(1), ElementsAre(0, 2));
    EXPECT_THAT(handed.back().entries.front(), Entry(0, 1, 700));
    EXPECT_THAT(Players(2), IsEmpty());
    EXPECT_EQ(cSCB_Knockout_Match::Held().Entries(1).front(), Entry(0, 4, 650));
}

TEST_F(MatchState, TheHeldMatchBelongsToOneCodeAndOneUser) {
    Poll(fiveJoined);
    Poll({.echo = 5, .unchanged = true});
    EXPECT_EQ(LastRequest(), (Bytes{10, 5, 11, 7, 0, 11, 0, 0})) << "the same match asks for news";

    // A new id drops the held match, so the next request gives 99 for no players yet and 0 for
    // both the counter and the result bytes. The other code further down has the same effect.
    cUPID::Set(Bytes(21, 8));
    Poll(fiveJoined);
    EXPECT_EQ(LastRequest(), (Bytes{10, 99, 11, 0, 0, 11, 0, 0})) << "another user starts afresh";

    Poll(fiveJoined, 0, "LKJIHGFEDCBA");
    EXPECT_EQ(LastRequest(), (Bytes{10, 99, 11, 0, 0, 11, 0, 0})) << "another code starts afresh";
}

TEST_F(MatchState, AReplyAboutAnotherMatchThanTheOneHeldIsDropped) {
    peer.Answer(CID::QX_KNOCKOUT_MATCH, fiveJoined.Write());
    cSCB_Knockout_Match::Go([this](const MatchRound& match) { handed.push_back(match); },
                            CID::QX_KNOCKOUT_MATCH, kCode, 0);
    // This asks for another code while the first reply is still on its way, which switches the
    // held match. The one round handed is the empty one of the new code; the late reply reaches
    // neither the page nor the held match, and raises no fault.
    cSCB_Knockout_Match::Round([this](const MatchRound& match) { handed.push_back(match); },
                               "LKJIHGFEDCBA", 0);
    peer.Settle();
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].nPlayers, 0);
    EXPECT_EQ(cSCB_Knockout_Match::Held().PlayersHeld(), cSC_Knockout_Match::kNoneYet);
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST_F(MatchState, AMatchThatIsGoneSaysSoAndHandsNothing) {
    // Both codes lead to the same message and hand over no round. BUSY, further down, is treated
    // as an ordinary unexpected code and ends in a fault with its number.
    for (const int code : {RC::BAD, RC::FBM}) {
        peer.Refuse(CID::QX_KNOCKOUT_MATCH, code);
        cSCB_Knockout_Match::Go([this](const MatchRound& match) { handed.push_back(match); },
                                CID::QX_KNOCKOUT_MATCH, kCode, 0);
        peer.Settle();
    }
    EXPECT_THAT(handed, IsEmpty());
    ASSERT_EQ(application.messages.size(), 2U);
    EXPECT_EQ(application.messages[1].sz1, "Sorry, that Match doesn't exists anymore!");

    peer.Refuse(CID::QX_KNOCKOUT_MATCH, RC::BUSY);
    cSCB_Knockout_Match::Go([](const MatchRound&) {}, CID::QX_KNOCKOUT_MATCH, kCode, 0);
    peer.Settle();
    EXPECT_THAT(application.TakeFaults(), ElementsAre(HasSubstr("Unhandled (3)")));
}

/// One result as the server released it, with the server's round count once it is in.
struct Released {
    Bytes record;
    // In the list below this rises with the third result of the newest round: to 2 with Cy's 300,
    // to 3 with Dev's 200 and to 4 with Eli's 700.
    int rounds;
};

/// A match of five to its winner, 0 Ana, 1 Ben, 2 Cy, 3 Dev and 4 Eli, in the order played. Ana
/// and Ben play round 2 before Eli has played round 1, and Eli catches up.
const std::vector<Released> kFiveToTheirWinner = {
    {Record(0, 1, 900), 1}, {Record(1, 2, 500), 1}, {Record(2, 3, 300), 2}, {Record(4, 4, 700), 2},
    {Record(3, 5, 400), 2}, {Record(1, 1, 600), 2}, {Record(0, 2, 800), 2}, {Record(3, 3, 200), 3},
    {Record(0, 1, 500), 3}, {Record(1, 2, 400), 3}, {Record(4, 4, 900), 3}, {Record(4, 3, 700), 4},
    {Record(4, 1, 800), 4}, {Record(0, 2, 600), 4},
};

/// Every round as a game shows it: each row best first, as player:score, with "out" or "winner"
/// where the row is marked so.
std::vector<std::vector<std::string>> Boards(const cSC_Knockout_Match& match) {
    std::vector<std::vector<std::string>> boards;
    for (int round = 0; round < match.Rounds(); ++round) {
        const MatchRound shown = match.Round(round);
        cSort_Match_Scores ranking;
        ranking.Load(shown.entries);
        // Only one list is added per pass, so the reference stays valid while its rows are filled.
        std::vector<std::string>& rows = boards.emplace_back();
        for (int rank = 0; rank < ranking.Count(); ++rank) {
            const int player = ranking.Player(rank);
            // The winner is tested first, because the only result of a round is both its best and
            // its lowest, and Out would claim it too.
            rows.push_back(std::to_string(player) + ":" + std::to_string(ranking.Score(rank)) +
                           (ranking.Winner(shown.IsDecidedFinal(), player) ? " winner"
                            : ranking.Out(true, player)                    ? " out"
                                                                           : ""));
        }
    }
    return boards;
}

/// Merges the next results of the match as one reply.
void Merge(cSC_Knockout_Match& match, std::span<const Released> batch) {
    // Echo and offset are read from the match itself, so a batch continues where the match stands,
    // without overlap. A fresh match gives 99, which turns the reply into a first one with
    // description and names.
    PollReply reply{.echo = match.PlayersHeld(),
                    .rounds = batch.empty() ? 1 : batch.back().rounds,
                    .assumed = match.ResultBytesHeld()};
    if (reply.echo == cSC_Knockout_Match::kNoneYet) {
        reply.names = {"Ana", "Ben", "Cy", "Dev", "Eli"};
    }
    for (const Released& released : batch) {
        reply.results.insert(reply.results.end(), released.record.begin(), released.record.end());
    }
    ElementReader data;
    // The two calls report in opposite senses: Setup has to answer false and RD true. A failed
    // ASSERT leaves only this helper; the calling test runs on.
    ASSERT_FALSE(data.Setup(reply.Write().Close()));
    ASSERT_TRUE(match.RD(data));
}

TEST_F(MatchState, EveryBatchingOfTheSameResultsShowsTheSameBoards) {
    const std::span<const Released> played(kFiveToTheirWinner);
    // What a game shows that gets the first n results in one reply.
    std::vector<std::vector<std::vector<std::string>>> whole;
    // Fourteen results give 15 states, and whole[n] holds the boards after the first n of them.
    for (std::size_t count = 0; count <= played.size(); ++count) {
        cSC_Knockout_Match match;
        Merge(match, played.first(count));
        whole.push_back(Boards(match));
    }
    // A player goes on once somebody ranks lower: Ana with Ben's 500, Ben with Cy's 300, then Eli
    // and Dev with their own 700 and 400. Cy stays behind as the lowest.
    EXPECT_THAT(whole[5].at(1), ElementsAre("0:0", "1:0", "4:0", "3:0"))
        << "round 2, before anyone has played it, lists the players as they went on";
    EXPECT_THAT(whole[10].at(2), ElementsAre("0:500", "1:400 out"));
    EXPECT_THAT(whole.back().at(3), ElementsAre("4:800 winner", "0:600 out"));

    // Each bit of `cuts` ends a reply after that result.
    const std::uint32_t gaps = static_cast<std::uint32_t>(played.size()) - 1;
    // Thirteen gaps give 8192 ways to cut. With cuts = 5, bits 0 and 2 are set, and the replies
    // hold result 1, results 2 to 3 and results 4 to 14.
    for (std::uint32_t cuts = 0; cuts < (1U << gaps); ++cuts) {
        cSC_Knockout_Match match;
        // The names come in a reply without results, so each batch below is merged into a match
        // that already has its players.
        Merge(match, {});
        std::size_t start = 0;
        for (std::size_t end = 1; end <= played.size(); ++end) {
            // No gap follows the last result, so the closing reply is merged whatever the bits
            // say.
            if (end < played.size() && (cuts & (1U << (end - 1))) == 0) {
                continue;
            }
            Merge(match, played.subspan(start, end - start));
            start = end;
            ASSERT_EQ(Boards(match), whole[end]) << "replies cut at " << cuts << ", after " << end;
        }
    }
    EXPECT_THAT(application.faults, IsEmpty());
}

TEST(MatchRanking, RanksByScoreThenSequenceAndMarksTheOutAndTheWinner) {
    // Results come first, by score and then by lower sequence, followed by entries without a
    // result in their given order, and zero scores at the end. Out marks the lowest result, unless
    // the round has a single entry.
    const struct {
        const char* name;
        std::vector<MatchEntry> entries;
        std::vector<int> ranked;
        std::optional<int> out;
        std::optional<int> winner;
    } cases[] = {
        {"no results keep their order", {Entry(4), Entry(1), Entry(2)}, {4, 1, 2}, {}, {}},
        {"the earlier of equal scores first",
         {Entry(0, 5, 500), Entry(1, 2, 500), Entry(2, 3, 900)},
         {2, 1, 0},
         0,
         2},
        {"results before entries without one, zero scores last",
         {Entry(0), Entry(1, 1, 0), Entry(2, 2, 40), Entry(3)},
         {2, 0, 3, 1},
         1,
         2},
        {"a single entry is never out", {Entry(7, 1, 100)}, {7}, {}, 7},
        {"one result of two is out and winning", {Entry(0), Entry(1, 1, 5)}, {1, 0}, 1, 1},
    };
    // This plain TEST has no fixture to collect faults, so the global count is compared before and
    // after.
    const int faultsBefore = cF::ShownCount();
    for (const auto& round : cases) {
        cSort_Match_Scores ranking;
        ranking.Load(round.entries);
        std::vector<int> ranked;
        ranked.reserve(ranking.Count());
        for (int rank = 0; rank < ranking.Count(); ++rank) {
            ranked.push_back(ranking.Player(rank));
        }
        EXPECT_EQ(ranked, round.ranked) << round.name;
        for (const MatchEntry& entry : round.entries) {
            // An empty optional equals no player number, so a case without anyone out or winning
            // expects false for each entry.
            EXPECT_EQ(ranking.Out(true, entry.nPlayer), round.out == entry.nPlayer) << round.name;
            EXPECT_EQ(ranking.Winner(true, entry.nPlayer), round.winner == entry.nPlayer)
                << round.name;
            EXPECT_FALSE(ranking.Winner(false, entry.nPlayer)) << round.name;
        }
    }
    EXPECT_EQ(cF::ShownCount(), faultsBefore) << "entries without a result rank alike";
}

TEST(JoinCode, IsTakenFromWhatIsTypedAndShownInGroups) {
    // Case, spaces and hyphens do not matter, but twelve letters have to remain. Eleven, thirteen,
    // or ten with two digits give an empty code, as does having no text.
    const std::pair<std::optional<std::string>, std::string> typed[] = {
        {"abcd efgh ijkl", "ABCDEFGHIJKL"},
        {"ABCD-EFGH-IJKL", "ABCDEFGHIJKL"},
        {"ABCDEFGHIJK", ""},
        {"ABCDEFGHIJKLM", ""},
        {"ABCDEFGHIJ12", ""},
        {std::nullopt, ""},
    };
    for (const auto& [text, code] : typed) {
        EXPECT_EQ(cMatch::Compress(text), code) << text.value_or("(none)");
    }
    EXPECT_EQ(cMatch::Format("ABCDEFGHIJKL"), "ABCD EFGH IJKL");
    EXPECT_EQ(cMatch::Format("ABCD EFGH IJKL"), "ABCD EFGH IJKL");
    EXPECT_EQ(cMatch::Format("ABCDEFGHIJK"), "ABCDEFGHIJK");
    // This text has twelve characters counting its spaces and is regrouped into its ten letters,
    // while the eleven letters above stay as they are.
    EXPECT_EQ(cMatch::Format("AB CDEFGH IJ"), "ABCD EFGH IJ");
}

}  // namespace
}  // namespace quorvex::test
