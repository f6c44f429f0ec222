#include "server/knockout/knockout_commands.h"

#include <algorithm>
#include <array>

#include "protocol/command_ids.h"
#include "protocol/constants.h"
#include "protocol/type_ids.h"
#include "server/accounts/fields.h"
#include "server/command/context.h"
#include "server/games/game_desk.h"
#include "server/knockout/bracket.h"
#include "server/knockout/knockout_store.h"
#include "server/questions/curriculum.h"
#include "server/support/request_limit.h"

namespace quorvex::server {
namespace {

constexpr GameRoute kRoute{CID::QX_KNOCKOUT_GQ_GET, CID::QX_KNOCKOUT_GQ_UPLOAD};

/// By the code that the create form sends.
constexpr std::array<int, 4> kMaximumPlayers = {5, 10, 20, 30};
constexpr std::array<int, 4> kPracticesAllowed = {0, 3, 7, 11};

/// What the game sends for the names it holds before it holds any.
constexpr int kNoNamesHeld = 99;
constexpr std::size_t kResultBytes = 5;
constexpr std::size_t kLongestDescription = 24;
/// Longer than any name that the registration form takes.
constexpr std::size_t kLongestName = 24;
constexpr int kListLength = 8;
/// The game is told the practices used in one byte.
constexpr int kMostPracticesShown = 255;
constexpr int kMostPracticesCounted = 1'000'000;
/// New matches from one address. A class shares one.
constexpr int kMatchesAnHour = 200;
constexpr std::chrono::days kIdleLifetime{400};
/// The four mixed trainings: each round asks about one of their topics.
constexpr std::array<int, 4> kRoundTrainings = {2, 3, 6, 7};

bool IsControl(char character) {
    return static_cast<unsigned char>(character) < ' ' || character == '\x7F';
}

/// The name as a scoreboard shows it, without control characters and surrounding blanks.
std::string PlayerName(std::string name) {
    std::erase_if(name, IsControl);
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "Player";
    }
    name.erase(0, first);
    name.resize(std::min(name.size(), kLongestName));
    return name.substr(0, name.find_last_not_of(" \t") + 1);
}

std::string ReadDescription(ElementReader& data) {
    std::string description = ReadField(data);
    Require(description.size() <= kLongestDescription, "a description of 24 characters at most");
    Require(description.find_first_not_of(" \t") != std::string::npos, "a description");
    Require(std::ranges::none_of(description, IsControl), "a description without controls");
    return description;
}

/// The sender's local time, which the match does not need.
void SkipDateTime(ElementReader& data) {
    ElementReader dateTime = StrictReader(data.BE());
    for (int part = 0; part < 5; ++part) {
        dateTime.U8();
    }
    dateTime.Finished();
}

/// Every round of a match has a plan of its own, the same for everybody in it.
GamePlan RoundPlan(const Match& match, int round) {
    constexpr std::uint64_t kRoundStep = 0x9E37'79B9'7F4A'7C15;
    Dice dice(match.seed + kRoundStep * static_cast<std::uint64_t>(round + 1));
    const int training = dice.Pick(kRoundTrainings);
    return PlanGame(TrainingSyllabus(TrainingId(training, match.rules.difficulty)).value(), dice);
}

/// Whether the names that a caller holds came with a counter that is not older than the last name
/// that was replaced.
bool HoldsCurrentNames(const Match& match, int counterHeld) {
    if (match.namesChanged == 0) {
        return true;
    }
    if (counterHeld == G::NRD_FORCE_GET) {
        return false;
    }
    const std::int64_t since = match.changes - match.namesChanged;
    if (since >= kCounterValues - 1) {
        return true;
    }
    const int offset =
        (counterHeld - SentCounter(match.namesChanged) + kCounterValues) % kCounterValues;
    return offset <= since;
}

Bytes ResultBlock(std::span<const MatchResult> results) {
    Bytes block;
    for (const MatchResult& result : results) {
        block.push_back(static_cast<std::uint8_t>(result.number));
        for (int shift = 0; shift < 32; shift += 8) {
            block.push_back(static_cast<std::uint8_t>(result.packedScore >> shift));
        }
    }
    return block;
}

/// The knockout commands of one server, on its match store and its game desk.
class KnockoutCommands {
public:
    explicit KnockoutCommands(Context& context)
        : context_(context), desk_(context.Use<GameDesk>()), store_(context.Use<KnockoutStore>()) {}

    int Create(Request& request) {
        const int playersCode = request.data.U8();
        const int difficulty = request.data.U8();
        const int practicesCode = request.data.U8();
        const bool includeYou = request.data.MB();
        Require(playersCode < std::ssize(kMaximumPlayers), "a number of players");
        Require(difficulty <= TID::DIFFICULTY_HARD, "a difficulty");
        Require(practicesCode < std::ssize(kPracticesAllowed), "a number of practices");
        const MatchRules rules{.description = ReadDescription(request.data),
                               .maximumPlayers = kMaximumPlayers.at(playersCode),
                               .difficulty = difficulty,
                               .practicesAllowed = kPracticesAllowed.at(practicesCode)};
        const std::string name = PlayerName(ReadField(request.data));
        SkipDateTime(request.data);
        request.data.Finished();
        if (!limit_.Allow(request.address, context_.Now())) {
            return RC::REQUEST_LIMIT;
        }

        store_.EndIdleMatches(context_.Now() - kIdleLifetime);
        const Match match = store_.Add(request.player, rules, context_.Random(), context_.Now());
        store_.List(request.player, match.id);
        if (includeYou) {
            AddPlace(match, request.player, name);
        }
        // A flag that the game reads and does not use.
        request.reply.MB(false).MyString(match.code);
        return RC::OKAY;
    }

    int Copy(Request& request) {
        const std::string code = request.data.MyString();
        // The creator keeps the name that it has in the match.
        ReadField(request.data);
        const std::optional<Match> original = store_.Find(code);
        if (!original || original->gone) {
            return RC::FBM;
        }
        if (original->creator != request.player) {
            return RC::COPY_URN_CREATOR;
        }
        // Copies of copies count too, so that one match cannot multiply without end.
        if (store_.CopiesOf(original->family) >= G::DBM_COPY_COUNT_MAXIMUM) {
            return RC::COPY_TOO_MUCH;
        }

        store_.CountCopy(original->family);
        const Match copy = store_.Add(request.player, original->rules, context_.Random(),
                                      context_.Now(), original->family);
        for (const MatchPlace& place : store_.Places(original->id)) {
            if (place.player == 0) {
                continue;
            }
            AddPlace(copy, place.player, place.name);
            if (place.player != request.player) {
                store_.Invite(place.player, copy.id);
            }
        }
        store_.List(request.player, copy.id);
        request.reply.MyString(copy.code);
        return RC::OKAY;
    }

    int Ignore(Request& request) {
        const std::optional<Match> match = store_.Find(request.data.MyString());
        if (!match) {
            return RC::BAD;
        }
        store_.Uninvite(request.player, match->id);
        store_.Hide(request.player, match->id);
        return RC::OKAY;
    }

    int Join(Request& request) {
        const std::string code = request.data.MyString();
        const std::string name = PlayerName(ReadField(request.data));
        // Any join answers an invitation to the match, whether it came from one or not.
        request.data.MB();
        // A game whose time has run out may have decided the final.
        desk_.SettleOverdue();
        const std::optional<Match> match = store_.Find(code);
        if (!match) {
            return RC::JOIN_MATCH_BAD;
        }
        if (match->gone) {
            return RC::FBM;
        }
        // Somebody who has left the list, or never listed the match, comes back to the same place.
        if (!store_.PlaceOf(match->id, request.player)) {
            // A newcomer would undo a decided final, which is as closed to newcomers as a full
            // match.
            const int placeCount = store_.PlaceCount(match->id);
            if (placeCount >= match->rules.maximumPlayers ||
                Bracket(placeCount, store_.Results(match->id)).FinalDecided()) {
                return RC::FULL;
            }
            AddPlace(*match, request.player, name);
            store_.Touch(match->id, context_.Now());
        }
        store_.List(request.player, match->id);
        store_.Uninvite(request.player, match->id);
        // The code belongs to this game and this section.
        request.reply.MB(false);
        return RC::OKAY;
    }

    int List(Request& request) {
        const int counterHeld = request.data.U16();
        const std::vector<ListedMatch> latest = store_.Latest(request.player, kListLength);
        request.reply.MB(true).U8(std::ssize(latest));
        for (const ListedMatch& listed : latest) {
            request.reply.MyString(listed.code).MyString(listed.description);
        }
        const int counter = store_.InvitationCounter(request.player);
        request.reply.MB(counter != counterHeld);
        if (counter != counterHeld) {
            const std::optional<ListedMatch> invitation = store_.Invitation(request.player);
            request.reply.U16(counter).MB(invitation.has_value());
            if (invitation) {
                request.reply.MyString(invitation->code).MyString(invitation->description);
            }
        }
        return RC::OKAY;
    }

    int State(Request& request) {
        const std::string code = request.data.MyString();
        const int namesHeld = request.data.U8();
        const int counterHeld = request.data.U16();
        const auto bytesHeld = static_cast<std::size_t>(request.data.U16());
        // A round's game that ran out of time is a result like any other.
        desk_.SettleOverdue();
        const std::optional<Match> match = store_.Find(code);
        if (!match) {
            return RC::BAD;
        }
        if (match->gone) {
            return RC::FBM;
        }
        const std::vector<MatchPlace> places = store_.Places(match->id);
        const std::vector<MatchResult> results = store_.Results(match->id);
        const Bytes block = ResultBlock(results);
        Require(bytesHeld <= block.size() && bytesHeld % kResultBytes == 0,
                "results that the match has");
        ElementWriter& reply = request.reply;

        const int playerCount = static_cast<int>(places.size());
        const bool sendsAllNames = namesHeld == kNoNamesHeld || namesHeld > playerCount ||
                                   !HoldsCurrentNames(*match, counterHeld);
        const int firstName = sendsAllNames ? 0 : namesHeld;
        if (sendsAllNames) {
            reply.U8(kNoNamesHeld).MyString(match->rules.description);
            reply.U8(match->rules.maximumPlayers).MB(match->creator == request.player);
        } else {
            reply.U8(namesHeld);
        }
        reply.U8(playerCount - firstName);
        for (const MatchPlace& place : std::span(places).subspan(firstName)) {
            reply.MyString(place.name);
        }
        reply.U16(G::MATCH_MARKER);

        const bool unchanged = counterHeld == SentCounter(match->changes) &&
                               firstName == playerCount && bytesHeld == block.size();
        reply.MB(unchanged);
        if (unchanged) {
            return RC::OKAY;
        }
        const Bracket bracket(playerCount, results);
        reply.U16(SentCounter(match->changes)).U8(bracket.RoundCount());
        const std::optional<MatchPlace> own = store_.PlaceOf(match->id, request.player);
        reply.MB(own.has_value());
        if (own) {
            const int round = bracket.RoundOf(own->number);
            const Practices practices = store_.PracticesOf(match->id, own->number, round);
            reply.U8(own->number).U8(StatusOf(*match, bracket, *own)).U8(round);
            reply.U32(practices.bestScore).U8(std::min(practices.used, kMostPracticesShown));
            reply.U8(match->rules.practicesAllowed);
        }
        reply.MB(true).U16(bytesHeld).U16(block.size() - bytesHeld);
        reply.Binary(ByteView(block).subspan(bytesHeld));
        return RC::OKAY;
    }

    int RemoveAll(Request& request) {
        store_.HideAll(request.player);
        return RC::OKAY;
    }

    int CreateGame(Request& request) {
        const std::string code = request.data.MyString();
        const bool practice = request.data.MB();
        desk_.SettleOverdue();
        const std::optional<Match> match = store_.Find(code);
        if (!match || match->gone) {
            return RC::FBM;
        }
        const std::optional<MatchPlace> own = store_.PlaceOf(match->id, request.player);
        if (!own) {
            return RC::BAD;
        }
        const Bracket bracket(store_.PlaceCount(match->id), store_.Results(match->id));
        if (!bracket.IsPlaying(own->number)) {
            return RC::BAD;
        }
        const int round = bracket.RoundOf(own->number);
        if (practice) {
            Practices practices = store_.PracticesOf(match->id, own->number, round);
            const int allowed = match->rules.practicesAllowed;
            if (allowed != 0 && practices.used >= allowed) {
                return RC::BAD;
            }
            // Counted when it is handed out, so that only the best of the allowed ones shows.
            practices.used = std::min(practices.used + 1, kMostPracticesCounted);
            store_.SetPractices(match->id, own->number, round, practices);
            store_.Touch(match->id, context_.Now());
        }
        Dice dice = desk_.FreshDice();
        const MatchGame game{code, own->number, round, practice};
        // The round's game is one game, however often it is asked for; practices are new each time.
        return desk_.Create(request, kRoute, RoundPlan(*match, round), dice,
                            {.note = game.Note(), .once = !practice});
    }

    /// A round's try has begun, or has been given back: the player now reads as waiting, or as
    /// playing, a change that every page of the match must hear of.
    void TryChanged(ElementReader& note) {
        if (const std::optional<Match> match = store_.Find(MatchGame::Read(note).code)) {
            store_.Touch(match->id, context_.Now());
        }
    }

    int Record(const GameResult& result, ElementReader& note) {
        const MatchGame game = MatchGame::Read(note);
        const std::optional<Match> match = store_.Find(game.code);
        if (!match || match->gone) {
            return RC::GQ_RETRY_ILLEGAL;
        }
        const std::vector<MatchPlace> places = store_.Places(match->id);
        if (game.number >= std::ssize(places) || places.at(game.number).player != result.player) {
            return RC::GQ_RETRY_ILLEGAL;
        }
        const Bracket bracket(std::ssize(places), store_.Results(match->id));
        const bool inRound =
            bracket.IsPlaying(game.number) && bracket.RoundOf(game.number) == game.round;
        const int score = std::clamp(result.score, 0, G::DBM_SEQUENCE - 1);
        if (game.practice) {
            // A practice that ends after its round has been played counts for nothing.
            Practices practices = store_.PracticesOf(match->id, game.number, game.round);
            if (inRound && score > practices.bestScore) {
                practices.bestScore = score;
                store_.SetPractices(match->id, game.number, game.round, practices);
                store_.Touch(match->id, context_.Now());
            }
            return RC::OKAY;
        }
        // The round's game may have been played on another device meanwhile.
        if (!inRound) {
            return RC::GQ_RETRY_ILLEGAL;
        }
        store_.AddResult(match->id, {game.number, bracket.NextScore(game.number, score)});
        store_.Touch(match->id, context_.Now());
        return RC::OKAY;
    }

private:
    /// A class's first round begins for everybody in the same instant, when the teacher says so.
    /// Each place's round game is therefore made as the place is taken, and that instant's creates
    /// only find them.
    void AddPlace(const Match& match, PlayerId player, std::string_view name) {
        const int number = store_.AddPlace(match.id, player, name);
        const Bracket bracket(store_.PlaceCount(match.id), store_.Results(match.id));
        if (bracket.IsPlaying(number)) {
            const int round = bracket.RoundOf(number);
            desk_.Prepare(
                player, kRoute, RoundPlan(match, round),
                {.note = MatchGame{match.code, number, round, false}.Note(), .once = true});
        }
    }

    /// The bracket's status, but for a player whose round game has been handed out: that
    /// player's one try is under way, and the player waits for its result, or for its 0.
    int StatusOf(const Match& match, const Bracket& bracket, const MatchPlace& place) {
        const int status = bracket.StatusOf(place.number);
        const MatchGame roundGame{match.code, place.number, bracket.RoundOf(place.number), false};
        const bool tried = status == G::DBM_STATUS_PLAYING &&
                           desk_.IsTryUnderWay(place.player, kRoute, roundGame.Note());
        return tried ? G::DBM_STATUS_WAITING : status;
    }

    /// Where a game of a match belongs.
    struct MatchGame {
        static MatchGame Read(ElementReader& note) {
            return {note.MyString(), note.U8(), note.U8(), note.MB()};
        }

        Bytes Note() const {
            return ElementWriter().MyString(code).U8(number).U8(round).MB(practice).Close();
        }

        std::string code;
        int number = 0;
        int round = 0;
        bool practice = false;
    };

    Context& context_;
    GameDesk& desk_;
    KnockoutStore& store_;
    RequestLimit limit_{kMatchesAnHour, std::chrono::hours(1)};
};

}  // namespace

void AddKnockoutCommands(Context& context) {
    context.Add(CID::QX_KNOCKOUT_COPY, Access::Registered, &KnockoutCommands::Copy);
    context.Add(CID::QX_KNOCKOUT_CREATE, Access::Registered, &KnockoutCommands::Create);
    context.Add(CID::QX_KNOCKOUT_IGNORE, Access::Registered, &KnockoutCommands::Ignore);
    context.Add(CID::QX_KNOCKOUT_JOIN, Access::Registered, &KnockoutCommands::Join);
    context.Add(CID::QX_KNOCKOUT_LIST, Access::Registered, &KnockoutCommands::List);
    context.Add(CID::QX_KNOCKOUT_MATCH, Access::Registered, &KnockoutCommands::State);
    context.Add(CID::QX_KNOCKOUT_REMOVE_ALL, Access::Registered, &KnockoutCommands::RemoveAll);
    context.Add(CID::QX_KNOCKOUT_GQ_CREATE, Access::Registered, &KnockoutCommands::CreateGame);
    KnockoutCommands& commands = context.Use<KnockoutCommands>();
    context.Use<GameDesk>().AddRoute(kRoute, std::bind_front(&KnockoutCommands::Record, &commands),
                                     std::bind_front(&KnockoutCommands::TryChanged, &commands));
    KnockoutStore& store = context.Use<KnockoutStore>();
    context.OnPlayerDeleted(
        [&store, &context](PlayerId player) { store.Anonymise(player, context.Now()); });
}

}  // namespace quorvex::server
