/*
 * Keeps the climbs in three SQL tables: where a player stands on a track, the latest attempts, and
 * one row for each level passed. Attempts are trimmed as they are added, while completions all
 * stay, because the averages over all players are taken from them. The methods do not check one
 * another's tables; the caller keeps progress and completions in step.
 */
#include "server/levels/level_store.h"

#include "server/command/context.h"

namespace quorvex::server {

LevelStore::LevelStore(Context& context) : database_(context.Data()) {
    // The inserts below name no columns, so their values must follow the column order here. The
    // last index holds all that FinishersOf asks for, so that it need not visit the table.
    database_.Migrate("levels", {R"(
        CREATE TABLE level_progress (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            track INTEGER NOT NULL,
            level INTEGER NOT NULL,
            failed_attempts INTEGER NOT NULL,
            PRIMARY KEY (player, track)
        ) WITHOUT ROWID;
        CREATE TABLE level_attempts (
            id INTEGER PRIMARY KEY,
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            track INTEGER NOT NULL,
            level INTEGER NOT NULL,
            required_score INTEGER NOT NULL,
            score INTEGER NOT NULL
        );
        CREATE INDEX level_attempts_by_player ON level_attempts (player, track);
        CREATE TABLE level_completions (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            track INTEGER NOT NULL,
            level INTEGER NOT NULL,
            attempts INTEGER NOT NULL,
            PRIMARY KEY (player, track, level)
        ) WITHOUT ROWID;
        CREATE INDEX level_completions_by_level ON level_completions (track, level, attempts))"});
}

std::optional<Progress> LevelStore::FindProgress(Climber climber) {
    const std::optional<Row> row = database_.First(
        "SELECT level, failed_attempts FROM level_progress WHERE player = ? AND track = ?",
        {climber.player, climber.track});
    return row ? std::optional(Progress{row->Int(0), row->Int(1)}) : std::nullopt;
}

void LevelStore::SetProgress(Climber climber, Progress progress) {
    // The key is player and track, so this replaces the old row, or makes the first one.
    database_.Run("REPLACE INTO level_progress VALUES (?, ?, ?, ?)",
                  {climber.player, climber.track, progress.level, progress.failedAttempts});
}

void LevelStore::AddAttempt(Climber climber, LevelAttempt attempt) {
    // The NULL lets SQLite choose an id above the largest present, which makes id order the order
    // of play.
    database_.Run(
        "INSERT INTO level_attempts VALUES (NULL, ?, ?, ?, ?, ?)",
        {climber.player, climber.track, attempt.level, attempt.requiredScore, attempt.score});
    // Skips the newest nine and deletes the rest, so a tenth attempt pushes out the oldest. SQLite
    // takes an OFFSET only after a LIMIT, and -1 means no limit.
    database_.Run(
        "DELETE FROM level_attempts WHERE id IN (SELECT id FROM level_attempts "
        "WHERE player = ? AND track = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        {climber.player, climber.track, kListLength});
}

void LevelStore::AddCompletion(Climber climber, CompletedLevel completed) {
    // A plain INSERT, which fails on a level already completed. Record avoids that by moving
    // progress past the level, and Reset by deleting both.
    database_.Run("INSERT INTO level_completions VALUES (?, ?, ?, ?)",
                  {climber.player, climber.track, completed.level, completed.attempts});
}

std::vector<LevelAttempt> LevelStore::LatestAttempts(Climber climber) {
    std::vector<LevelAttempt> attempts;
    // Needs no LIMIT, since AddAttempt leaves at most nine rows.
    for (const Row& row : database_.All("SELECT level, required_score, score FROM level_attempts "
                                        "WHERE player = ? AND track = ? ORDER BY id DESC",
                                        {climber.player, climber.track})) {
        attempts.push_back({row.Int(0), row.Int(1), row.Int(2)});
    }
    return attempts;
}

std::vector<CompletedLevel> LevelStore::LatestCompletions(Climber climber) {
    std::vector<CompletedLevel> completions;
    // Levels are passed in rising order, so the highest is also the newest.
    for (const Row& row :
         database_.All("SELECT level, attempts FROM level_completions "
                       "WHERE player = ? AND track = ? ORDER BY level DESC LIMIT ?",
                       {climber.player, climber.track, kListLength})) {
        completions.push_back({row.Int(0), row.Int(1)});
    }
    return completions;
}

Finishers LevelStore::FinishersOf(int track, int level) {
    // An aggregate without GROUP BY gives one row even when nobody has finished, so there is
    // always a value to take. Attempts of 1 and 2 average 1.5, which is rounded to 2.
    const Row row = database_
                        .First(
                            "SELECT count(*), CAST(round(avg(attempts)) AS INTEGER) "
                            "FROM level_completions WHERE track = ? AND level = ?",
                            {track, level})
                        .value();
    return {row.Int(0), row.Int(1)};
}

void LevelStore::Reset(Climber climber) {
    // Deleting the completions also takes this player out of the levels' finisher counts and
    // averages.
    for (const char* statement : {"DELETE FROM level_progress WHERE player = ? AND track = ?",
                                  "DELETE FROM level_attempts WHERE player = ? AND track = ?",
                                  "DELETE FROM level_completions WHERE player = ? AND track = ?"}) {
        database_.Run(statement, {climber.player, climber.track});
    }
}

}  // namespace quorvex::server
