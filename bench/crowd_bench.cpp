// A class's worth of players on the server program at once, each on a connection of its own, over
// real loopback sockets and with the real envelopes.
//
// Every player plays game after game, as the game does it: create, fetch, a while of playing,
// upload, a moment on the results. Every exchange is timed from the request's first byte to the
// reply's last. Target: 99 % of the replies within 50 ms, and not one of them lost.

#include <algorithm>
#include <chrono>
#include <latch>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "protocol/command_ids.h"
#include "support/game_client.h"
#include "support/server_client.h"
#include "support/server_process.h"

namespace quorvex::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 300;
constexpr auto kRunTime = 60s;
/// A quick player's ten questions; a child takes longer, which only lightens the load.
constexpr auto kShortestGame = 5s;
constexpr auto kLongestGame = 15s;
constexpr auto kOnResults = 1s;
constexpr int kTrainings = 8;
constexpr int kDifficulties = 4;
constexpr int kTracks = 12;

/// What the players saw of the server, gathered from all of them.
struct Tally {
    void Add(const std::vector<double>& ownMilliseconds, int ownLost) {
        const std::scoped_lock lock(mutex);
        milliseconds.insert(milliseconds.end(), ownMilliseconds.begin(), ownMilliseconds.end());
        lost += ownLost;
    }

    std::mutex mutex;
    std::vector<double> milliseconds;
    /// Requests that got no reply, a broken one, an error status or a refusal.
    int lost = 0;
};

/// One player: a connection of its own, whose every exchange is timed.
class Player {
public:
    Player(std::uint16_t port, int number) : client_(port), random_(number) { client_.Introduce(); }

    /// Plays until the deadline, then adds what it saw to the tally.
    void Play(Clock::time_point deadline, Tally& tally) {
        GameClient games(
            [this](int commandId, const Bytes& data) { return Timed(commandId, data); });
        std::uniform_int_distribution<int> gameMilliseconds(static_cast<int>(kShortestGame / 1ms),
                                                            static_cast<int>(kLongestGame / 1ms));
        // Trainings and level tracks in turn.
        for (int game = 0; Clock::now() < deadline; ++game) {
            try {
                const bool training = game % 2 == 0;
                const ServedGame served =
                    training ? games.Start(kTrainingGames, NextTraining())
                             : games.Start(kLevelGames, GameClient::LevelRequest(NextTrack()));
                std::this_thread::sleep_for(gameMilliseconds(random_) * 1ms);
                games.Upload(served);
            } catch (const std::exception&) {
                // Counted where it was seen. The game would connect again.
                client_.Reconnect();
            }
            std::this_thread::sleep_for(kOnResults);
        }
        tally.Add(milliseconds_, lost_);
    }

private:
    /// Any training at any difficulty.
    Bytes NextTraining() {
        const int training = static_cast<int>(random_() % kTrainings);
        const int difficulty = static_cast<int>(random_() % kDifficulties);
        return GameClient::TrainingRequest(1000 + 100 * training + difficulty);
    }

    int NextTrack() { return static_cast<int>(random_() % kTracks); }

    CommandReply Timed(int commandId, const Bytes& data) {
        const auto start = Clock::now();
        try {
            CommandReply reply = client_.Call(commandId, data);
            milliseconds_.push_back((Clock::now() - start) / 1.0ms);
            lost_ += reply.Okay() ? 0 : 1;
            return reply;
        } catch (const std::exception&) {
            ++lost_;
            throw;
        }
    }

    ServerClient client_;
    std::minstd_rand random_;
    std::vector<double> milliseconds_;
    int lost_ = 0;
};

double Percentile(std::vector<double> values, int percentile) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    return values.at((values.size() * static_cast<std::size_t>(percentile) + 99) / 100 - 1);
}

void PlayersAtOnce(benchmark::State& state) {
    ServerProcess server;
    const std::uint16_t port = server.StartListening(0);
    std::vector<std::unique_ptr<Player>> players;
    for (int number = 0; number < kPlayers; ++number) {
        players.push_back(std::make_unique<Player>(port, number));
    }

    Tally tally;
    for ([[maybe_unused]] auto run : state) {
        std::latch ready(kPlayers + 1);
        const auto deadline = Clock::now() + kRunTime;
        {
            std::vector<std::jthread> threads;
            for (const auto& player : players) {
                threads.emplace_back([&, playing = player.get()] {
                    ready.arrive_and_wait();
                    playing->Play(deadline, tally);
                });
            }
            ready.arrive_and_wait();
        }
        state.SetIterationTime(std::chrono::duration<double>(kRunTime).count());
    }
    state.counters["replies"] = static_cast<double>(tally.milliseconds.size());
    state.counters["lost"] = tally.lost;
    state.counters["p50_ms"] = Percentile(tally.milliseconds, 50);
    state.counters["p99_ms"] = Percentile(tally.milliseconds, 99);
    state.counters["max_ms"] = Percentile(tally.milliseconds, 100);
}
BENCHMARK(PlayersAtOnce)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvex::test
