/*
 * Keeps the players in one table, where `id` stays with a player for good and `user_id` is the
 * random key that a player is found by. New rows go through `Insert` and start unregistered; only
 * `Register` sets the flag.
 */
#include "server/player_store.h"

#include "protocol/constants.h"
#include "server/context.h"

namespace quorvex::server {

PlayerStore::PlayerStore(Context& context) : context_(context) {
    context_.Data().Migrate("players", {R"(
        CREATE TABLE players (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id BLOB NOT NULL UNIQUE,
            registered INTEGER NOT NULL DEFAULT 0
        ))"});
}

Player PlayerStore::Add() {
    return Insert(context_.Random().Draw(G::LENGTH_UPID));
}

std::optional<Player> PlayerStore::Find(ByteView userId) {
    const auto row =
        context_.Data().First("SELECT id, registered FROM players WHERE user_id = ?", {userId});
    if (!row) {
        return std::nullopt;
    }
    return Player{row->Long(0), ToBytes(userId), row->Flag(1)};
}

// The player's row keeps its `id` and gets a new key, while the old key passes to a fresh,
// unregistered player. The update has to come before the insert: `user_id` is unique, so the old
// key must be free first.
Bytes PlayerStore::Register(PlayerId player) {
    Database& database = context_.Data();
    Bytes temporaryId =
        database.First("SELECT user_id FROM players WHERE id = ?", {player}).value().Blob(0);
    Bytes userId = context_.Random().Draw(G::LENGTH_UPID);
    database.Run("UPDATE players SET user_id = ?, registered = 1 WHERE id = ?", {userId, player});
    Insert(std::move(temporaryId));
    return userId;
}

void PlayerStore::Delete(PlayerId player) {
    // Announced while the row still exists.
    context_.AnnounceDeletion(player);
    context_.Data().Run("DELETE FROM players WHERE id = ?", {player});
}

Player PlayerStore::Insert(Bytes userId) {
    const PlayerId id =
        context_.Data().Insert("INSERT INTO players (user_id) VALUES (?)", {userId});
    return {id, std::move(userId), false};
}

}  // namespace quorvex::server
