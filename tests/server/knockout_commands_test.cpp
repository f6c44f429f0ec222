#include <csignal>
#include <map>
#include <set>
#include <thread>

#include <gmock/gmock.h>

#include "protocol/constants.h"
#include "server/accounts/player_store.h"
#include "server/games/game_desk.h"
#include "server/knockout/bracket.h"
#include "server/questions/marking.h"
#include "server/store/database.h"
#include "support/account_requests.h"
#include "support/direct_server.h"
#include "support/game_client.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/small_disk.h"

namespace quorvex::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using namespace std::chrono_literals;

constexpr int kNoNamesHeld = 99;

/// A caller's own standing, from the match reply.
struct Standing {
    int number = 0;
    int status = 0;
    int round = 0;
    int practiceScore = 0;
    int practicesUsed = 0;
    int practicesAllowed = 0;

    bool operator==(const Standing&) const = default;
};

/// One reply to the match command, read field by field.
/// The packed score of the result record that starts at `offset`: a player byte, then four bytes,
/// the lowest first.
std::uint32_t PackedScoreAt(ByteView results, std::size_t offset) {
    const ByteView score = results.subspan(offset + 1, 4);
    return score[0] | score[1] << 8 | score[2] << 16 | static_cast<std::uint32_t>(score[3]) << 24;
}

struct MatchReply {
    int namesEcho = 0;
    std::string description;
    int maximumPlayers = 0;
    bool copyAllowed = false;
    std::vector<std::string> names;
    bool unchanged = false;
    int counter = 0;
    int roundCount = 0;
    std::optional<Standing> standing;
    int bytesAssumed = 0;
    Bytes results;
};

MatchReply ReadMatchReply(ElementReader data) {
    MatchReply reply;
    reply.namesEcho = data.U8();
    if (reply.namesEcho == kNoNamesHeld) {
        reply.description = data.MyString();
        reply.maximumPlayers = data.U8();
        reply.copyAllowed = data.MB();
    }
    reply.names.resize(data.U8());
    for (std::string& name : reply.names) {
        name = data.MyString();
    }
    EXPECT_EQ(data.U16(), G::MATCH_MARKER);
    reply.unchanged = data.MB();
    if (!reply.unchanged) {
        reply.counter = data.U16();
        reply.roundCount = data.U8();
        if (data.MB()) {
            reply.standing =
                Standing{data.U8(), data.U8(), data.U8(), data.U32(), data.U8(), data.U8()};
        }
        EXPECT_TRUE(data.MB());
        reply.bytesAssumed = data.U16();
        const int length = data.U16();
        reply.results = data.Binary();
        EXPECT_EQ(std::ssize(reply.results), length);
    }
    data.Finished();
    return reply;
}

/// The game's copy of one match, merged from the incremental replies by the game's own rules.
class MatchFollower {
public:
    MatchReply Poll(DirectServer& server, const Bytes& user, const std::string& code) {
        const Bytes request =
            ElementWriter().MyString(code).U8(namesHeld_).U16(counter_).U16(bytesHeld_).Close();
        const CommandReply answer = server.Call(user, CID::QX_KNOCKOUT_MATCH, request);
        EXPECT_TRUE(answer.Okay());
        MatchReply reply = ReadMatchReply(answer.data);
        Merge(reply);
        return reply;
    }

    /// The round lists, each entry a player number and its packed score.
    const std::vector<std::vector<std::pair<int, std::uint32_t>>>& Rounds() const {
        return rounds_;
    }
    int RoundCount() const { return roundCount_; }
    int NamesHeld() const { return namesHeld_; }
    int BytesHeld() const { return bytesHeld_; }
    const std::vector<std::string>& Names() const { return names_; }

    /// The last round whose list holds the player.
    int RoundOf(int number) const {
        int reached = 0;
        for (std::size_t round = 0; round < rounds_.size(); ++round) {
            if (std::ranges::find(rounds_.at(round), number, &Entry::first) !=
                rounds_.at(round).end()) {
                reached = static_cast<int>(round);
            }
        }
        return reached;
    }
    bool HasResultIn(int number, int round) const {
        const auto& entries = rounds_.at(static_cast<std::size_t>(round));
        const auto entry = std::ranges::find(entries, number, &Entry::first);
        return entry != entries.end() && entry->second > 0;
    }

private:
    using Entry = std::pair<int, std::uint32_t>;

    void Merge(const MatchReply& reply) {
        const int first = reply.namesEcho == kNoNamesHeld ? 0 : reply.namesEcho;
        namesHeld_ = first + std::ssize(reply.names);
        names_.resize(static_cast<std::size_t>(namesHeld_));
        std::ranges::copy(reply.names, names_.begin() + first);
        for (int number = 0; number < namesHeld_; ++number) {
            Update(0, number, 0);
        }
        if (reply.unchanged) {
            return;
        }
        counter_ = reply.counter;
        roundCount_ = std::max(roundCount_, reply.roundCount);
        ASSERT_LE(reply.bytesAssumed, bytesHeld_);
        const int length = static_cast<int>(reply.results.size());
        const int skipped = std::min(bytesHeld_ - reply.bytesAssumed, length);
        const int fresh = length - skipped;
        ASSERT_EQ(fresh % 5, 0);
        bytesHeld_ += fresh;
        for (int at = skipped; at < length; at += 5) {
            const int number = reply.results.at(at);
            std::uint32_t packed = 0;
            for (int byte = 4; byte >= 1; --byte) {
                packed = packed << 8 | reply.results.at(at + byte);
            }
            Update(nextRound_[number]++, number, packed);
        }
        for (int round = 0; round < reply.roundCount; ++round) {
            Propagate(round);
        }
        roundCount_ = std::max(roundCount_, 1);
    }

    void Update(int round, int number, std::uint32_t packed) {
        rounds_.resize(std::max(rounds_.size(), static_cast<std::size_t>(round) + 1));
        auto& entries = rounds_.at(static_cast<std::size_t>(round));
        const auto entry = std::ranges::find(entries, number, &Entry::first);
        if (entry == entries.end()) {
            entries.emplace_back(number, packed);
        } else {
            entry->second = std::max(entry->second, packed);
        }
    }

    /// The game's own ranking: the lower score, and of equal scores the later.
    static bool Lower(std::uint32_t a, std::uint32_t b) {
        const std::uint32_t scoreA = a % G::DBM_SEQUENCE;
        const std::uint32_t scoreB = b % G::DBM_SEQUENCE;
        return scoreA < scoreB || (scoreA == scoreB && a / G::DBM_SEQUENCE > b / G::DBM_SEQUENCE);
    }

    void Propagate(int round) {
        if (round >= std::ssize(rounds_)) {
            return;
        }
        std::vector<Entry> scored;
        std::ranges::copy_if(rounds_.at(static_cast<std::size_t>(round)),
                             std::back_inserter(scored),
                             [](const Entry& e) { return e.second > 0; });
        if (scored.size() < 3) {
            return;
        }
        Entry lowest = scored.front();
        for (const Entry& entry : scored) {
            if (Lower(entry.second, lowest.second)) {
                lowest = entry;
            }
        }
        roundCount_ = std::max(roundCount_, round + 2);
        for (const Entry& entry : scored) {
            if (entry.second != lowest.second) {
                Update(round + 1, entry.first, 0);
            }
        }
    }

    int namesHeld_ = kNoNamesHeld;
    int counter_ = G::NRD_FORCE_GET;
    int bytesHeld_ = 0;
    int roundCount_ = 1;
    std::vector<std::string> names_;
    std::vector<std::vector<Entry>> rounds_;
    std::map<int, int> nextRound_;
};

Bytes CreateRequest(int playersCode, int practicesCode = 1, bool includeYou = true,
                    const std::string& description = "Class 3B", const std::string& name = "Ann") {
    const Bytes now = ElementWriter().U8(29).U8(11).U8(26).U8(9).U8(30).Close();
    return ElementWriter()
        .U8(playersCode)
        .U8(0)
        .U8(practicesCode)
        .MB(includeYou)
        .MyString(description)
        .MyString(name)
        .BE(now)
        .Close();
}

Bytes GameRequest(const std::string& code, bool practice) {
    return ElementWriter().MyString(code).MB(practice).Close();
}

Bytes StateRequest(const std::string& code, int namesHeld = kNoNamesHeld, int counter = 0,
                   int bytesHeld = 0) {
    return ElementWriter().MyString(code).U8(namesHeld).U16(counter).U16(bytesHeld).Close();
}

/// A list reply: the codes shown, and the invitation.
struct Listing {
    std::vector<std::string> codes;
    std::optional<std::string> invitation;
};

/// A server called directly, by as many registered players as a test needs.
class KnockoutCommandsTest : public ::testing::Test {
protected:
    std::string Create(const Bytes& user, const Bytes& request = CreateRequest(0)) {
        ElementReader data = server.Call(user, CID::QX_KNOCKOUT_CREATE, request).data;
        EXPECT_FALSE(data.MB());
        std::string code = data.MyString();
        data.Finished();
        return code;
    }

    CommandReply Join(const Bytes& user, const std::string& code, const std::string& name = "Bo",
                      bool fromInvitation = false) {
        return server.Call(
            user, CID::QX_KNOCKOUT_JOIN,
            ElementWriter().MyString(code).MyString(name).MB(fromInvitation).Close());
    }

    /// Creates a match of `size` players, and has them all join in order; the first creates it.
    std::string Gather(int playersCode, int size, int practicesCode = 1) {
        players.clear();
        for (int number = 0; number < size; ++number) {
            players.push_back(server.NewRegisteredPlayer());
        }
        std::string code =
            Create(players.front(), CreateRequest(playersCode, practicesCode, true, "Class", "P0"));
        for (int number = 1; number < size; ++number) {
            EXPECT_TRUE(Join(players.at(number), code, "P" + std::to_string(number)).Okay());
        }
        return code;
    }

    MatchReply State(const Bytes& user, const std::string& code, int namesHeld = kNoNamesHeld,
                     int counter = 0, int bytesHeld = 0) {
        const CommandReply reply = server.Call(user, CID::QX_KNOCKOUT_MATCH,
                                               StateRequest(code, namesHeld, counter, bytesHeld));
        EXPECT_TRUE(reply.Okay());
        return ReadMatchReply(reply.data);
    }

    Standing StandingOf(const Bytes& user, const std::string& code) {
        return State(user, code).standing.value();
    }

    UploadResult Play(const Bytes& user, const std::string& code, int rightCount,
                      int milliseconds = 20'000, bool practice = false) {
        return GameClient(server, user)
            .Play(kKnockoutGames, GameRequest(code, practice), rightCount, milliseconds);
    }

    Listing List(const Bytes& user) {
        ElementReader data =
            server.Call(user, CID::QX_KNOCKOUT_LIST, ElementWriter().U16(0).Close()).data;
        Listing listing;
        EXPECT_TRUE(data.MB());
        listing.codes.resize(data.U8());
        for (std::string& code : listing.codes) {
            code = data.MyString();
            EXPECT_FALSE(data.MyString().empty());
        }
        EXPECT_TRUE(data.MB());
        EXPECT_NE(data.U16(), 0);
        if (data.MB()) {
            listing.invitation = data.MyString();
            EXPECT_FALSE(data.MyString().empty());
        }
        data.Finished();
        return listing;
    }

    DirectServer server;
    std::vector<Bytes> players;
};

TEST_F(KnockoutCommandsTest, CreatingGivesAFreshCodeAndAFirstPlace) {
    const Bytes ann = server.NewRegisteredPlayer();
    const std::string code = Create(ann, CreateRequest(3, 3, true, " Class 3B ", "Ann"));
    EXPECT_THAT(code, ::testing::MatchesRegex("[A-Z]{12}"));
    EXPECT_NE(Create(ann), code);

    const MatchReply reply = State(ann, code);
    EXPECT_EQ(reply.description, " Class 3B ");
    EXPECT_EQ(reply.maximumPlayers, 30);
    EXPECT_TRUE(reply.copyAllowed);
    EXPECT_THAT(reply.names, ElementsAre("Ann"));
    EXPECT_EQ(reply.roundCount, 1);
    EXPECT_EQ(reply.standing, (Standing{0, G::DBM_STATUS_PLAYING, 0, 0, 0, 11}));

    // Without the creator: nobody plays yet, and the creator follows the match all the same.
    const std::string watched = Create(ann, CreateRequest(0, 0, false));
    const MatchReply empty = State(ann, watched);
    EXPECT_THAT(empty.names, IsEmpty());
    EXPECT_EQ(empty.roundCount, 0);
    EXPECT_FALSE(empty.standing.has_value());
    EXPECT_EQ(List(ann).codes.front(), watched);

    const std::pair<Bytes, const char*> refused[] = {
        {CreateRequest(4), "players"},
        {CreateRequest(0, 4), "practices"},
        {CreateRequest(0, 1, true, "  "), "blank description"},
        {CreateRequest(0, 1, true, std::string(25, 'a')), "long description"},
        {CreateRequest(0, 1, true, "Class\n3B"), "control character"},
    };
    for (const auto& [request, what] : refused) {
        EXPECT_EQ(server.Call(ann, CID::QX_KNOCKOUT_CREATE, request).status, G::BC_RESPONSE_BAD_CD)
            << what;
    }
    EXPECT_EQ(server.Call(server.NewPlayer(), CID::QX_KNOCKOUT_CREATE, CreateRequest(0)).returnCode,
              RC::BAD);
    // One address may create so many matches an hour: a class, not a flood.
    int created = 3;
    while (server.Call(ann, CID::QX_KNOCKOUT_CREATE, CreateRequest(0)).Okay()) {
        ++created;
    }
    EXPECT_EQ(created, 200);
    EXPECT_EQ(server.Call(ann, CID::QX_KNOCKOUT_CREATE, CreateRequest(0)).returnCode,
              RC::REQUEST_LIMIT);
    server.Advance(std::chrono::hours(1));
    EXPECT_TRUE(server.Call(ann, CID::QX_KNOCKOUT_CREATE, CreateRequest(0)).Okay());
}

TEST_F(KnockoutCommandsTest, JoiningRefusesBadCodesFullAndEndedMatchesButRestoresAPlace) {
    const std::string code = Gather(0, 5);
    const Bytes late = server.NewRegisteredPlayer();
    EXPECT_EQ(Join(late, "ABCDEFGHIJKL").returnCode, RC::JOIN_MATCH_BAD);
    EXPECT_EQ(Join(late, "").returnCode, RC::JOIN_MATCH_BAD);
    EXPECT_EQ(Join(late, code).returnCode, RC::FULL);
    EXPECT_EQ(Join(server.NewPlayer(), code).returnCode, RC::BAD);

    // Already in, and after Remove All: the same place, even though the match is full.
    EXPECT_TRUE(Join(players.at(3), code, "Other").Okay());
    EXPECT_TRUE(server.Call(players.at(3), CID::QX_KNOCKOUT_REMOVE_ALL).Okay());
    EXPECT_THAT(List(players.at(3)).codes, IsEmpty());
    EXPECT_TRUE(Join(players.at(3), code).Okay());
    EXPECT_THAT(List(players.at(3)).codes, ElementsAre(code));
    EXPECT_EQ(StandingOf(players.at(3), code).number, 3);
    EXPECT_THAT(State(late, code).names, ElementsAre("P0", "P1", "P2", "P3", "P4"));

    // A match that nobody has touched for over a year ends when the next one is created.
    server.Advance(std::chrono::days(401));
    Create(late);
    EXPECT_EQ(Join(late, code).returnCode, RC::FBM);
    const Bytes poll = ElementWriter().MyString(code).U8(99).U16(0).U16(0).Close();
    EXPECT_EQ(server.Call(players.at(1), CID::QX_KNOCKOUT_MATCH, poll).returnCode, RC::FBM);
    EXPECT_THAT(List(players.at(1)).codes, IsEmpty());
}

TEST_F(KnockoutCommandsTest, ADecidedFinalStaysDecidedAndOnlyItsOwnPlayersGetBackIn) {
    // Three of five places, played to a final: P2 is out in round 0, P1 loses the final to P0.
    const std::string code = Gather(0, 3);
    for (const auto& [number, rightCount] : {std::pair(0, 5), {1, 4}, {2, 1}, {0, 5}, {1, 2}}) {
        ASSERT_EQ(Play(players.at(number), code, rightCount).returnCode, RC::OKAY) << number;
    }
    const auto statuses = [&] {
        std::vector<int> seen;
        for (const Bytes& player : players) {
            seen.push_back(StandingOf(player, code).status);
        }
        return seen;
    };
    const std::vector<int> decided = statuses();
    ASSERT_EQ(decided, (std::vector{G::DBM_STATUS_WAITING, G::DBM_STATUS_OUT, G::DBM_STATUS_OUT}));
    const MatchReply before = State(players.at(0), code);

    // A newcomer is told that the match is full, and nothing that anybody sees moves.
    EXPECT_EQ(Join(server.NewRegisteredPlayer(), code).returnCode, RC::FULL);
    EXPECT_EQ(statuses(), decided);
    const MatchReply after = State(players.at(0), code);
    EXPECT_EQ(std::tuple(after.names, after.counter, after.results),
              std::tuple(before.names, before.counter, before.results));

    // Its own players, the loser after Remove All included, come back to their places.
    EXPECT_TRUE(server.Call(players.at(1), CID::QX_KNOCKOUT_REMOVE_ALL).Okay());
    for (const Bytes& player : players) {
        EXPECT_TRUE(Join(player, code).Okay());
    }
    EXPECT_EQ(StandingOf(players.at(1), code).number, 1);
    EXPECT_EQ(statuses(), decided);

    // Before its final is decided, a match with room still takes a newcomer.
    const std::string open = Gather(0, 3);
    for (const auto& [number, rightCount] : {std::pair(0, 5), {1, 4}, {2, 1}, {0, 5}}) {
        ASSERT_EQ(Play(players.at(number), open, rightCount).returnCode, RC::OKAY) << number;
    }
    EXPECT_TRUE(Join(server.NewRegisteredPlayer(), open).Okay());

    // A final of two decided by a game whose time ran out, with the join as the first command
    // since: nobody has asked for the match, and nobody has played.
    const std::string pair = Gather(0, 2);
    GameClient(server, players.at(0)).Start(kKnockoutGames, GameRequest(pair, false));
    ASSERT_EQ(Play(players.at(1), pair, 1).returnCode, RC::OKAY);
    server.Advance(server::GameDesk::kTimeToUpload + 1s);
    EXPECT_EQ(Join(server.NewRegisteredPlayer(), pair).returnCode, RC::FULL);
    EXPECT_THAT(State(players.at(1), pair).names, SizeIs(2));
}

TEST_F(KnockoutCommandsTest, ListsHoldTheLatestEightAndIgnoreHidesOne) {
    const Bytes ann = server.NewRegisteredPlayer();
    std::vector<std::string> codes;
    for (int match = 0; match < 9; ++match) {
        codes.insert(codes.begin(), Create(ann));
    }
    EXPECT_THAT(List(ann).codes, ElementsAreArray(codes.begin(), codes.begin() + 8));

    // Opening an old match by its code lists it first again.
    EXPECT_TRUE(Join(ann, codes.back()).Okay());
    EXPECT_EQ(List(ann).codes.front(), codes.back());

    EXPECT_TRUE(
        server.Call(ann, CID::QX_KNOCKOUT_IGNORE, ElementWriter().MyString(codes.back()).Close())
            .Okay());
    EXPECT_THAT(List(ann).codes, ElementsAreArray(codes.begin(), codes.begin() + 8));
}

TEST_F(KnockoutCommandsTest, TheCreatorCopiesTenTimesAndTheOthersAreInvited) {
    const std::string code = Gather(0, 3);
    const Bytes copyRequest = ElementWriter().MyString(code).MyString("P0").Close();
    EXPECT_EQ(server.Call(players.at(1), CID::QX_KNOCKOUT_COPY, copyRequest).returnCode,
              RC::COPY_URN_CREATOR);
    EXPECT_EQ(State(players.at(1), code).copyAllowed, false);
    ASSERT_EQ(Play(players.at(1), code, 3).returnCode, RC::OKAY);

    // Copies of the copies count towards the ten.
    std::vector<std::string> copies;
    for (int copy = 0; copy < G::DBM_COPY_COUNT_MAXIMUM; ++copy) {
        const std::string& source = copy < 5 ? code : copies.front();
        const Bytes request = ElementWriter().MyString(source).MyString("P0").Close();
        copies.push_back(
            server.Call(players.at(0), CID::QX_KNOCKOUT_COPY, request).data.MyString());
    }
    for (const std::string& source : {code, copies.back()}) {
        const Bytes request = ElementWriter().MyString(source).MyString("P0").Close();
        EXPECT_EQ(server.Call(players.at(0), CID::QX_KNOCKOUT_COPY, request).returnCode,
                  RC::COPY_TOO_MUCH);
    }

    // Every copy has all the players in their places, and no results.
    const MatchReply copied = State(players.at(2), copies.front());
    EXPECT_THAT(copied.names, ElementsAre("P0", "P1", "P2"));
    EXPECT_THAT(copied.results, IsEmpty());
    EXPECT_EQ(copied.standing->number, 2);
    EXPECT_EQ(List(players.at(0)).codes.front(), copies.back());

    // An invitation stays until it is answered, by joining or by ignoring it.
    EXPECT_EQ(List(players.at(1)).invitation, copies.front());
    EXPECT_EQ(List(players.at(1)).invitation, copies.front());
    EXPECT_TRUE(Join(players.at(1), copies.front(), "P1", true).Okay());
    EXPECT_EQ(List(players.at(1)).invitation, copies.at(1));
    EXPECT_EQ(List(players.at(1)).codes.front(), copies.front());
    EXPECT_TRUE(server
                    .Call(players.at(1), CID::QX_KNOCKOUT_IGNORE,
                          ElementWriter().MyString(copies.at(1)).Close())
                    .Okay());
    EXPECT_EQ(List(players.at(1)).invitation, copies.at(2));
    EXPECT_FALSE(List(players.at(0)).invitation.has_value());

    const Bytes unknown = ElementWriter().MyString("ABCDEFGHIJKL").MyString("P0").Close();
    EXPECT_EQ(server.Call(players.at(0), CID::QX_KNOCKOUT_COPY, unknown).returnCode, RC::FBM);
}

TEST_F(KnockoutCommandsTest, PracticesAreLimitedPerRoundAndShowTheBestScore) {
    const std::string code = Gather(0, 3, 1);
    const Bytes& ann = players.at(0);
    const UploadResult better = Play(ann, code, 4, 30'000, true);
    const UploadResult worse = Play(ann, code, 1, 30'000, true);
    ASSERT_GT(better.score, worse.score);
    EXPECT_EQ(StandingOf(ann, code), (Standing{0, G::DBM_STATUS_PLAYING, 0, better.score, 2, 3}));
    ASSERT_EQ(Play(ann, code, 0, 30'000, true).returnCode, RC::OKAY);
    EXPECT_EQ(server.Call(ann, CID::QX_KNOCKOUT_GQ_CREATE, GameRequest(code, true)).returnCode,
              RC::BAD);
    EXPECT_THAT(State(ann, code).results, IsEmpty());

    // The round's game is one game; the next round brings three practices again.
    ASSERT_EQ(Play(ann, code, 5).returnCode, RC::OKAY);
    EXPECT_EQ(server.Call(ann, CID::QX_KNOCKOUT_GQ_CREATE, GameRequest(code, false)).returnCode,
              RC::BAD);
    EXPECT_EQ(StandingOf(ann, code), (Standing{0, G::DBM_STATUS_WAITING, 0, better.score, 3, 3}));
    Play(players.at(1), code, 1);
    Play(players.at(2), code, 2);
    EXPECT_EQ(StandingOf(ann, code), (Standing{0, G::DBM_STATUS_PLAYING, 1, 0, 0, 3}));

    // A game asked for twice is one game, and its upload is the round's result.
    GameClient client(server, ann);
    const ServedGame first = client.Start(kKnockoutGames, GameRequest(code, false));
    const ServedGame second = client.Create(kKnockoutGames, GameRequest(code, false));
    EXPECT_EQ(std::pair(first.token, first.id), std::pair(second.token, second.id));
    EXPECT_EQ(client.Upload(first, 2).returnCode, RC::OKAY);
    EXPECT_EQ(client.Upload(first, 3).returnCode, RC::GQ_RETRY_ILLEGAL);
    EXPECT_THAT(State(ann, code).results, SizeIs(4 * 5));
}

TEST_F(KnockoutCommandsTest, APlacesRoundGameIsMadeWhenThePlaceIsTakenSoThatTheStartWritesNothing) {
    const auto games = [this] {
        return server.Context().Data().Number("SELECT COUNT(*) FROM open_games");
    };
    const std::string code = Gather(1, 8);
    EXPECT_EQ(games(), 8);
    std::vector<ServedGame> created;
    for (const Bytes& player : players) {
        created.push_back(
            GameClient(server, player).Create(kKnockoutGames, GameRequest(code, false)));
    }
    EXPECT_EQ(games(), 8);
    // Each is the player's own, and plays as any round game does.
    std::set<Bytes> ids;
    for (const ServedGame& game : created) {
        ids.insert(game.id);
    }
    EXPECT_EQ(ids.size(), 8U);
    const UploadResult result =
        GameClient(server, players.at(0))
            .Upload(GameClient(server, players.at(0)).Fetch(created.at(0)), kAllRight, 30'000);
    EXPECT_EQ(result.returnCode, RC::OKAY);

    // A copy's players hold their games at once too.
    const CommandReply copied = server.Call(players.at(0), CID::QX_KNOCKOUT_COPY,
                                            ElementWriter().MyString(code).MyString("P0").Close());
    ASSERT_TRUE(copied.Okay());
    EXPECT_EQ(games(), 7 + 8);
}

TEST_F(KnockoutCommandsTest, ARoundsQuestionsAreHandedOutOnceOnAnyDevice) {
    const std::string code = Gather(0, 3, 1);
    const Bytes& ann = players.at(0);
    GameClient client(server, ann);
    // Left on the instructions, the game is still to be played.
    const ServedGame created = client.Create(kKnockoutGames, GameRequest(code, false));
    const MatchReply before = State(ann, code);
    EXPECT_EQ(before.standing->status, G::DBM_STATUS_PLAYING);
    const ServedGame played = client.Start(kKnockoutGames, GameRequest(code, false));
    EXPECT_EQ(std::pair(played.token, played.id), std::pair(created.token, created.id));

    // From then on the player waits for the result, and a page that polls is told so.
    const MatchReply polled = State(ann, code, 3, before.counter, 0);
    ASSERT_FALSE(polled.unchanged);
    EXPECT_EQ(polled.standing, (Standing{0, G::DBM_STATUS_WAITING, 0, 0, 0, 3}));
    EXPECT_EQ(StandingOf(players.at(1), code).status, G::DBM_STATUS_PLAYING);

    // Cancel Game and Play, a closed window, another device, or a try after the game's time: the
    // same game, whose questions are not handed out again.
    auto& logins = server.Context().Use<server::PlayerStore>();
    const Bytes otherDevice = logins.AddLogin(logins.Find(ann).value().id);
    GameClient elsewhere(server, otherDevice);
    for (const auto wait : {0s, 101s}) {
        server.Advance(wait);
        for (GameClient* device : {&client, &elsewhere}) {
            const ServedGame again = device->Create(kKnockoutGames, GameRequest(code, false));
            EXPECT_EQ(std::pair(again.token, again.id), std::pair(played.token, played.id));
            EXPECT_EQ(device->SendFetch(again).returnCode, RC::GQ_RETRY_ILLEGAL);
        }
    }
    // The slack is for the upload of the game that was handed out.
    const UploadResult result = client.Upload(played, kAllRight, 99'000);
    ASSERT_EQ(result.returnCode, RC::OKAY);
    EXPECT_EQ(result.score, server::Score(played.questionCount, played.questionCount, 99'000));
    EXPECT_EQ(StandingOf(ann, code).status, G::DBM_STATUS_WAITING);

    // Practices stay as they were: a fresh game each time, which may be fetched again.
    GameClient bo(server, players.at(1));
    const ServedGame practice = bo.Start(kKnockoutGames, GameRequest(code, true));
    EXPECT_TRUE(bo.SendFetch(practice).Okay());
    EXPECT_EQ(StandingOf(players.at(1), code).status, G::DBM_STATUS_PLAYING);
    server.Advance(60s);
    EXPECT_NE(bo.Create(kKnockoutGames, GameRequest(code, true)).id, practice.id);
    EXPECT_EQ(bo.Upload(practice, kAllRight, 5'000).score,
              server::Score(practice.questionCount, practice.questionCount, 5'000));
}

TEST_F(KnockoutCommandsTest, ARoundsGameIsScoredByItsOwnTimeUnlessThatLagsTheServersClock) {
    constexpr int kAllowance = server::kNetworkAllowance.count();
    struct Case {
        const char* what;
        int shown;
        std::chrono::milliseconds sinceFetch;
        int scored;
    };
    const Case cases[] = {
        {"honest, over a slow network", 20'000, 20'066ms, 20'000},
        {"as far behind as the network explains", 20'000, 20'000ms + server::kNetworkAllowance,
         20'000},
        {"a quick claim for a long game", 5'000, 65'000ms, 65'000 - kAllowance},
        {"finished in time, uploaded late", 95'000, 110'000ms, 110'000 - kAllowance},
        {"ahead of the server", 20'000, 19'990ms, 20'000},
    };
    for (const Case& game : cases) {
        const std::string code = Gather(0, 3);
        GameClient client(server, players.at(0));
        const ServedGame served = client.Start(kKnockoutGames, GameRequest(code, false));
        server.Advance(game.sinceFetch);
        const UploadResult result = client.Upload(served, 5, game.shown);
        EXPECT_EQ(result.score,
                  server::Score(result.correctCount, served.questionCount, game.scored))
            << game.what;
    }
}

TEST_F(KnockoutCommandsTest,
       AFetchWhoseAnswerARestartLostGetsItsQuestionsOnlyWhenTheGameResendsIt) {
    const std::string code = Gather(0, 3);
    auto& logins = server.Context().Use<server::PlayerStore>();
    const Bytes otherDevice = logins.AddLogin(logins.Find(players.at(0)).value().id);
    GameClient ann(server, players.at(0));
    const ServedGame created = ann.Create(kKnockoutGames, GameRequest(code, false));
    // Its work is on the disk, but the server stops before the game has its answer.
    const ServedGame fetched = ann.Fetch(created);
    server.Restart();
    server.Advance(3s);

    // The game's own resend, on a new connection, even twice: the same questions.
    for (int resend = 0; resend < 2; ++resend) {
        const CommandReply again = server.Resend();
        ASSERT_TRUE(again.Okay());
        ElementReader data = again.data;
        data.U16();
        data.U8();
        EXPECT_EQ(data.BE(), fetched.questionBlock);
    }
    // Any other fetch is a new try of the round.
    EXPECT_EQ(GameClient(server, otherDevice).SendFetch(created).returnCode, RC::GQ_RETRY_ILLEGAL);
    EXPECT_EQ(ann.SendFetch(created).returnCode, RC::GQ_RETRY_ILLEGAL) << "on the same connection";

    // The clock runs from the first fetch, but for the time until the resend reached the
    // server, and the round counts the real score.
    server.Advance(20s);
    const UploadResult result = ann.Upload(fetched, kAllRight, 1'000);
    ASSERT_EQ(result.returnCode, RC::OKAY);
    const int scored = 20'000 - server::kNetworkAllowance.count();
    EXPECT_EQ(result.score, server::Score(fetched.questionCount, fetched.questionCount, scored));
    const MatchReply reply = State(players.at(1), code);
    ASSERT_THAT(reply.results, SizeIs(5));
    EXPECT_EQ(PackedScoreAt(reply.results, 0), server::PackScore(1, result.score));

    // Cancel Game: the match page asks in between, and no restart brings the resend back.
    GameClient bo(server, players.at(1));
    const ServedGame bosGame = bo.Start(kKnockoutGames, GameRequest(code, false));
    server.Restart();
    EXPECT_TRUE(server.Resend().Okay());
    State(players.at(1), code);
    server.Restart();
    EXPECT_EQ(bo.SendFetch(bosGame).returnCode, RC::GQ_RETRY_ILLEGAL);
    // Nor does a resend that comes after the game's resends have stopped.
    GameClient(server, players.at(2)).Start(kKnockoutGames, GameRequest(code, false));
    server.Restart(1s);
    server.Advance(server::Resends::kMemory);
    EXPECT_EQ(server.Resend().returnCode, RC::GQ_RETRY_ILLEGAL);
}

TEST_F(KnockoutCommandsTest, AKeptFetchIsForgottenAtItsSendersNextCommandHoweverLateThatComes) {
    const auto keptFetches = [this] {
        return server.Context().Data().Number("SELECT COUNT(*) FROM kept_resends WHERE user_id = ?",
                                              {players.at(0)});
    };
    for (const std::chrono::seconds later : {5s, server::Resends::kMemory + 1s, 3600s}) {
        const std::string code = Gather(0, 3);
        GameClient(server, players.at(0)).Start(kKnockoutGames, GameRequest(code, false));
        ASSERT_EQ(keptFetches(), 1);
        server.Advance(later);
        // Another player's command, and then the sender's own.
        State(players.at(1), code);
        EXPECT_EQ(keptFetches(), 1) << later;
        State(players.at(0), code);
        EXPECT_EQ(keptFetches(), 0) << later;
    }
}

TEST_F(KnockoutCommandsTest, AServerThatWasNotRunningCostsARoundsGameNoSpeed) {
    constexpr int kAllowance = server::kNetworkAllowance.count();
    struct Case {
        const char* what;
        /// Between the fetch and the stop, then while stopped, then before the upload.
        std::vector<std::chrono::milliseconds> runningThenStopped;
        /// Whether the server ran idle before each stop, rather than ending with a commit.
        bool idle;
        int shown;
        int scored;
    };
    const Case cases[] = {
        {"finished while the server was stopped", {9s, 20s, 2s}, false, 10'000, 10'000},
        {"a quick claim across a restart",
         {9s, 20s, 2s},
         false,
         5'000,
         31'000 - 20'000 - kAllowance},
        {"across two restarts", {5s, 10s, 5s, 10s, 2s}, false, 10'000, 10'000},
        {"a quick claim across two",
         {5s, 10s, 5s, 10s, 2s},
         false,
         1'000,
         32'000 - 20'000 - kAllowance},
        {"finished while stopped, after an idle spell", {30s, 20s, 2s}, true, 31'000, 31'000},
        {"a quick claim across a minute idle and a second stopped",
         {60s, 1s, 2s},
         true,
         5'000,
         63'000 - 1'000 - kAllowance},
        {"a quick claim across two idle spells",
         {20s, 10s, 20s, 10s, 2s},
         true,
         5'000,
         62'000 - 20'000 - kAllowance},
    };
    for (const Case& game : cases) {
        const std::string code = Gather(0, 3);
        GameClient client(server, players.at(0));
        const ServedGame served = client.Start(kKnockoutGames, GameRequest(code, false));
        const auto& steps = game.runningThenStopped;
        for (std::size_t step = 0; step + 1 < steps.size(); step += 2) {
            server.Advance(steps.at(step));
            if (!game.idle) {
                // Another player's practice just before the stop.
                GameClient(server, players.at(1)).Create(kKnockoutGames, GameRequest(code, true));
            }
            // A clean stop, which notes its moment. The child's game reaches the server again
            // as soon as it is back.
            server.Restart(steps.at(step + 1));
            State(players.at(0), code);
        }
        server.Advance(steps.back());
        const UploadResult result = client.Upload(served, 5, game.shown);
        EXPECT_EQ(result.score,
                  server::Score(result.correctCount, served.questionCount, game.scored))
            << game.what;
    }
    // A game fetched after the restart gains nothing by it.
    const std::string code = Gather(0, 3);
    GameClient client(server, players.at(0));
    const ServedGame served = client.Start(kKnockoutGames, GameRequest(code, false));
    server.Advance(20s);
    const UploadResult result = client.Upload(served, 5, 1'000);
    EXPECT_EQ(result.score,
              server::Score(result.correctCount, served.questionCount, 20'000 - kAllowance));
}

TEST_F(KnockoutCommandsTest, ARoundsGameCountsOnItsOwnTimeThoughItsUploadWaitsOutADowntime) {
    struct Case {
        const char* what;
        std::chrono::seconds downtime;
        bool frozen;
    };
    const Case cases[] = {
        {"a minute's restart", 60s, false},
        {"two minutes' restart", 120s, false},
        {"a restart longer than the time to upload", 130s, false},
        {"a freeze", 20s, true},
        {"a freeze longer than the time to upload", 130s, true},
    };
    for (const Case& outage : cases) {
        const std::string code = Gather(0, 3);
        GameClient client(server, players.at(0));
        const ServedGame served = client.Start(kKnockoutGames, GameRequest(code, false));
        // Finished in five seconds, and kept by the game until the server answers.
        server.Advance(5s);
        if (outage.frozen) {
            server.Freeze(outage.downtime);
        } else {
            server.Restart(outage.downtime);
        }
        const UploadResult result = client.Upload(served, 5, 5'000);
        ASSERT_EQ(result.returnCode, RC::OKAY) << outage.what;
        EXPECT_EQ(result.score, server::Score(result.correctCount, served.questionCount, 5'000))
            << outage.what;
    }

    // The time to upload grows by the downtime, a freeze before a stop too, and by no more.
    const std::string code = Gather(0, 3);
    GameClient ann(server, players.at(0));
    ann.Start(kKnockoutGames, GameRequest(code, false));
    server.Freeze(60s);
    server.Restart(70s);
    server.Advance(server::GameDesk::kTimeToUpload);
    EXPECT_THAT(State(players.at(1), code).results, IsEmpty()) << "still in time";
    server.Advance(1ms);
    EXPECT_THAT(State(players.at(1), code).results, SizeIs(5)) << "counted, as a score of 0";
}

TEST_F(KnockoutCommandsTest, AFetchWhoseAnswerAFreezeHeldBackGetsItsQuestionsWhenResent) {
    // The freeze catches the fetch after its clock started, before its answer left.
    for (const auto freeze : {10s, 45s, 150s}) {
        const std::string code = Gather(0, 3);
        GameClient ann(server, players.at(0));
        const ServedGame created = ann.Create(kKnockoutGames, GameRequest(code, false));
        const ServedGame fetched = ann.Fetch(created);
        server.Freeze(freeze);
        server.Advance(2s);
        const CommandReply again = server.Resend();
        ASSERT_TRUE(again.Okay()) << freeze;
        ElementReader data = again.data;
        data.U16();
        data.U8();
        EXPECT_EQ(data.BE(), fetched.questionBlock) << freeze;
        // As long after the thaw as the memory of a resend lasts anyway, it is a new try.
        server.Advance(server::Resends::kMemory);
        EXPECT_EQ(server.Resend().returnCode, RC::GQ_RETRY_ILLEGAL) << freeze;
    }
}

TEST_F(KnockoutCommandsTest, AFetchWhoseAnswerReachedNobodyUsesUpNoRoundOnABusyMachine) {
    const std::string code = Gather(0, 3);
    GameClient ann(server, players.at(0));
    const ServedGame created = ann.Create(kKnockoutGames, GameRequest(code, false));
    // The clock moves on between any two of its readings.
    server.tick = 1ms;
    server.answersReachNobody = true;
    ASSERT_TRUE(ann.SendFetch(created).Okay());
    server.answersReachNobody = false;

    EXPECT_EQ(StandingOf(players.at(0), code).status, G::DBM_STATUS_PLAYING);
    const ServedGame again = ann.Create(kKnockoutGames, GameRequest(code, false));
    EXPECT_EQ(again.id, created.id);
    EXPECT_TRUE(ann.SendFetch(again).Okay());
}

TEST_F(KnockoutCommandsTest, ATryAgainAfterARestartCostsNoSpeedHoweverLateItComes) {
    constexpr int kAllowance = server::kNetworkAllowance.count();
    struct Case {
        const char* what;
        /// Before the stop, while stopped, and from the start until the upload.
        std::chrono::milliseconds played, stopped, absent;
        int shown;
        int scored;
    };
    const Case cases[] = {
        {"uploaded at once", 5s, 6s, 0s, 5'000, 5'000},
        {"Try Again 10 s later", 5s, 6s, 10s, 5'000, 5'000},
        {"Try Again 30 s later", 5s, 6s, 30s, 5'000, 5'000},
        {"a quick claim, Try Again 30 s later", 20s, 6s, 30s, 5'000, 20'000 - kAllowance},
    };
    for (const Case& game : cases) {
        const std::string code = Gather(0, 3);
        GameClient client(server, players.at(0));
        const ServedGame served = client.Start(kKnockoutGames, GameRequest(code, false));
        server.Advance(game.played);
        // Another player's command just before the stop, and others after the start.
        GameClient(server, players.at(1)).Create(kKnockoutGames, GameRequest(code, true));
        server.Restart(game.stopped);
        server.Advance(game.absent);
        State(players.at(2), code);
        const UploadResult result = client.Upload(served, 5, game.shown);
        ASSERT_EQ(result.returnCode, RC::OKAY) << game.what;
        EXPECT_EQ(result.score,
                  server::Score(result.correctCount, served.questionCount, game.scored))
            << game.what;
    }

    // Once the player is back, the server's clock counts for the game again.
    const std::string code = Gather(0, 3);
    GameClient client(server, players.at(0));
    const ServedGame served = client.Start(kKnockoutGames, GameRequest(code, false));
    server.Advance(2s);
    server.Restart(6s);
    server.Advance(30s);
    State(players.at(0), code);
    server.Advance(20s);
    const UploadResult result = client.Upload(served, 5, 5'000);
    EXPECT_EQ(result.score,
              server::Score(result.correctCount, served.questionCount, 22'000 - kAllowance));
    // Nor does the time away move the game's deadline.
    const std::string late = Gather(0, 3);
    GameClient(server, players.at(0)).Start(kKnockoutGames, GameRequest(late, false));
    server.Restart(6s);
    server.Advance(server::GameDesk::kTimeToUpload + 1ms);
    EXPECT_THAT(State(players.at(1), late).results, SizeIs(5)) << "counted, as a score of 0";
}

TEST_F(KnockoutCommandsTest, AnOverdueGameStaysOverdueWhenTheCommandThatSettledItFails) {
    const std::string code = Gather(0, 3);
    GameClient ann(server, players.at(0));
    const ServedGame abandoned = ann.Start(kKnockoutGames, GameRequest(code, false));
    GameClient bo(server, players.at(1));
    const ServedGame practice = bo.Start(kKnockoutGames, GameRequest(code, true));
    server.Advance(server::GameDesk::kTimeToUpload + 1s);
    // Bo's malformed upload settles Ann's game first, and then is refused with all that it did.
    EXPECT_EQ(bo.SendUpload(practice, ElementWriter().U8(1).Close(), 1'000).status,
              G::BC_RESPONSE_BAD_CD);
    server.Advance(5s);
    EXPECT_EQ(ann.Upload(abandoned).returnCode, RC::GQ_CHUNK_MISMATCH);
    const MatchReply reply = State(players.at(2), code);
    ASSERT_THAT(reply.results, SizeIs(5));
    EXPECT_EQ(reply.results.front(), 0);
    EXPECT_EQ(PackedScoreAt(reply.results, 0), server::PackScore(1, 0));
}

TEST_F(KnockoutCommandsTest, ARoundsGameThatIsNotUploadedInTimeIsTheLowestResult) {
    const std::string code = Gather(0, 4, 1);
    GameClient late(server, players.at(3));
    const ServedGame abandoned = late.Start(kKnockoutGames, GameRequest(code, false));
    // Handed out but never fetched, or a practice: abandoned, they cost nothing.
    GameClient(server, players.at(2)).Create(kKnockoutGames, GameRequest(code, false));
    GameClient(server, players.at(1)).Start(kKnockoutGames, GameRequest(code, true));
    server.Advance(server::GameDesk::kTimeToUpload);
    EXPECT_THAT(State(players.at(0), code).results, IsEmpty());

    server.Advance(1ms);
    EXPECT_EQ(late.SendFetch(abandoned).returnCode, RC::GQ_RETRY_ILLEGAL) << "the try is over";
    const MatchReply reply = State(players.at(0), code);
    ASSERT_THAT(reply.results, SizeIs(5));
    EXPECT_EQ(reply.results.front(), 3);
    EXPECT_EQ(PackedScoreAt(reply.results, 0), server::PackScore(1, 0));
    EXPECT_EQ(late.Upload(abandoned).returnCode, RC::GQ_CHUNK_MISMATCH);
    EXPECT_EQ(
        server.Call(players.at(3), CID::QX_KNOCKOUT_GQ_CREATE, GameRequest(code, false)).returnCode,
        RC::BAD);

    ASSERT_EQ(Play(players.at(0), code, 1).returnCode, RC::OKAY);
    ASSERT_EQ(Play(players.at(1), code, 1).returnCode, RC::OKAY);
    EXPECT_EQ(StandingOf(players.at(3), code).status, G::DBM_STATUS_OUT);
    EXPECT_EQ(StandingOf(players.at(0), code), (Standing{0, G::DBM_STATUS_PLAYING, 1, 0, 0, 3}));
    EXPECT_EQ(StandingOf(players.at(2), code).status, G::DBM_STATUS_PLAYING);
}

TEST_F(KnockoutCommandsTest, AFetchOfARoundsGameThatIsOverIsRefusedWhicheverCommandClosedIt) {
    enum class Closer { TheUpload, TheFetch, TheMatchPage, AnotherPlayersUpload };
    const std::pair<Closer, const char*> closers[] = {
        {Closer::TheUpload, "its upload"},
        {Closer::TheFetch, "the fetch itself, after the game's time"},
        {Closer::TheMatchPage, "the match page, after the game's time"},
        {Closer::AnotherPlayersUpload, "another player's upload, after the game's time"},
    };
    auto& logins = server.Context().Use<server::PlayerStore>();
    for (const auto& [closer, what] : closers) {
        const std::string code = Gather(0, 3);
        GameClient ann(server, players.at(0));
        GameClient elsewhere(server, logins.AddLogin(logins.Find(players.at(0)).value().id));
        const ServedGame game = ann.Start(kKnockoutGames, GameRequest(code, false));
        GameClient bo(server, players.at(1));
        const ServedGame practice = bo.Start(kKnockoutGames, GameRequest(code, true));
        if (closer == Closer::TheUpload) {
            ASSERT_EQ(ann.Upload(game).returnCode, RC::OKAY);
        } else {
            server.Advance(server::GameDesk::kTimeToUpload + 1ms);
        }
        if (closer == Closer::TheMatchPage) {
            State(players.at(2), code);
        } else if (closer == Closer::AnotherPlayersUpload) {
            ASSERT_EQ(bo.Upload(practice).returnCode, RC::OKAY);
            // A practice is no try: once uploaded, it is as unknown as a game never handed out.
            EXPECT_EQ(bo.SendFetch(practice).returnCode, RC::GQ_CHUNK_MISMATCH);
        }
        for (GameClient* device : {&ann, &elsewhere}) {
            EXPECT_EQ(device->SendFetch(game).returnCode, RC::GQ_RETRY_ILLEGAL)
                << "closed by " << what;
        }
        EXPECT_EQ(StandingOf(players.at(0), code).status, G::DBM_STATUS_WAITING);
    }
    // What tells a closed try from an unknown game lasts as long as an abandoned game would.
    auto traces = [&] {
        return server.Context().Data().Number("SELECT COUNT(*) FROM closed_tries");
    };
    EXPECT_EQ(traces(), std::ssize(closers));
    server.Advance(12h + 1min);
    const std::string code = Gather(0, 3);
    GameClient(server, players.at(1)).Create(kKnockoutGames, GameRequest(code, true));
    EXPECT_EQ(traces(), 0);
}

TEST_F(KnockoutCommandsTest, TheMatchReplyCarriesOnlyWhatTheCallerLacks) {
    const std::string code = Gather(1, 4);
    Play(players.at(0), code, 3);
    Play(players.at(1), code, 2);
    const MatchReply full = State(players.at(2), code);
    ASSERT_THAT(full.results, SizeIs(10));
    EXPECT_EQ(full.counter, State(players.at(3), code).counter);
    EXPECT_NE(full.counter, 0);

    const MatchReply current = State(players.at(2), code, 4, full.counter, 10);
    EXPECT_EQ(current.namesEcho, 4);
    EXPECT_THAT(current.names, IsEmpty());
    EXPECT_TRUE(current.unchanged);

    // A new player and a new result: only those come.
    const Bytes late = server.NewRegisteredPlayer();
    EXPECT_TRUE(Join(late, code, " La\x01te\t").Okay());
    EXPECT_EQ(StandingOf(late, code), (Standing{4, G::DBM_STATUS_PLAYING, 0, 0, 0, 3}));
    const int score = Play(players.at(2), code, 4).score;
    const MatchReply news = State(players.at(2), code, 4, full.counter, 10);
    EXPECT_EQ(news.namesEcho, 4);
    EXPECT_THAT(news.names, ElementsAre("Late"));
    EXPECT_FALSE(news.unchanged);
    EXPECT_NE(news.counter, full.counter);
    EXPECT_EQ(news.bytesAssumed, 10);
    // The third result of round 0, least significant byte first.
    const std::uint32_t packed = server::PackScore(3, score);
    EXPECT_EQ(
        news.results,
        (Bytes{2, static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8),
               static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 24)}));
    EXPECT_EQ(news.roundCount, 2);
    EXPECT_EQ(news.standing->status, G::DBM_STATUS_PLAYING);
    EXPECT_EQ(news.standing->round, 1);

    const Bytes beyond = ElementWriter().MyString(code).U8(5).U16(news.counter).U16(20).Close();
    EXPECT_EQ(server.Call(late, CID::QX_KNOCKOUT_MATCH, beyond).status, G::BC_RESPONSE_BAD_CD);
    EXPECT_FALSE(State(late, code).copyAllowed);
}

TEST_F(KnockoutCommandsTest, ADeletedAccountLeavesItsResultsUnderANeutralName) {
    const std::string code = Gather(0, 3);
    Play(players.at(1), code, 3);
    MatchFollower follower;
    follower.Poll(server, players.at(0), code);
    server.DeletePlayer(players.at(1));

    const MatchReply reply = follower.Poll(server, players.at(0), code);
    EXPECT_EQ(reply.namesEcho, kNoNamesHeld);
    EXPECT_THAT(follower.Names(), ElementsAre("P0", "Player 2", "P2"));
    EXPECT_EQ(follower.BytesHeld(), 5);
    EXPECT_EQ(follower.Poll(server, players.at(0), code).namesEcho, 3);
}

TEST_F(KnockoutCommandsTest, TheChangeCounterWrapsPastZeroAndStillTellsWhoHoldsOldNames) {
    const std::string code = Gather(1, 3);
    server.Context().Data().Run("UPDATE knockout_matches SET changes = 65533");
    const int before = State(players.at(0), code).counter;
    EXPECT_EQ(before, 65533);
    server.DeletePlayer(players.at(2));
    const int renamed = State(players.at(0), code).counter;
    EXPECT_EQ(renamed, 65534);
    ASSERT_TRUE(Join(server.NewRegisteredPlayer(), code, "New").Okay());
    ASSERT_TRUE(Join(server.NewRegisteredPlayer(), code, "Newer").Okay());
    EXPECT_EQ(State(players.at(0), code).counter, 1);

    // Who polled after the name was replaced gets the new names alone; who polled before, all.
    const MatchReply after = State(players.at(0), code, 3, renamed);
    EXPECT_EQ(after.namesEcho, 3);
    EXPECT_THAT(after.names, ElementsAre("New", "Newer"));
    const MatchReply stale = State(players.at(0), code, 3, before);
    EXPECT_EQ(stale.namesEcho, kNoNamesHeld);
    EXPECT_THAT(stale.names, ElementsAre("P0", "P1", "Player 3", "New", "Newer"));
}

TEST_F(KnockoutCommandsTest, ARoundIsOneKindOfGameAndAResentUploadHasTheFirstAnswer) {
    const std::string code = Gather(0, 4);
    const Bytes late = server.NewRegisteredPlayer();
    EXPECT_TRUE(Join(late, code).Okay());
    EXPECT_TRUE(server.Resend().Okay());
    EXPECT_THAT(State(late, code).names, SizeIs(5));

    GameClient client(server, late);
    const ServedGame game = client.Start(kKnockoutGames, GameRequest(code, false));
    // Everybody in a round plays the same kind of game, practices too.
    for (const Bytes& other : {players.at(0), players.at(3)}) {
        for (const bool practice : {false, true}) {
            const ServedGame same =
                GameClient(server, other).Create(kKnockoutGames, GameRequest(code, practice));
            EXPECT_EQ(std::pair(same.style, same.questionCount),
                      std::pair(game.style, game.questionCount));
        }
    }
    const UploadResult first = client.Upload(game, 3);
    EXPECT_EQ(client.Upload(game, 3), first);
    EXPECT_THAT(State(late, code).results, SizeIs(5));
}

/// Who plays next: the one furthest on, so that the early rounds fill up late.
std::optional<int> NextToPlay(const std::vector<Standing>& standings) {
    std::optional<int> next;
    for (const Standing& standing : standings) {
        if (standing.status == G::DBM_STATUS_PLAYING &&
            (!next || standing.round > standings.at(*next).round)) {
            next = standing.number;
        }
    }
    return next;
}

TEST_F(KnockoutCommandsTest, ThirtyPlayersPlayToAWinnerAndTheGameAgreesAtEveryStep) {
    const std::string code = Gather(3, 30, 0);
    MatchFollower follower;
    std::vector<Standing> standings(30);
    const auto pollEveryone = [&] {
        const MatchReply watched = follower.Poll(server, players.front(), code);
        for (int number = 0; number < 30; ++number) {
            standings.at(number) = StandingOf(players.at(number), code);
            ASSERT_EQ(standings.at(number).number, number);
            const int round = standings.at(number).round;
            // The game places every player where the server does.
            ASSERT_EQ(follower.RoundOf(number), round) << "player " << number;
            ASSERT_EQ(follower.HasResultIn(number, round),
                      standings.at(number).status != G::DBM_STATUS_PLAYING);
        }
        if (!watched.unchanged) {
            ASSERT_EQ(follower.RoundCount(), std::max(1, watched.roundCount));
            ASSERT_EQ(std::ssize(follower.Rounds()), watched.roundCount);
        }
    };
    pollEveryone();
    int played = 0;
    while (const std::optional<int> next = NextToPlay(standings)) {
        const int round = standings.at(*next).round;
        // Scores with ties: five counts right, at seven speeds.
        const int rightCount = (*next * 7 + round * 3) % 5;
        const int milliseconds = 10'000 + 5'000 * ((*next + round) % 7);
        ASSERT_EQ(Play(players.at(*next), code, rightCount, milliseconds).returnCode, RC::OKAY);
        ++played;
        pollEveryone();
        if (HasFatalFailure()) {
            return;
        }
    }

    EXPECT_EQ(played, 464);
    EXPECT_EQ(follower.RoundCount(), 29);
    for (int round = 0; round < 29; ++round) {
        EXPECT_THAT(follower.Rounds().at(round), SizeIs(30 - round)) << "round " << round;
    }
    int winners = 0;
    for (const Standing& standing : standings) {
        if (standing.status == G::DBM_STATUS_WAITING) {
            ++winners;
            EXPECT_EQ(standing.round, 28);
        }
    }
    EXPECT_EQ(winners, 1);
    // The packed scores' sequences count from 1 in each round.
    for (const auto& round : follower.Rounds()) {
        for (std::size_t entry = 0; entry < round.size(); ++entry) {
            EXPECT_LE(round.at(entry).second / G::DBM_SEQUENCE, round.size());
            EXPECT_GE(round.at(entry).second / G::DBM_SEQUENCE, 1u);
        }
    }
}

/// A registered player on a connection of its own.
std::unique_ptr<ServerClient> Pupil(std::uint16_t port, int number) {
    auto client = std::make_unique<ServerClient>(port);
    client->Introduce();
    Registration registration;
    registration.email = "p" + std::to_string(number) + "@school.example";
    registration.firstName = "P" + std::to_string(number);
    registration.retryId.front() = static_cast<std::uint8_t>(number);
    Register(*client, registration);
    return client;
}

/// The code of a new match of the smallest size, which its creator plays in as "Ann".
std::string CreateAnnsMatch(ServerClient& creator) {
    ElementReader created =
        creator.Call(CID::QX_KNOCKOUT_CREATE, CreateRequest(0, 1, true, "Class", "Ann")).data;
    created.MB();
    return created.MyString();
}

/// The server program, reached over sockets.
class KnockoutProgramTest : public ::testing::Test, protected ServerProcess {
protected:
    ~KnockoutProgramTest() override {
        process.kill();
        process.waitForFinished();
    }

    /// Freezes the server while the game sends `fetch` on `sends` connections in turn, each
    /// closed unanswered, and thaws it once the game has closed the last.
    void FreezeWhileTheGameSends(ServerClient& client, const Bytes& fetch, int sends) {
        const auto frozen = static_cast<pid_t>(process.processId());
        kill(frozen, SIGSTOP);
        for (int send = 0; send < sends; ++send) {
            client.Reconnect();
            EXPECT_TRUE(client.Send(fetch));
            std::this_thread::sleep_for(200ms);
        }
        client.Reconnect();
        kill(frozen, SIGCONT);
    }
};

TEST_F(KnockoutProgramTest, AServerKilledInMidMatchKeepsEveryResultThatItAcknowledged) {
    const std::uint16_t port = StartListening(0);
    std::vector<std::unique_ptr<ServerClient>> clients;
    for (int number = 0; number < 4; ++number) {
        clients.push_back(Pupil(port, number));
    }
    ElementReader created =
        clients.front()
            ->Call(CID::QX_KNOCKOUT_CREATE, CreateRequest(0, 1, true, "Class", "P0"))
            .data;
    created.MB();
    const std::string code = created.MyString();
    const Bytes join = ElementWriter().MyString(code).MyString("P").MB(false).Close();
    for (int number = 1; number < 4; ++number) {
        ASSERT_TRUE(clients.at(number)->Call(CID::QX_KNOCKOUT_JOIN, join).Okay());
    }
    std::vector<int> scores;
    for (int number = 0; number < 4; ++number) {
        const UploadResult result =
            GameClient(*clients.at(number)).Play(kKnockoutGames, GameRequest(code, false), number);
        ASSERT_EQ(result.returnCode, RC::OKAY);
        scores.push_back(result.score);
    }
    // A practice handed out and never played.
    GameClient(*clients.at(3)).Create(kKnockoutGames, GameRequest(code, true));

    KillAndRestart(port);
    for (const auto& client : clients) {
        client->Reconnect();
    }
    const MatchReply reply =
        ReadMatchReply(clients.at(1)->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).data);
    ASSERT_EQ(reply.results.size(), 4u * 5);
    for (int number = 0; number < 4; ++number) {
        EXPECT_EQ(reply.results.at(5 * number), number);
        EXPECT_EQ(PackedScoreAt(reply.results, 5 * number),
                  server::PackScore(number + 1, scores.at(number)));
    }
    EXPECT_EQ(reply.standing, (Standing{1, G::DBM_STATUS_PLAYING, 1, 0, 0, 3}));
    EXPECT_EQ(GameClient(*clients.at(1)).Play(kKnockoutGames, GameRequest(code, false)).returnCode,
              RC::OKAY);
    const MatchReply owner =
        ReadMatchReply(clients.front()->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).data);
    EXPECT_EQ(owner.standing, (Standing{0, G::DBM_STATUS_OUT, 0, 0, 0, 3}));
    EXPECT_EQ(owner.results.size(), 5u * 5);
    const MatchReply practised =
        ReadMatchReply(clients.at(3)->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).data);
    EXPECT_EQ(practised.standing, (Standing{3, G::DBM_STATUS_PLAYING, 1, 0, 1, 3}));
}

TEST_F(KnockoutProgramTest, ARoundsGameOutlivesAKilledServerAndIsStillItsOneTry) {
    const std::uint16_t port = StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    const std::string code = CreateAnnsMatch(*ann);
    GameClient games(*ann);
    // One answer, then Cancel Game, which sends nothing; then the server dies.
    const ServedGame first = games.Start(kKnockoutGames, GameRequest(code, false));
    KillAndRestart(port);
    ann->Reconnect();

    // The round is still its one try.
    const ServedGame again = games.Create(kKnockoutGames, GameRequest(code, false));
    EXPECT_EQ(std::pair(again.token, again.id), std::pair(first.token, first.id));
    EXPECT_EQ(games.SendFetch(again).returnCode, RC::GQ_RETRY_ILLEGAL);
    const UploadResult result = games.Upload(first, 3, 30'000);
    ASSERT_EQ(result.returnCode, RC::OKAY);
    EXPECT_EQ(result.correctCount, 3);
    KillAndRestart(port);
    ann->Reconnect();
    EXPECT_EQ(games.Upload(first, 3, 30'000), result);
    const MatchReply reply =
        ReadMatchReply(ann->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).data);
    EXPECT_THAT(reply.results, SizeIs(5));
    EXPECT_EQ(reply.standing->status, G::DBM_STATUS_WAITING);
}

TEST_F(KnockoutProgramTest, AFetchKeptBeforeAKillGetsItsQuestionsOnlyWhenTheGameResendsIt) {
    std::uint16_t port = StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    const std::string code = CreateAnnsMatch(*ann);
    const std::unique_ptr<ServerClient> bo = Pupil(port, 1);
    ASSERT_TRUE(bo->Call(CID::QX_KNOCKOUT_JOIN,
                         ElementWriter().MyString(code).MyString("Bo").MB(false).Close())
                    .Okay());
    ServerClient otherDevice(port);
    otherDevice.Introduce();
    otherDevice.userId =
        otherDevice.Call(CID::UR_LOGIN, LoginData("p0@school.example", "pink-otter")).data.Binary();

    GameClient games(*ann);
    ServedGame game = games.Create(kKnockoutGames, GameRequest(code, false));
    const Bytes fetch = ann->CommandEnvelope(
        CID::QX_KNOCKOUT_GQ_GET, ElementWriter().U8(game.token).Binary(game.id).Close());
    ASSERT_TRUE(ann->Send(fetch));
    // The reply leaves only once the fetch's work is on the disk; the server dies before the
    // game has read it.
    ASSERT_TRUE(ann->AwaitReply());
    KillAndRestart(port);

    // The game's resend, byte for byte, on a new connection: its questions, as often as it comes.
    Bytes questions;
    for (int resend = 0; resend < 2; ++resend) {
        ann->Reconnect();
        ASSERT_TRUE(ann->Send(fetch));
        const CommandReply reply = ann->ReceiveReplyTo(CID::QX_KNOCKOUT_GQ_GET);
        ASSERT_TRUE(reply.Okay());
        ElementReader data = reply.data;
        EXPECT_EQ(data.U16(), game.style);
        data.U8();
        const Bytes block = data.BE();
        EXPECT_TRUE(questions.empty() || block == questions);
        questions = block;
    }
    game.questionBlock = questions;
    // Another device, and the fetch after Cancel Game, when the match page has asked in between,
    // are new tries of the round, on either side of a restart.
    otherDevice.Reconnect();
    EXPECT_EQ(GameClient(otherDevice).SendFetch(game).returnCode, RC::GQ_RETRY_ILLEGAL);
    ann->Reconnect();
    ASSERT_TRUE(ann->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).Okay());
    KillAndRestart(port);
    ann->Reconnect();
    EXPECT_EQ(games.SendFetch(game).returnCode, RC::GQ_RETRY_ILLEGAL);

    // The round counts what the child answered.
    const UploadResult result = games.Upload(game, kAllRight, 20'000);
    ASSERT_EQ(result.returnCode, RC::OKAY);
    EXPECT_EQ(result.correctCount, game.questionCount);
    bo->Reconnect();
    const MatchReply reply =
        ReadMatchReply(bo->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).data);
    ASSERT_THAT(reply.results, SizeIs(5));
    EXPECT_EQ(PackedScoreAt(reply.results, 0), server::PackScore(1, result.score));
}

TEST_F(KnockoutProgramTest, WhereverAKillFallsAfterARoundsFetchItsResendGetsTheQuestions) {
    const std::uint16_t port = StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    GameClient games(*ann);
    // From before the fetch is read to after its reply has left, a tenth of a millisecond apart.
    for (int tenths = 0; tenths <= 12; ++tenths) {
        const std::string code = CreateAnnsMatch(*ann);
        ServedGame game = games.Create(kKnockoutGames, GameRequest(code, false));
        const Bytes fetch = ann->CommandEnvelope(
            CID::QX_KNOCKOUT_GQ_GET, ElementWriter().U8(game.token).Binary(game.id).Close());
        ASSERT_TRUE(ann->Send(fetch));
        std::this_thread::sleep_for(std::chrono::microseconds(100 * tenths));
        KillAndRestart(port);

        ann->Reconnect();
        ASSERT_TRUE(ann->Send(fetch));
        const CommandReply reply = ann->ReceiveReplyTo(CID::QX_KNOCKOUT_GQ_GET);
        ASSERT_TRUE(reply.Okay()) << tenths << " tenths of a millisecond after the fetch";
        ElementReader data = reply.data;
        data.U16();
        data.U8();
        game.questionBlock = data.BE();
        EXPECT_EQ(games.Upload(game).correctCount, game.questionCount);
    }
}

TEST_F(KnockoutProgramTest, ARoundsGameFinishedWhileTheServerWasDownIsScoredByItsOwnTime) {
    const std::uint16_t port = StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    const std::unique_ptr<ServerClient> bo = Pupil(port, 1);
    GameClient games(*ann);
    // Finished in half a second, as the server dies. The game's resends fail, and the child taps
    // Try Again, which uploads once more, at once or ten seconds after the server is back.
    for (const auto tryAgain : {0s, 10s}) {
        const std::string code = CreateAnnsMatch(*ann);
        const ServedGame game = games.Start(kKnockoutGames, GameRequest(code, false));
        process.kill();
        process.waitForFinished();
        std::this_thread::sleep_for(3s);
        ASSERT_EQ(StartListening(port), port);
        // Meanwhile others play on.
        bo->Reconnect();
        ASSERT_TRUE(bo->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).Okay());
        std::this_thread::sleep_for(tryAgain);
        ann->Reconnect();
        const UploadResult result = games.Upload(game, 5, 500);
        ASSERT_EQ(result.returnCode, RC::OKAY);
        EXPECT_EQ(result.score, server::Score(result.correctCount, game.questionCount, 500))
            << "Try Again " << tryAgain.count() << " s after the start";
    }
}

TEST_F(KnockoutProgramTest, ARoundsGameFinishedWhileTheServerWasFrozenIsScoredByItsOwnTime) {
    const std::uint16_t port = StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    GameClient games(*ann);
    for (const bool killedAfterwards : {false, true}) {
        const std::string code = CreateAnnsMatch(*ann);
        const ServedGame game = games.Start(kKnockoutGames, GameRequest(code, false));
        // Finished in half a second, while the server is frozen for three, as by Ctrl+Z in its
        // terminal. The upload waits for it, or for its next start after a kill.
        const auto frozen = static_cast<pid_t>(process.processId());
        kill(frozen, SIGSTOP);
        GameClient uploading([&](int commandId, const Bytes& data) {
            if (!killedAfterwards) {
                ann->Send(ann->CommandEnvelope(commandId, data));
            }
            std::this_thread::sleep_for(3s);
            kill(frozen, SIGCONT);
            if (killedAfterwards) {
                std::this_thread::sleep_for(1500ms);
                KillAndRestart(port);
                ann->Reconnect();
                return ann->Call(commandId, data);
            }
            return ann->ReceiveReplyTo(commandId);
        });
        const UploadResult result = uploading.Upload(game, 5, 500);
        ASSERT_EQ(result.returnCode, RC::OKAY) << killedAfterwards;
        EXPECT_EQ(result.score, server::Score(result.correctCount, game.questionCount, 500))
            << (killedAfterwards ? "killed after the freeze" : "uploaded in the freeze");
    }
}

TEST_F(KnockoutProgramTest, AFetchThatTheGameGaveUpInAFreezeUsesUpNoRound) {
    const std::uint16_t port = StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    GameClient games(*ann);
    enum class WayBack { TheSameFetch, PlayAgain };
    for (const WayBack way : {WayBack::TheSameFetch, WayBack::PlayAgain}) {
        const std::string code = CreateAnnsMatch(*ann);
        ServedGame game = games.Create(kKnockoutGames, GameRequest(code, false));
        const Bytes fetch = ann->CommandEnvelope(
            CID::QX_KNOCKOUT_GQ_GET, ElementWriter().U8(game.token).Binary(game.id).Close());
        // Start is tapped as the server freezes. The game writes its fetch on four connections
        // in turn, each closed unanswered, and then shows its error.
        FreezeWhileTheGameSends(*ann, fetch, 4);
        // The thaw serves the fetches that wait; a few seconds later the child comes back.
        std::this_thread::sleep_for(3s);
        if (way == WayBack::PlayAgain) {
            const MatchReply page =
                ReadMatchReply(ann->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).data);
            EXPECT_EQ(page.standing->status, G::DBM_STATUS_PLAYING) << "the page offers Play";
            game = games.Create(kKnockoutGames, GameRequest(code, false));
        }
        ann->Reconnect();
        ASSERT_TRUE(ann->Send(fetch));
        const CommandReply reply = ann->ReceiveReplyTo(CID::QX_KNOCKOUT_GQ_GET);
        ASSERT_TRUE(reply.Okay()) << static_cast<int>(way);
        ElementReader data = reply.data;
        data.U16();
        data.U8();
        game.questionBlock = data.BE();
        // The clock starts as the questions reach the child.
        const UploadResult result = games.Upload(game, 5, 500);
        ASSERT_EQ(result.returnCode, RC::OKAY);
        EXPECT_EQ(result.score, server::Score(result.correctCount, game.questionCount, 500))
            << static_cast<int>(way);
    }
}

TEST_F(KnockoutProgramTest, AFetchWhoseAnswerAFreezeHeldBackUntilTheGameGaveUpUsesUpNoRound) {
    slowDisk = true;
    const std::uint16_t port = StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    const std::string code = CreateAnnsMatch(*ann);
    GameClient games(*ann);
    ServedGame game = games.Create(kKnockoutGames, GameRequest(code, false));
    const Bytes fetch = ann->CommandEnvelope(
        CID::QX_KNOCKOUT_GQ_GET, ElementWriter().U8(game.token).Binary(game.id).Close());
    // The fetch has started the clock and waits for the disk as the server freezes; the game's
    // resends wait in their connections, which it closes unanswered.
    SlowSyncs(1500ms);
    ASSERT_TRUE(ann->Send(fetch));
    std::this_thread::sleep_for(300ms);
    FreezeWhileTheGameSends(*ann, fetch, 3);
    std::this_thread::sleep_for(3s);
    SlowSyncs(0ms);

    // Try Again, and the match page offers Play.
    const MatchReply page =
        ReadMatchReply(ann->Call(CID::QX_KNOCKOUT_MATCH, StateRequest(code)).data);
    EXPECT_EQ(page.standing->status, G::DBM_STATUS_PLAYING);
    game = games.Create(kKnockoutGames, GameRequest(code, false));
    const ServedGame played = games.Fetch(game);
    const UploadResult result = games.Upload(played, 5, 500);
    ASSERT_EQ(result.returnCode, RC::OKAY);
    EXPECT_EQ(result.score, server::Score(result.correctCount, game.questionCount, 500));
}

TEST_F(KnockoutProgramTest, AnIdleSpellBeforeAKillCountsAsTimeThatTheServerRan) {
    const std::uint16_t port = StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    const std::string code = CreateAnnsMatch(*ann);
    GameClient games(*ann);
    const ServedGame game = games.Start(kKnockoutGames, GameRequest(code, false));
    // Nothing happens for six seconds; then the server dies, and is back at once.
    std::this_thread::sleep_for(6s);
    KillAndRestart(port);
    ann->Reconnect();

    // A claim of half a second: the server ran for all but about the last second before the kill.
    const UploadResult result = games.Upload(game, 5, 500);
    ASSERT_EQ(result.returnCode, RC::OKAY);
    constexpr int kLeastScored = 6'000 - 2'000 - server::kNetworkAllowance.count();
    EXPECT_LE(result.score, server::Score(result.correctCount, game.questionCount, kLeastScored));
}

TEST(KnockoutOnAFullDisk, NotesThatItRunsAgainOnceTheDiskHasRoomAndSaysOnceThatItCouldNot) {
    // Made before the program's disk, its application object and any thread.
    SmallDisk disk(2048);
    ServerProcess program;
    // The later of the two data folders counts.
    program.options = {"--data-dir=" + QString::fromStdString(disk.Path())};
    const std::uint16_t port = program.StartListening(0);
    const std::unique_ptr<ServerClient> ann = Pupil(port, 0);
    const std::string code = CreateAnnsMatch(*ann);
    // While the game's clock runs, the idle server notes each second that it runs.
    GameClient(*ann).Start(kKnockoutGames, GameRequest(code, false));
    const auto lastNote = [&disk] {
        return server::Database(server::DatabaseFile(disk.Path()))
            .Number("SELECT time FROM last_commit");
    };
    const auto waitForNotes = [] { std::this_thread::sleep_for(2s); };

    disk.Fill();
    waitForNotes();
    const std::int64_t stalled = lastNote();
    waitForNotes();
    EXPECT_EQ(lastNote(), stalled) << "a full disk";
    disk.MakeRoom();
    const std::int64_t roomMade = server::SystemTime().time_since_epoch().count();
    waitForNotes();
    EXPECT_GT(lastNote(), roomMade);

    kill(static_cast<pid_t>(program.process.processId()), SIGTERM);
    ASSERT_TRUE(program.process.waitForFinished());
    EXPECT_THAT(program.process.readAllStandardError().toStdString(),
                ::testing::MatchesRegex(
                    "quorvex-server: cannot note that the server runs: [^\n]*full[^\n]*\n"));
}

}  // namespace
}  // namespace quorvex::test
