/*
 * Keeps one SQLite row per player and game, found again by that pair and dropped by age. The
 * constructor sets up the table that the other methods query.
 */
#include "server/games/receipt_store.h"

#include "server/command/context.h"

namespace quorvex::server {

ReceiptStore::ReceiptStore(Context& context) : context_(context) {
    // Rows lie in primary key order, so `Find` needs one search; the index on `uploaded` serves
    // `ForgetBefore`, which has no player to search by.
    context_.Data().Migrate("game_receipts", {R"(
        CREATE TABLE game_receipts (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            game_id BLOB NOT NULL,
            uploaded INTEGER NOT NULL,
            milliseconds INTEGER NOT NULL,
            answers BLOB NOT NULL,
            right_answers BLOB NOT NULL,
            marks BLOB NOT NULL,
            score INTEGER NOT NULL,
            PRIMARY KEY (player, game_id)
        ) WITHOUT ROWID;
        CREATE INDEX game_receipts_by_age ON game_receipts (uploaded))"});
}

void ReceiptStore::Add(PlayerId player, ByteView gameId, const Receipt& receipt) {
    // The values go in by position, so their order must match the table's columns. A second row
    // for the same player and game breaks the primary key instead of replacing the first.
    context_.Data().Run("INSERT INTO game_receipts VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {player, gameId, context_.Now(), receipt.milliseconds, receipt.answers,
                         receipt.rightAnswers, receipt.marks, receipt.score});
}

std::optional<Receipt> ReceiptStore::Find(PlayerId player, ByteView gameId) {
    const std::optional<Row> row = context_.Data().First(
        "SELECT milliseconds, answers, right_answers, marks, score FROM game_receipts "
        "WHERE player = ? AND game_id = ?",
        {player, gameId});
    if (!row) {
        return std::nullopt;
    }
    // The indexes count the SELECT's columns, which stand in the order of `Receipt`'s fields.
    return Receipt{row->Int(0), row->Blob(1), row->Blob(2), row->Blob(3), row->Int(4)};
}

// The bound is exclusive: for a time of 500, a row of 499 goes and one of 500 stays.
void ReceiptStore::ForgetBefore(Time time) {
    context_.Data().Run("DELETE FROM game_receipts WHERE uploaded < ?", {time});
}

}  // namespace quorvex::server
