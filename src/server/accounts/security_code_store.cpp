/*
 * Keeps the registration form's security codes in the database, each tied to one player, with an
 * expiry and a count of tries. Issuing a code also clears away expired ones, whoever they belong
 * to. A successful check leaves the code in place, so the caller removes it once the registration
 * goes through.
 */
#include "server/accounts/security_code_store.h"

#include "protocol/constants.h"
#include "server/command/context.h"

namespace quorvex::server {

namespace {

constexpr int kDigits = 7;
constexpr int kTries = 5;
constexpr std::chrono::hours kLifetime{1};
/// A player's older codes make way for new ones.
constexpr int kMostPerPlayer = 4;

}  // namespace

SecurityCodeStore::SecurityCodeStore(Context& context) : context_(context) {
    context_.Data().Migrate("security codes", {R"(
        CREATE TABLE security_codes (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            id BLOB NOT NULL,
            digits TEXT NOT NULL,
            tries_left INTEGER NOT NULL,
            expires INTEGER NOT NULL
        );
        CREATE INDEX security_codes_by_player ON security_codes (player);
        CREATE INDEX security_codes_by_expiry ON security_codes (expires))"});
}

SecurityCode SecurityCodeStore::Issue(PlayerId player) {
    SecurityCode code{context_.Random().Draw(G::LENGTH_DB_UR_SC_PID), ""};
    // The code is built and kept as text, so leading zeros count: 0040713 stays seven digits long.
    while (code.digits.size() < kDigits) {
        code.digits += std::to_string(context_.Random().Below(10));
    }
    Database& database = context_.Data();
    const Time now = context_.Now();
    database.Run("INSERT INTO security_codes VALUES (?, ?, ?, ?, ?)",
                 {player, code.id, code.digits, kTries, now + kLifetime});
    // The new code is inserted first and so counts among the four newest, which the offset skips;
    // `LIMIT -1` sets no limit on the rest. A fifth code thus removes the first.
    database.Run(R"(DELETE FROM security_codes WHERE expires <= ? OR rowid IN (
                        SELECT rowid FROM security_codes WHERE player = ?
                        ORDER BY rowid DESC LIMIT -1 OFFSET ?))",
                 {now, player, kMostPerPlayer});
    return code;
}

bool SecurityCodeStore::Try(PlayerId player, ByteView id, std::string typed) {
    Database& database = context_.Data();
    const auto code = database.First(R"(SELECT rowid, digits FROM security_codes
                                        WHERE player = ? AND id = ? AND tries_left > 0 AND expires > ?)",
                                     {player, id, context_.Now()});
    if (!code) {
        return false;
    }
    // Spaces do not matter: "123 4567" matches 1234567.
    std::erase(typed, ' ');
    if (typed == code->Text(1)) {
        return true;
    }
    // After five wrong answers no tries are left, and the query above no longer finds the code,
    // even for the right digits.
    database.Run("UPDATE security_codes SET tries_left = tries_left - 1 WHERE rowid = ?",
                 {code->Long(0)});
    return false;
}

void SecurityCodeStore::Remove(PlayerId player) {
    context_.Data().Run("DELETE FROM security_codes WHERE player = ?", {player});
}

}  // namespace quorvex::server
