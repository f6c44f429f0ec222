/*
 * Runs commands on a real server core inside the test, with a clock, randomness and process pauses
 * that the test controls. Call keeps the command in last_ and RunLast runs it, so Resend can
 * repeat it with the same data. Restart replaces the core, while the folder, the clock and the
 * settings live on in DirectServer.
 */
#include "support/direct_server.h"

#include <algorithm>
#include <random>
#include <utility>

#include "protocol/command_ids.h"
#include "server/accounts/player_store.h"

namespace quorvex::test {

namespace {

// The engine has its default seed and is shared through the settings, so a restarted core goes on
// with the sequence instead of repeating it.
class SeededRandom : public server::RandomSource {
    void Fill(std::span<std::uint8_t> bytes) override {
        std::ranges::generate(bytes, [this] { return static_cast<std::uint8_t>(engine_()); });
    }

    std::mt19937 engine_;
};

}  // namespace

/// The pauses of the process that a test has made.
class MadePauses : public server::PauseSource {
public:
    // Taking empties the list, so a pause is reported once.
    std::vector<server::Pause> Take(server::Time) override { return std::exchange(made, {}); }

    std::vector<server::Pause> made;
};

DirectServer::DirectServer(bool developer, server::Offload offload)
    : now_(std::chrono::sys_days(std::chrono::year(2031) / 1 / 3)),
      pauses_(std::make_shared<MadePauses>()),
      settings_{.dataFolder = folder_.Path(),
                .developer = developer,
                .clock = [this] { return now_ += tick; },
                .random = std::make_shared<SeededRandom>(),
                .pauses = pauses_},
      offload_(std::move(offload)) {
    Restart();
}

Bytes DirectServer::NewPlayer() {
    const Bytes build = ElementWriter().U8(10).U8(0).U8(0).Close();
    return Call(Bytes(G::LENGTH_UPID), CID::UT_ADD, build).data.Binary();
}

Bytes DirectServer::NewRegisteredPlayer() {
    auto& players = Context().Use<server::PlayerStore>();
    return players.Register(players.Add().id);
}

void DirectServer::DeletePlayer(const Bytes& userId) {
    auto& players = Context().Use<server::PlayerStore>();
    Context().Data().Transact([&] { players.Delete(players.Find(userId).value().id); });
}

CommandReply DirectServer::Call(const Bytes& userId, int commandId, const Bytes& data) {
    last_ = {.commandId = commandId, .userId = userId, .data = data};
    return RunLast();
}

CommandReply DirectServer::Resend() {
    ++peer.connection;
    return RunLast();
}

void DirectServer::Restart(server::Time::duration downtime) {
    // The old core ends before the clock moves on and before another opens the same folder.
    core_.reset();
    now_ += downtime;
    core_.emplace(settings_, offload_);
    // No test cuts the power, and waiting for the disk is most of a command's time.
    Context().Data().Run("PRAGMA synchronous = OFF");
}

void DirectServer::Freeze(server::Time::duration time) {
    // Recorded before the clock moves, since the pause runs from the old time to the new.
    pauses_->made.push_back({now_, now_ + time});
    now_ += time;
}

CommandReply DirectServer::RunLast() {
    std::optional<server::Outcome> outcome;
    // The outcome comes through a callback and is read after the flush, so the command must have
    // ended by then.
    core_->Commands().Run(last_, peer,
                          [&outcome](const server::Outcome& ended) { outcome = ended; });
    // As the reply of a real server would, after the flush that sends the command's mail.
    Context().Data().Flush();
    if (outcome->written) {
        outcome->written(!answersReachNobody);
    }
    return {last_.commandId, outcome.value().status, outcome->body};
}

}  // namespace quorvex::test
