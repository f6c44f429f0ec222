/*
 * Recognises a resent command by user, digest, connection and age, and hands it the outcome of the
 * first run. `Begin` either returns an attempt for the caller to run and finish, or answers from a
 * kept outcome, or adds the handler to those still waiting. One attempt is remembered per user, so
 * a different command replaces it.
 */
#include "server/resends.h"

#include <algorithm>
#include <utility>

#include <sodium.h>

namespace quorvex::server {

namespace {

constexpr std::size_t kMostPlayers = 20000;

/// All games without an identity share the zero id, and send the very same bytes.
bool IsZeroId(ByteView userId) {
    return std::ranges::all_of(userId, [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

void Resends::Attempt::Finish(const Outcome& outcome, bool changedData) {
    if (changedData && !undone_) {
        outcome_ = outcome;
    }
    // The list is emptied before the handlers run, so each is called once.
    for (const OutcomeHandler& done : std::exchange(waiting_, {})) {
        done(outcome);
    }
}

void Resends::Attempt::Undone() {
    // The flag also covers work undone before `Finish` is called, which then keeps no outcome.
    undone_ = true;
    outcome_.reset();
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
        if (first.digest_ == attempt->digest_ && first.connection_ != connection &&
            now - first.started_ < kMemory) {
            // From now on the same bytes on this connection are a new command, while a further
            // reconnect still counts as a resend.
            first.connection_ = connection;
            if (first.outcome_) {
                done(*first.outcome_);
                return nullptr;
            }
            if (!first.waiting_.empty()) {
                first.waiting_.push_back(std::move(done));
                return nullptr;
            }
        }
        // Only the map lets go: whoever runs the old attempt shares ownership and can still finish
        // it.
        latest_.erase(found);
    }
    attempt->waiting_.push_back(std::move(done));
    // When the map is full the command runs all the same, but a resend of it would run again.
    if (!IsZeroId(command.userId) && latest_.size() < kMostPlayers) {
        latest_.emplace(command.userId, attempt);
    }
    return attempt;
}

void Resends::ForgetOld(Time now) {
    // The absolute difference lets the sweep go on after the clock is set back.
    if (std::chrono::abs(now - lastForgotten_) < std::chrono::seconds(1)) {
        return;
    }
    lastForgotten_ = now;
    std::erase_if(latest_, [now](const auto& entry) {
        const Attempt& attempt = *entry.second;
        const bool useful = attempt.outcome_ || !attempt.waiting_.empty();
        return !useful || std::chrono::abs(now - attempt.started_) >= kMemory;
    });
}

}  // namespace quorvex::server
