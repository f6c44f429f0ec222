/*
 * Recognises a command that a player sends again over another connection, so that its work is not
 * done twice. Begin compares a digest with the player's latest attempt, then replays the
 * remembered answer, joins the waiting senders, or returns a new attempt for the caller to run and
 * Finish. Attempts live in memory, while those passed to Keep also leave a database row that
 * survives a restart. Keep and EndEarlierKept write within the caller's transaction, and Undone
 * takes back the attempt's state if that is rolled back.
 */
#include "server/serve/resends.h"

#include <algorithm>
#include <utility>

#include <sodium.h>

#include "server/games/downtime.h"

namespace quorvex::server {

namespace {

constexpr std::size_t kMostPlayers = 20000;

/// User id, digest, when the command began.
constexpr const char* kKeep = "REPLACE INTO kept_resends VALUES (?, ?, ?)";
/// User id.
constexpr const char* kEndKept = "DELETE FROM kept_resends WHERE user_id = ?";
/// User id.
constexpr const char* kForgetKept = "DELETE FROM kept_resends WHERE user_id = ?";
constexpr const char* kSelectKept = "SELECT user_id, digest, started FROM kept_resends";

/// All games without an identity share the zero id, and send the very same bytes.
bool IsZeroId(ByteView userId) {
    return std::ranges::all_of(userId, [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

void Resends::Attempt::Finish(const Outcome& outcome, bool changedData) {
    if (changedData && !undone_) {
        outcome_ = outcome;
    }
    // The list is emptied before the handlers run, so from here on the attempt no longer counts as
    // in progress.
    for (const OutcomeHandler& done : std::exchange(waiting_, {})) {
        done(Tracked(outcome));
    }
}

// After this, Finish still answers whoever waits but remembers nothing, so a resend runs the
// command again.
void Resends::Attempt::Undone() {
    undone_ = true;
    kept_ = false;
    outcome_.reset();
    reachedNobody_ = nullptr;
}

void Resends::Attempt::OnReachedNobody(std::function<void()> reachedNobody) {
    reachedNobody_ = std::move(reachedNobody);
}

Outcome Resends::Attempt::Tracked(Outcome outcome) {
    if (reachedNobody_ && !heard_) {
        ++unwritten_;
        // The callback shares ownership, so the attempt outlives its entry in the map until the
        // connection has reported.
        outcome.written = [attempt = shared_from_this()](bool heard) { attempt->Written(heard); };
    }
    return outcome;
}

void Resends::Attempt::Written(bool heard) {
    --unwritten_;
    if (heard) {
        heard_ = true;
        reachedNobody_ = nullptr;
    }
    // One reader is enough to cancel the hook, and it runs only when no write is outstanding. With
    // two replies out, a first hang-up leaves one unwritten and does nothing; a second hang-up
    // then runs it, whereas a successful write drops it.
    if (heard_ || unwritten_ > 0 || !reachedNobody_) {
        return;
    }
    // A resend that comes later runs again, and finds out afresh whether its sender reads.
    outcome_.reset();
    std::exchange(reachedNobody_, nullptr)();
}

Resends::Resends(Database& data, Downtime& downtime, Time now) : data_(data), downtime_(downtime) {
    data_.Transact([&] {
        data_.Migrate("kept_resends", {R"(
            CREATE TABLE kept_resends (
                user_id BLOB PRIMARY KEY,
                digest BLOB NOT NULL,
                started INTEGER NOT NULL
            ) WITHOUT ROWID;)"});
        for (const Row& row : data_.All(kSelectKept)) {
            const Bytes digest = row.Blob(1);
            auto attempt = std::make_shared<Attempt>();
            if (digest.size() != attempt->digest_.size() || !IsRecent(row.When(2), now)) {
                data_.Run(kForgetKept, {row.Blob(0)});
                continue;
            }
            std::ranges::copy(digest, attempt->digest_.begin());
            // With no connection set, the comparison in Begin differs from every connection, so
            // the first matching command after a restart counts as a resend.
            attempt->connection_.reset();
            attempt->started_ = row.When(2);
            attempt->kept_ = true;
            if (latest_.size() < kMostPlayers) {
                latest_.emplace(row.Blob(0), std::move(attempt));
            }
        }
    });
}

std::shared_ptr<Resends::Attempt> Resends::Begin(const CommandBody& command,
                                                 std::uint64_t connection, Time now,
                                                 OutcomeHandler done) {
    auto attempt = std::make_shared<Attempt>();
    attempt->connection_ = connection;
    attempt->started_ = now;
    // Only a digest is kept, since a command may hold a password.
    const Bytes bytes = WriteCommandBody(command);
    crypto_generichash(attempt->digest_.data(), attempt->digest_.size(), bytes.data(), bytes.size(),
                       nullptr, 0);

    ForgetOld(now);
    if (const auto found = latest_.find(command.userId); found != latest_.end()) {
        Attempt& first = *found->second;
        // The same bytes on the same connection are a new command, not a resend. Storing the new
        // connection below makes the next repeat on it count as new too.
        if (first.digest_ == attempt->digest_ && first.connection_ != connection &&
            IsRecent(first.started_, now)) {
            first.connection_ = connection;
            if (first.outcome_) {
                done(first.Tracked(*first.outcome_));
                return nullptr;
            }
            if (!first.waiting_.empty()) {
                first.waiting_.push_back(std::move(done));
                return nullptr;
            }
            if (first.kept_) {
                // Its answer went with a restart: it is run again, and told that it is a resend.
                // Its resends are still counted from the first.
                attempt->resendOfKept_ = true;
                attempt->started_ = first.started_;
            }
        }
        // The old row is only marked here; EndEarlierKept deletes it in the new command's
        // transaction, so both changes stand or fall together.
        attempt->endsKept_ = first.kept_ && !attempt->resendOfKept_;
        latest_.erase(found);
    }
    attempt->waiting_.push_back(std::move(done));
    // An attempt left out of the map still runs and answers, but its resends cannot be recognised.
    if (!IsZeroId(command.userId) && latest_.size() < kMostPlayers) {
        latest_.emplace(command.userId, attempt);
    }
    return attempt;
}

void Resends::Keep(Attempt& attempt, ByteView userId) {
    // There is one row per player, so this replaces the record of an earlier command.
    data_.Run(kKeep, {userId, ByteView(attempt.digest_), attempt.started_});
    attempt.kept_ = true;
}

void Resends::EndEarlierKept(Attempt& attempt, ByteView userId) {
    if (attempt.endsKept_) {
        data_.Run(kEndKept, {userId});
    }
}

// Time the server was down does not count against an attempt. One begun kMemory plus five minutes
// ago is still recent if more than five minutes of that were downtime. The absolute value also
// accepts a start slightly in the future, as after the clock was set back.
bool Resends::IsRecent(Time started, Time now) {
    const Time::duration age = now - started;
    // Most are young on any count, and need no look at the downtime.
    return std::chrono::abs(age) < kMemory ||
           (age > kMemory && age - downtime_.Since(started) < kMemory);
}

void Resends::ForgetOld(Time now) {
    // Begin calls this for every command, so the walk over the whole map is limited to about once
    // a second.
    if (std::chrono::abs(now - lastForgotten_) < std::chrono::seconds(1)) {
        return;
    }
    lastForgotten_ = now;
    for (auto entry = latest_.begin(); entry != latest_.end();) {
        Attempt& attempt = *entry->second;
        const bool useful = attempt.outcome_ || !attempt.waiting_.empty() || attempt.kept_;
        const bool old = !IsRecent(attempt.started_, now);
        if (old && attempt.kept_) {
            // No longer resent, but its record waits for the sender's next command to go.
            attempt.outcome_.reset();
            ++entry;
        } else if (!useful || old) {
            // A command still running may be dropped here once old: its job holds the attempt too,
            // so its senders still get their answer.
            entry = latest_.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace quorvex::server
