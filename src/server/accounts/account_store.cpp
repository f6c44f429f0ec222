/*
 * Keeps the accounts in one SQL table and the user ids of deleted ones in another. Both lookups
 * end in Find, which takes the user id from the players table and lets ToAccount decide, at the
 * moment of reading, whether a temporary password still counts. The login column holds the result
 * of LoginOf, so whatever is written to it or compared with it must go through that function.
 */
#include "server/accounts/account_store.h"

#include <QString>

#include "server/accounts/player_store.h"
#include "server/command/context.h"

namespace quorvex::server {

namespace {

constexpr std::chrono::days kDeletionMemory{30};

}  // namespace

std::string LoginOf(const std::string& email) {
    return QString::fromStdString(email).trimmed().toCaseFolded().toStdString();
}

AccountStore::AccountStore(Context& context)
    : context_(context), players_(context.Use<PlayerStore>()) {
    // UNIQUE on login refuses a second account for the same folded login even where IsAvailable
    // was not asked. The temporary hash and its time are set together and cleared together.
    context_.Data().Migrate("accounts", {R"(
        CREATE TABLE accounts (
            player INTEGER PRIMARY KEY REFERENCES players ON DELETE CASCADE,
            login TEXT NOT NULL UNIQUE,
            email TEXT NOT NULL,
            first_name TEXT NOT NULL,
            last_name TEXT NOT NULL,
            country INTEGER NOT NULL,
            preferences INTEGER NOT NULL,
            password_hash TEXT NOT NULL,
            registration_key BLOB NOT NULL,
            teacher_email TEXT NOT NULL DEFAULT '',
            temporary_hash TEXT,
            temporary_sent INTEGER
        );
        CREATE TABLE deleted_accounts (
            user_id BLOB PRIMARY KEY,
            deleted INTEGER NOT NULL
        ) WITHOUT ROWID)"});
}

std::optional<Account> AccountStore::Find(PlayerId player) {
    const auto row = context_.Data().First(R"(
        SELECT player, user_id, email, first_name, last_name, country, teacher_email, preferences,
               registration_key, password_hash, temporary_hash, temporary_sent
        FROM accounts JOIN players ON players.id = player WHERE player = ?)",
                                           {player});
    return row ? std::optional(ToAccount(*row)) : std::nullopt;
}

std::optional<Account> AccountStore::FindByLogin(const std::string& email) {
    return Find(
        context_.Data().Number("SELECT player FROM accounts WHERE login = ?", {LoginOf(email)}));
}

// A player's own login counts as available, so an edit of the name alone passes. With player 7 as
// the owner, 7 gets true and 8 gets false; a login without an owner passes unless it is blank.
bool AccountStore::IsAvailable(const std::string& email, PlayerId player) {
    const std::optional<Account> owner = FindByLogin(email);
    return owner ? owner->player == player : !LoginOf(email).empty();
}

Bytes AccountStore::Add(PlayerId player, const Details& details, int preferences,
                        const std::string& passwordHash, ByteView registrationKey) {
    context_.Data().Run(
        R"(
        INSERT INTO accounts (player, login, email, first_name, last_name, country, preferences,
                              password_hash, registration_key)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))",
        {player, LoginOf(details.email), details.email, details.firstName, details.lastName,
         details.country, preferences, passwordHash, registrationKey});
    return players_.Register(player);
}

// SQL evaluates the right-hand sides on the old row, so login in both IIF calls is still the
// previous one although the same statement replaces it. A new spelling with the same folded login
// therefore keeps the temporary password.
void AccountStore::SetDetails(PlayerId player, const Details& details) {
    // A temporary password went to the old address, and does not follow the account to a new one.
    context_.Data().Run(R"(
        UPDATE accounts SET temporary_hash = IIF(login = ?1, temporary_hash, NULL),
                            temporary_sent = IIF(login = ?1, temporary_sent, NULL),
                            login = ?1, email = ?2, first_name = ?3, last_name = ?4, country = ?5
        WHERE player = ?6)",
                        {LoginOf(details.email), details.email, details.firstName, details.lastName,
                         details.country, player});
}

void AccountStore::SetTeacherEmail(PlayerId player, const std::string& email) {
    context_.Data().Run("UPDATE accounts SET teacher_email = ? WHERE player = ?", {email, player});
}

void AccountStore::SetPreferences(PlayerId player, int preferences) {
    context_.Data().Run("UPDATE accounts SET preferences = ? WHERE player = ?",
                        {preferences, player});
}

// The key becomes an empty blob because its column is NOT NULL. Clearing temporary_sent also ends
// the wait for the next temporary password.
void AccountStore::SetPassword(PlayerId player, const std::string& hash) {
    context_.Data().Run(R"(
        UPDATE accounts
        SET password_hash = ?, temporary_hash = NULL, temporary_sent = NULL, registration_key = X''
        WHERE player = ?)",
                        {hash, player});
}

void AccountStore::SetTemporaryPassword(PlayerId player, const std::string& hash) {
    context_.Data().Run(
        "UPDATE accounts SET temporary_hash = ?, temporary_sent = ? WHERE player = ?",
        {hash, context_.Now(), player});
}

void AccountStore::Delete(PlayerId player, ByteView userId) {
    players_.Delete(player);
    const Time now = context_.Now();
    // Old entries go only when another account is deleted, so an id is remembered for at least 30
    // days, and longer if no deletion follows.
    context_.Data().Run("DELETE FROM deleted_accounts WHERE deleted < ?", {now - kDeletionMemory});
    context_.Data().Run("INSERT INTO deleted_accounts VALUES (?, ?)", {userId, now});
}

bool AccountStore::WasDeleted(ByteView userId) {
    return context_.Data()
        .First("SELECT 1 FROM deleted_accounts WHERE user_id = ?", {userId})
        .has_value();
}

// Reads the columns by position, so the SELECT in Find and these numbers must change together.
Account AccountStore::ToAccount(const Row& row) const {
    Account account{.player = row.Long(0),
                    .userId = row.Blob(1),
                    .details = {row.Text(2), row.Text(3), row.Text(4), row.Int(5)},
                    .teacherEmail = row.Text(6),
                    .preferences = row.Int(7),
                    .passwordHashes = {row.Text(9)},
                    .temporaryPasswordSent = std::nullopt,
                    .registrationKey = row.Blob(8)};
    if (!row.IsNull(10)) {
        account.temporaryPasswordSent = row.When(11);
        // A temporary password expires by being left out of the list: sent at 12:00, it counts
        // until just before 12:00 the next day, while the row still holds its hash. The time sent
        // is reported either way.
        if (context_.Now() - row.When(11) < kTemporaryPasswordLifetime) {
            account.passwordHashes.push_back(row.Text(10));
        }
    }
    return account;
}

}  // namespace quorvex::server
