/*
 * Keeps two tables under the key of player and training id: a play counter, and a numbered list of
 * scores from which a graph can be read in pages. Scores are appended by AddScore and read back by
 * Scores in the order of their numbers. Both tables stop growing at kLimit, and Reset empties them
 * together.
 */
#include "server/training/training_store.h"

#include "server/command/context.h"

namespace quorvex::server {

TrainingStore::TrainingStore(Context& context) : database_(context.Data()) {
    // AddScore and CountPlay insert by position, without naming columns, so the column order here
    // has to match the order of their values.
    database_.Migrate("training", {R"(
        CREATE TABLE training_plays (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            training_id INTEGER NOT NULL,
            plays INTEGER NOT NULL,
            PRIMARY KEY (player, training_id)
        ) WITHOUT ROWID;
        CREATE TABLE training_scores (
            player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
            training_id INTEGER NOT NULL,
            number INTEGER NOT NULL,
            points INTEGER NOT NULL,
            correct_count INTEGER NOT NULL,
            seconds INTEGER NOT NULL,
            PRIMARY KEY (player, training_id, number)
        ) WITHOUT ROWID)"});
}

void TrainingStore::CountPlay(PlayerId player, int trainingId) {
    // The first play inserts a row with 1. Later plays hit the primary key and add one instead,
    // held at the limit: 249 becomes 250, and 250 stays 250.
    database_.Run(
        "INSERT INTO training_plays VALUES (?, ?, 1) "
        "ON CONFLICT DO UPDATE SET plays = min(plays + 1, ?)",
        {player, trainingId, kLimit});
}

int TrainingStore::PlayCount(PlayerId player, int trainingId) {
    return static_cast<int>(
        database_.Number("SELECT plays FROM training_plays WHERE player = ? AND training_id = ?",
                         {player, trainingId}));
}

void TrainingStore::AddScore(PlayerId player, int trainingId, const TrainingScore& score) {
    // Numbers start at 0 and have no gaps, as rows go only when a training's whole list goes. The
    // count is therefore the next free number: with 0, 1 and 2 stored, the new score is 3. At 250
    // the new score is dropped and the old ones stay.
    const int number = ScoreCount(player, trainingId);
    if (number < kLimit) {
        database_.Run(
            "INSERT INTO training_scores VALUES (?, ?, ?, ?, ?, ?)",
            {player, trainingId, number, score.points, score.correctCount, score.seconds});
    }
}

int TrainingStore::ScoreCount(PlayerId player, int trainingId) {
    return static_cast<int>(database_.Number(
        "SELECT count(*) FROM training_scores WHERE player = ? AND training_id = ?",
        {player, trainingId}));
}

std::vector<TrainingScore> TrainingStore::Scores(PlayerId player, int trainingId, int first,
                                                 int count) {
    std::vector<TrainingScore> scores;
    for (const Row& row :
         database_.All("SELECT points, correct_count, seconds FROM training_scores "
                       "WHERE player = ? AND training_id = ? AND number >= ? "
                       "ORDER BY number LIMIT ?",
                       {player, trainingId, first, count})) {
        // Filled by position, so the SELECT has to name its columns in the order of the struct's
        // fields.
        scores.push_back({row.Int(0), row.Int(1), row.Int(2)});
    }
    return scores;
}

void TrainingStore::Reset(PlayerId player, int firstTrainingId, int lastTrainingId) {
    // BETWEEN includes both ends, so the same id given twice resets one training. If the first id
    // is the greater, nothing matches.
    database_.Run("DELETE FROM training_plays WHERE player = ? AND training_id BETWEEN ? AND ?",
                  {player, firstTrainingId, lastTrainingId});
    database_.Run("DELETE FROM training_scores WHERE player = ? AND training_id BETWEEN ? AND ?",
                  {player, firstTrainingId, lastTrainingId});
}

}  // namespace quorvex::server
