#include "server/accounts/player_store.h"

#include "protocol/constants.h"
#include "server/command/context.h"

namespace quorvex::server {

namespace {

/// Devices of one account that stay logged in; a further login withdraws the oldest.
constexpr int kMostLogins = 100;

}  // namespace

PlayerStore::PlayerStore(Context& context) : context_(context) {
    // The second step gives each login an id of its own, beside the one that the account was
    // registered under, which earlier logins all shared and keep.
    context_.Data().Migrate("players", {R"(
        CREATE TABLE players (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id BLOB NOT NULL UNIQUE,
            registered INTEGER NOT NULL DEFAULT 0
        ))",
                                        R"(
        CREATE TABLE logins (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id BLOB NOT NULL UNIQUE,
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE
        );
        CREATE INDEX logins_of_player ON logins (player))"});
}

Player PlayerStore::Add() {
    return Insert(context_.Random().Draw(G::LENGTH_UPID));
}

std::optional<Player> PlayerStore::Find(ByteView userId) {
    const auto row = context_.Data().First(R"(
        SELECT id, registered FROM players WHERE user_id = ?1
        UNION ALL
        SELECT players.id, registered FROM logins JOIN players ON players.id = player
        WHERE logins.user_id = ?1)",
                                           {userId});
    if (!row) {
        return std::nullopt;
    }
    return Player{row->Long(0), ToBytes(userId), row->Flag(1)};
}

Bytes PlayerStore::Register(PlayerId player) {
    Database& database = context_.Data();
    Bytes temporaryId =
        database.First("SELECT user_id FROM players WHERE id = ?", {player}).value().Blob(0);
    Bytes userId = context_.Random().Draw(G::LENGTH_UPID);
    database.Run("UPDATE players SET user_id = ?, registered = 1 WHERE id = ?", {userId, player});
    Insert(std::move(temporaryId));
    return userId;
}

Bytes PlayerStore::AddLogin(PlayerId player) {
    Bytes userId = context_.Random().Draw(G::LENGTH_UPID);
    Database& database = context_.Data();
    database.Run("INSERT INTO logins (user_id, player) VALUES (?, ?)", {userId, player});
    database.Run(R"(
        DELETE FROM logins WHERE player = ?1 AND id NOT IN (
            SELECT id FROM logins WHERE player = ?1 ORDER BY id DESC LIMIT ?2))",
                 {player, kMostLogins});
    return userId;
}

void PlayerStore::WithdrawLogins(PlayerId player, ByteView kept) {
    Database& database = context_.Data();
    database.Run("DELETE FROM logins WHERE player = ? AND user_id != ?", {player, kept});
    // Nobody learns the new id: it only stops the old one from opening the account.
    database.Run("UPDATE players SET user_id = ? WHERE id = ? AND user_id != ?",
                 {context_.Random().Draw(G::LENGTH_UPID), player, kept});
}

void PlayerStore::Delete(PlayerId player) {
    context_.AnnounceDeletion(player);
    context_.Data().Run("DELETE FROM players WHERE id = ?", {player});
}

Player PlayerStore::Insert(Bytes userId) {
    const PlayerId id =
        context_.Data().Insert("INSERT INTO players (user_id) VALUES (?)", {userId});
    return {id, std::move(userId), false};
}

}  // namespace quorvex::server
