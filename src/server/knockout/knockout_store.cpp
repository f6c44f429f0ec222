/*
 * Keeps knockout matches and what belongs to them in SQLite: places, results, practices, listings
 * and invitations. A match is found by its join code, and everything else hangs on the id that
 * Find or Add returns. Places and results are only appended while a match lives, since their
 * numbers and order are what a Bracket is built from. Writing a place, a result or a practice does
 * not count as a change by itself: the caller follows it with Touch where the pages of the match
 * must notice. Invitations count their own changes, per player.
 */
#include "server/knockout/knockout_store.h"

#include "server/command/context.h"
#include "server/store/database.h"
#include "server/support/random_source.h"

namespace quorvex::server {
namespace {

/// A fresh code is almost never taken; running out of tries means something else is wrong.
constexpr int kCodeTries = 20;
constexpr int kLetterCount = 26;

// ToMatch reads these columns by position, so the two must change together. The last one makes a
// match without a family the head of its own.
constexpr const char* kMatchColumns =
    "id, code, creator, description, maximum_players, difficulty, practices_allowed, seed, "
    "changes, names_changed, gone, coalesce(family, id)";

// Draws capital letters only and does not look whether the code is taken; Add does that.
std::string FreshCode(RandomSource& random) {
    std::string code;
    for (std::size_t letter = 0; letter < KnockoutStore::kCodeLength; ++letter) {
        code.push_back(static_cast<char>('A' + random.Below(kLetterCount)));
    }
    return code;
}

}  // namespace

// Maps a growing count onto 1 to kCounterValues: a count of kCounterValues is sent as itself and
// the next one as 1 again. The count must be at least 1, which is why a match starts with changes
// at 1; a count of 0 would be sent as 0.
int SentCounter(std::int64_t changes) {
    return static_cast<int>((changes - 1) % kCounterValues) + 1;
}

KnockoutStore::KnockoutStore(Context& context) : database_(context.Data()) {
    // Deleting a player clears the player of a place but keeps the row, because results refer to
    // places by number. Listings and invitations go with the player. In knockout_matches,
    // names_changed stays 0 until a name is first replaced.
    database_.Migrate("knockout", {R"(
        CREATE TABLE knockout_matches (
            id INTEGER PRIMARY KEY,
            code TEXT NOT NULL UNIQUE,
            creator INTEGER REFERENCES players ON DELETE SET NULL,
            description TEXT NOT NULL,
            maximum_players INTEGER NOT NULL,
            difficulty INTEGER NOT NULL,
            practices_allowed INTEGER NOT NULL,
            seed INTEGER NOT NULL,
            family INTEGER,
            copies INTEGER NOT NULL DEFAULT 0,
            changes INTEGER NOT NULL DEFAULT 1,
            names_changed INTEGER NOT NULL DEFAULT 0,
            touched INTEGER NOT NULL,
            gone INTEGER NOT NULL DEFAULT 0
        );
        CREATE INDEX knockout_matches_by_age ON knockout_matches (gone, touched);
        CREATE TABLE knockout_places (
            match INTEGER NOT NULL REFERENCES knockout_matches ON DELETE CASCADE,
            number INTEGER NOT NULL,
            player INTEGER REFERENCES players ON DELETE SET NULL,
            name TEXT NOT NULL,
            PRIMARY KEY (match, number)
        ) WITHOUT ROWID;
        CREATE INDEX knockout_places_by_player ON knockout_places (player, match);
        CREATE TABLE knockout_results (
            match INTEGER NOT NULL REFERENCES knockout_matches ON DELETE CASCADE,
            position INTEGER NOT NULL,
            number INTEGER NOT NULL,
            packed_score INTEGER NOT NULL,
            PRIMARY KEY (match, position)
        ) WITHOUT ROWID;
        CREATE TABLE knockout_practices (
            match INTEGER NOT NULL REFERENCES knockout_matches ON DELETE CASCADE,
            number INTEGER NOT NULL,
            round INTEGER NOT NULL,
            used INTEGER NOT NULL,
            best_score INTEGER NOT NULL,
            PRIMARY KEY (match, number, round)
        ) WITHOUT ROWID;
        CREATE TABLE knockout_listings (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            match INTEGER NOT NULL REFERENCES knockout_matches ON DELETE CASCADE,
            listed INTEGER NOT NULL,
            hidden INTEGER NOT NULL,
            PRIMARY KEY (player, match)
        ) WITHOUT ROWID;
        CREATE INDEX knockout_listings_by_order ON knockout_listings (player, hidden, listed);
        CREATE TABLE knockout_invitations (
            id INTEGER PRIMARY KEY,
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            match INTEGER NOT NULL REFERENCES knockout_matches ON DELETE CASCADE,
            UNIQUE (player, match)
        );
        CREATE TABLE knockout_invitation_counters (
            player INTEGER PRIMARY KEY REFERENCES players ON DELETE CASCADE,
            changes INTEGER NOT NULL
        ))"});
}

// Finds a match that has ended as well, so callers have to look at gone themselves.
std::optional<Match> KnockoutStore::Find(std::string_view code) {
    const std::optional<Row> row = database_.First(
        std::string("SELECT ") + kMatchColumns + " FROM knockout_matches WHERE code = ?", {code});
    return row ? std::optional(ToMatch(*row)) : std::nullopt;
}

// Tries codes until one is free. Ended matches keep their row, so their codes are not given out
// again. A copy passes the family of its original: if match 7 is copied as 9 and 9 is copied in
// turn, both copies carry family 7.
Match KnockoutStore::Add(PlayerId creator, const MatchRules& rules, RandomSource& random, Time now,
                         std::optional<std::int64_t> family) {
    for (int attempt = 0; attempt < kCodeTries; ++attempt) {
        const std::string code = FreshCode(random);
        if (Find(code)) {
            continue;
        }
        // SQLite keeps integers in 64 signed bits.
        const auto seed = static_cast<std::int64_t>(random.Seed() >> 1);
        database_.Run(
            "INSERT INTO knockout_matches (code, creator, description, maximum_players, "
            "difficulty, practices_allowed, seed, family, touched) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {code, creator, rules.description, rules.maximumPlayers, rules.difficulty,
             rules.practicesAllowed, seed, family, now});
        // Read back rather than put together here, so that the id, the column defaults and the
        // family come from the row itself.
        return Find(code).value();
    }
    throw std::runtime_error("no free join code");
}

// Raises the counter by which a page sees that it is out of date, and puts off the day on which
// the match counts as idle.
void KnockoutStore::Touch(std::int64_t match, Time now) {
    database_.Run("UPDATE knockout_matches SET changes = changes + 1, touched = ? WHERE id = ?",
                  {now, match});
}

// Copies are counted only in the row that heads the family, so copies of copies add to the same
// number. The change counter stays as it is, since no page shows this.
void KnockoutStore::CountCopy(std::int64_t family) {
    database_.Run("UPDATE knockout_matches SET copies = copies + 1 WHERE id = ?", {family});
}

int KnockoutStore::CopiesOf(std::int64_t family) {
    return static_cast<int>(
        database_.Number("SELECT copies FROM knockout_matches WHERE id = ?", {family}));
}

// A match touched exactly at the given time stays; only older ones end.
void KnockoutStore::EndIdleMatches(Time before) {
    const std::vector<Row> idle =
        database_.All("SELECT id FROM knockout_matches WHERE gone = 0 AND touched < ?", {before});
    for (const Row& row : idle) {
        const std::int64_t match = row.Long(0);
        // The match row itself is not deleted, so no cascade clears these tables and each has to
        // be named. The names are joined into the text because SQL parameters cannot stand for
        // tables.
        for (const char* table : {"knockout_places", "knockout_results", "knockout_practices",
                                  "knockout_listings", "knockout_invitations"}) {
            database_.Run(std::string("DELETE FROM ") + table + " WHERE match = ?", {match});
        }
        // Marked last: if a call breaks off earlier, the match still has gone at 0 and a later
        // call takes it up again. The row stays so that its code answers as a match that is gone,
        // not as an unknown one.
        database_.Run("UPDATE knockout_matches SET gone = 1 WHERE id = ?", {match});
    }
}

// Ordered by number, and numbers run from 0 without gaps, so the index in the vector is the
// place's number. Record relies on that when it looks up a player. Copy skips places whose player
// is 0.
std::vector<MatchPlace> KnockoutStore::Places(std::int64_t match) {
    std::vector<MatchPlace> places;
    for (const Row& row : database_.All(
             "SELECT number, player, name FROM knockout_places WHERE match = ? ORDER BY number",
             {match})) {
        places.push_back({row.Int(0), row.Long(1), row.Text(2)});
    }
    return places;
}

// A place whose player has been cleared matches nobody, as NULL equals nothing in SQL. The table
// does not stop a player from taking two places, so Join asks here before it adds one.
std::optional<MatchPlace> KnockoutStore::PlaceOf(std::int64_t match, PlayerId player) {
    const std::optional<Row> row = database_.First(
        "SELECT number, player, name FROM knockout_places WHERE match = ? AND player = ?",
        {match, player});
    return row ? std::optional(MatchPlace{row->Int(0), row->Long(1), row->Text(2)}) : std::nullopt;
}

// Counts places without a player too. A Bracket needs them all, since their results still stand.
int KnockoutStore::PlaceCount(std::int64_t match) {
    return static_cast<int>(
        database_.Number("SELECT count(*) FROM knockout_places WHERE match = ?", {match}));
}

// The count before the insert is the new number: 0 in an empty match, 4 where four places are
// taken. This holds only because single places are never deleted; a gap would make the next number
// collide with an existing one. The maximum of players is not checked here but in Join.
int KnockoutStore::AddPlace(std::int64_t match, PlayerId player, std::string_view name) {
    const int number = PlaceCount(match);
    database_.Run("INSERT INTO knockout_places VALUES (?, ?, ?, ?)", {match, number, player, name});
    return number;
}

// The order decides which round a result belongs to. State also sends only the bytes beyond those
// that a page already holds, so earlier results must never move or disappear.
std::vector<MatchResult> KnockoutStore::Results(std::int64_t match) {
    std::vector<MatchResult> results;
    for (const Row& row : database_.All("SELECT number, packed_score FROM knockout_results "
                                        "WHERE match = ? ORDER BY position",
                                        {match})) {
        results.push_back({row.Int(0), static_cast<PackedScore>(row.Long(1))});
    }
    return results;
}

// The position is the number of results already there, counted from 0, which is why the match is
// bound twice. The score goes in as 64 bits so that a large unsigned value does not turn negative.
void KnockoutStore::AddResult(std::int64_t match, MatchResult result) {
    database_.Run(
        "INSERT INTO knockout_results VALUES (?, "
        "(SELECT count(*) FROM knockout_results WHERE match = ?), ?, ?)",
        {match, match, result.number, static_cast<std::int64_t>(result.packedScore)});
}

// A round without a row yet gives default Practices, so callers need not tell a first practice
// from a later one.
Practices KnockoutStore::PracticesOf(std::int64_t match, int number, int round) {
    const std::optional<Row> row = database_.First(
        "SELECT used, best_score FROM knockout_practices "
        "WHERE match = ? AND number = ? AND round = ?",
        {match, number, round});
    return row ? Practices{row->Int(0), row->Int(1)} : Practices();
}

// Replaces the whole row. Callers read the practices first and change one field, as CreateGame and
// Record do, or the other field would be lost.
void KnockoutStore::SetPractices(std::int64_t match, int number, int round, Practices practices) {
    database_.Run("REPLACE INTO knockout_practices VALUES (?, ?, ?, ?, ?)",
                  {match, number, round, practices.used, practices.bestScore});
}

// Puts the match on top of the player's list and shows it again if it was hidden. With matches
// numbered 1, 2 and 3, listing the first again gives it 4. Hidden rows count for the maximum, and
// coalesce starts an empty list at 1.
void KnockoutStore::List(PlayerId player, std::int64_t match) {
    database_.Run(
        "REPLACE INTO knockout_listings VALUES (?, ?, "
        "(SELECT coalesce(max(listed), 0) + 1 FROM knockout_listings WHERE player = ?), 0)",
        {player, match, player});
}

// Does nothing for a match that the player has not listed. The row stays, hidden, until List
// replaces it.
void KnockoutStore::Hide(PlayerId player, std::int64_t match) {
    database_.Run("UPDATE knockout_listings SET hidden = 1 WHERE player = ? AND match = ?",
                  {player, match});
}

void KnockoutStore::HideAll(PlayerId player) {
    database_.Run("UPDATE knockout_listings SET hidden = 1 WHERE player = ?", {player});
}

std::vector<ListedMatch> KnockoutStore::Latest(PlayerId player, int count) {
    std::vector<ListedMatch> listed;
    for (const Row& row :
         database_.All("SELECT code, description FROM knockout_listings "
                       "JOIN knockout_matches ON knockout_matches.id = match "
                       "WHERE player = ? AND hidden = 0 ORDER BY listed DESC LIMIT ?",
                       {player, count})) {
        listed.push_back({row.Text(0), row.Text(1)});
    }
    return listed;
}

// The unique pair of player and match makes a second invitation a row that is not inserted. Only a
// real insert moves the counter, so a repeated one causes no new answer in List.
void KnockoutStore::Invite(PlayerId player, std::int64_t match) {
    if (database_.Run("INSERT OR IGNORE INTO knockout_invitations (player, match) VALUES (?, ?)",
                      {player, match}) > 0) {
        CountInvitationChange(player);
    }
}

// Join calls this whether or not there was an invitation, so the counter moves only if a row was
// deleted.
void KnockoutStore::Uninvite(PlayerId player, std::int64_t match) {
    if (database_.Run("DELETE FROM knockout_invitations WHERE player = ? AND match = ?",
                      {player, match}) > 0) {
        CountInvitationChange(player);
    }
}

// Gives one invitation at a time, the oldest first. The next one shows once Uninvite has removed
// it.
std::optional<ListedMatch> KnockoutStore::Invitation(PlayerId player) {
    const std::optional<Row> row = database_.First(
        "SELECT code, description FROM knockout_invitations "
        "JOIN knockout_matches ON knockout_matches.id = match "
        "WHERE player = ? ORDER BY knockout_invitations.id LIMIT 1",
        {player});
    return row ? std::optional(ListedMatch{row->Text(0), row->Text(1)}) : std::nullopt;
}

// The first recorded change is stored as 1 and sent as 2, so the count passed on starts no lower
// than 1, as SentCounter needs.
int KnockoutStore::InvitationCounter(PlayerId player) {
    return SentCounter(
        1 + database_.Number("SELECT changes FROM knockout_invitation_counters WHERE player = ?",
                             {player}));
}

// Finds the places by player, so it has to run while they still carry the id. The name is replaced
// by one made from the number, place 0 becoming "Player 1", while number and results stay and the
// bracket does not shift.
void KnockoutStore::Anonymise(PlayerId player, Time now) {
    const std::vector<Row> places =
        database_.All("SELECT match, number FROM knockout_places WHERE player = ?", {player});
    for (const Row& place : places) {
        const std::int64_t match = place.Long(0);
        database_.Run(
            "UPDATE knockout_places SET player = NULL, name = ? WHERE match = ? AND number = ?",
            {"Player " + std::to_string(place.Int(1) + 1), match, place.Int(1)});
        // Touch has to come before names_changed is copied. With changes at 5, it raises them to 6
        // and names_changed becomes 6, so a page holding counter 5 is sent all names again. In the
        // other order names_changed would be 5, and that page would keep the old name.
        Touch(match, now);
        database_.Run("UPDATE knockout_matches SET names_changed = changes WHERE id = ?", {match});
    }
}

// The positions follow kMatchColumns. The seed was stored without its top bit, so the cast back to
// unsigned gives the same value.
Match KnockoutStore::ToMatch(const Row& row) const {
    return {.id = row.Long(0),
            .code = row.Text(1),
            .creator = row.Long(2),
            .rules = {.description = row.Text(3),
                      .maximumPlayers = row.Int(4),
                      .difficulty = row.Int(5),
                      .practicesAllowed = row.Int(6)},
            .seed = static_cast<std::uint64_t>(row.Long(7)),
            .changes = row.Long(8),
            .namesChanged = row.Long(9),
            .gone = row.Flag(10),
            .family = row.Long(11)};
}

// The first change inserts a row with 1; later ones run into the primary key and add 1 to the
// stored count.
void KnockoutStore::CountInvitationChange(PlayerId player) {
    database_.Run(
        "INSERT INTO knockout_invitation_counters VALUES (?, 1) "
        "ON CONFLICT DO UPDATE SET changes = changes + 1",
        {player});
}

}  // namespace quorvex::server
