// Ten classes of thirty registered players on the server program at once, each player on a
// connection of its own, over real loopback sockets and with the real envelopes. Each class sits
// behind an address of its own, as a school does, and plays one knockout match.
//
// Every player first plays its round's game of the match, then training and level games one after
// another, as the game plays them: create, fetch, a while of playing, upload, a moment on the
// results. All the while it polls its match every 7 s, as the match screen does, and asks each
// time for the whole state, as a first poll does. Every exchange is timed from the request's first
// byte to the reply's last. Target: 99 % of the replies within 50 ms, and not one of them lost.
// Beside them, the size of the server's database log is read from outside every 5 ms, from the
// setup on: the largest must stay within its bound of 64 MB.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <latch>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "protocol/command_ids.h"
#include "protocol/element_writer.h"
#include "support/account_requests.h"
#include "support/game_client.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "training/catalogue.h"

namespace quorvex::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kClasses = 10;
constexpr int kClassSize = 30;
constexpr int kPlayers = kClasses * kClassSize;
constexpr auto kRunTime = 60s;
/// A quick player's ten questions; a child takes longer, which only lightens the load.
constexpr auto kShortestGame = 5s;
constexpr auto kLongestGame = 15s;
constexpr auto kOnResults = 1s;
/// The match screen's poll.
constexpr auto kPollInterval = 7s;
constexpr int kTrainings = 8;
constexpr int kDifficulties = 4;
constexpr int kTracks = 12;
/// The create form's code for a match of thirty players, and for three practices.
constexpr int kThirtyPlayers = 3;
constexpr int kThreePractices = 1;
/// What a poll sends for the names it holds when it holds none.
constexpr int kNoNamesHeld = 99;
/// How often the log's size is read.
constexpr auto kLogReadInterval = 5ms;

/// How the players begin their first games: each at its own moment, or all in the same instant,
/// as if ten teachers said "go" together.
enum class Start { Spread, Together };

/// What the players saw of the server, gathered from all of them.
struct Tally {
    void Add(const std::vector<double>& ownMilliseconds, int ownLost, int ownPolls) {
        const std::scoped_lock lock(mutex);
        milliseconds.insert(milliseconds.end(), ownMilliseconds.begin(), ownMilliseconds.end());
        lost += ownLost;
        polls += ownPolls;
    }

    std::mutex mutex;
    std::vector<double> milliseconds;
    /// Requests that got no reply, a broken one, an error status or a refusal.
    int lost = 0;
    int polls = 0;
};

/// One player: a registered account on a connection of its own, whose every exchange is timed.
class Player {
public:
    explicit Player(std::uint16_t port, int number)
        : number_(number),
          client_(port, "127.0.0.1", "127.0.0." + std::to_string(2 + number / kClassSize)),
          random_(EngineFor(number)) {}

    /// Not timed: what the players of a class have done before the lesson.
    void Register() {
        client_.Introduce();
        test::Register(client_, {.email = "pupil" + std::to_string(number_) + "@school.example",
                                 .firstName = Name()});
    }

    /// The first of a class creates its match, and is its first player.
    std::string CreateMatch() {
        const Bytes now = ElementWriter().U8(29).U8(11).U8(26).U8(9).U8(30).Close();
        const Bytes request = ElementWriter()
                                  .U8(kThirtyPlayers)
                                  .U8(0)
                                  .U8(kThreePractices)
                                  .MB(true)
                                  .MyString("Class " + std::to_string(number_ / kClassSize + 1))
                                  .MyString(Name())
                                  .BE(now)
                                  .Close();
        ElementReader data = Required(client_.Call(CID::QX_KNOCKOUT_CREATE, request)).data;
        data.MB();
        match_ = data.MyString();
        return match_;
    }

    void Join(const std::string& match) {
        match_ = match;
        Required(client_.Call(CID::QX_KNOCKOUT_JOIN,
                              ElementWriter().MyString(match).MyString(Name()).MB(false).Close()));
    }

    /// Plays until the deadline, then adds what it saw to the tally. Its polls begin at any moment
    /// of their interval, and so does its first game unless all begin together.
    void Play(Clock::time_point deadline, Start start, Tally& tally) {
        nextPoll_ = Clock::now() + AnyMomentOfAPoll();
        GameClient games(
            [this](int commandId, const Bytes& data) { return Timed(commandId, data); });
        std::uniform_int_distribution<int> gameMilliseconds(static_cast<int>(kShortestGame / 1ms),
                                                            static_cast<int>(kLongestGame / 1ms));
        for (int game = 0; Clock::now() < deadline; ++game) {
            try {
                if (game == 0 && start == Start::Spread) {
                    WaitUntil(Clock::now() + AnyMomentOfAPoll());
                }
                const ServedGame served = games.Start(NextGame(game), NextRequest(game));
                WaitUntil(Clock::now() + gameMilliseconds(random_) * 1ms);
                games.Upload(served);
                WaitUntil(Clock::now() + kOnResults);
            } catch (const std::exception&) {
                // Counted where it was seen. The game would connect again.
                client_.Reconnect();
            }
        }
        tally.Add(milliseconds_, lost_, polls_);
    }

private:
    /// Seeded through a seed sequence: the first draws of an engine seeded with a small number
    /// directly are small too, which put every player's first poll into the same first 50 ms.
    static std::mt19937 EngineFor(int number) {
        std::seed_seq seed{number};
        return std::mt19937(seed);
    }

    Clock::duration AnyMomentOfAPoll() {
        return std::uniform_int_distribution<int>(0,
                                                  static_cast<int>(kPollInterval / 1ms))(random_) *
               1ms;
    }

    std::string Name() const { return "Pupil " + std::to_string(number_); }

    static CommandReply Required(CommandReply reply) {
        if (!reply.Okay()) {
            throw std::runtime_error("The server refused to set up a match");
        }
        return reply;
    }

    /// The match's game first, then trainings and level tracks in turn.
    static GameCommands NextGame(int game) {
        if (game == 0) {
            return kKnockoutGames;
        }
        return game % 2 == 1 ? kTrainingGames : kLevelGames;
    }

    Bytes NextRequest(int game) {
        if (game == 0) {
            return ElementWriter().MyString(match_).MB(false).Close();
        }
        if (game % 2 == 1) {
            const int training = static_cast<int>(random_() % kTrainings);
            const int difficulty = static_cast<int>(random_() % kDifficulties);
            return GameClient::TrainingRequest(cQX_TrainingID::Create(training, difficulty));
        }
        return GameClient::LevelRequest(static_cast<int>(random_() % kTracks));
    }

    /// Polls whenever one is due.
    void WaitUntil(Clock::time_point until) {
        while (true) {
            std::this_thread::sleep_until(std::min(until, nextPoll_));
            if (Clock::now() >= nextPoll_) {
                nextPoll_ += kPollInterval;
                ++polls_;
                Timed(CID::QX_KNOCKOUT_MATCH,
                      ElementWriter().MyString(match_).U8(kNoNamesHeld).U16(0).U16(0).Close());
            }
            if (Clock::now() >= until) {
                return;
            }
        }
    }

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

    int number_;
    ServerClient client_;
    std::mt19937 random_;
    std::string match_;
    Clock::time_point nextPoll_;
    std::vector<double> milliseconds_;
    int lost_ = 0;
    int polls_ = 0;
};

/// Reads the size of the server's log until it is stopped, and keeps the largest.
class LogWatch {
public:
    explicit LogWatch(std::filesystem::path log)
        : log_(std::move(log)), reader_([this](const std::stop_token& stop) { Read(stop); }) {}

    double LargestMegabytes() const { return static_cast<double>(largest_.load()) / (1 << 20); }

private:
    void Read(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            std::error_code absent;
            const std::uintmax_t size = std::filesystem::file_size(log_, absent);
            if (!absent && size > largest_.load()) {
                largest_.store(size);
            }
            std::this_thread::sleep_for(kLogReadInterval);
        }
    }

    std::filesystem::path log_;
    std::atomic<std::uintmax_t> largest_ = 0;
    std::jthread reader_;
};

double Percentile(std::vector<double> values, int percentile) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    return values.at((values.size() * static_cast<std::size_t>(percentile) + 99) / 100 - 1);
}

/// Runs `work` for every player on threads of their own, and returns when all are done. Throws
/// the first failure of any of them.
template <class Work>
void ForEveryPlayer(std::vector<std::unique_ptr<Player>>& players, Work work) {
    std::mutex mutex;
    std::string failure;
    {
        std::vector<std::jthread> threads;
        threads.reserve(players.size());
        for (const auto& player : players) {
            threads.emplace_back([&, playing = player.get()] {
                try {
                    work(*playing);
                } catch (const std::exception& error) {
                    const std::scoped_lock lock(mutex);
                    failure = error.what();
                }
            });
        }
    }
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
}

void PlayersAtOnce(benchmark::State& state, Start start) {
    ServerProcess server;
    const std::uint16_t port = server.StartListening(0);
    std::vector<std::unique_ptr<Player>> players;
    players.reserve(kPlayers);
    for (int number = 0; number < kPlayers; ++number) {
        players.push_back(std::make_unique<Player>(port, number));
    }
    std::array<std::string, kClasses> matches;
    // From the start, so that the setup's writes count too.
    const LogWatch log(server.folder.Path() / "server.db-wal");
    const auto setUp = Clock::now();
    try {
        ForEveryPlayer(players, [](Player& player) { player.Register(); });
        for (int first = 0; first < kPlayers; first += kClassSize) {
            matches.at(first / kClassSize) = players.at(first)->CreateMatch();
        }
        for (int number = 0; number < kPlayers; ++number) {
            if (number % kClassSize != 0) {
                players.at(number)->Join(matches.at(number / kClassSize));
            }
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["setup_s"] = std::chrono::duration<double>(Clock::now() - setUp).count();
    // Every reply waits for a flush of the server's log, and a flush waits behind whatever the
    // kernel is writing back beside it, for example the pages that a build left unwritten. So
    // the clock starts with nothing of the machine's waiting to be written.
    sync();

    Tally tally;
    for ([[maybe_unused]] auto run : state) {
        // All begin together, when the last of them is ready.
        std::latch ready(kPlayers);
        const auto begun = Clock::now();
        try {
            ForEveryPlayer(players, [&](Player& player) {
                ready.arrive_and_wait();
                player.Play(Clock::now() + kRunTime, start, tally);
            });
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begun).count());
    }
    state.counters["replies"] = static_cast<double>(tally.milliseconds.size());
    state.counters["polls"] = tally.polls;
    state.counters["lost"] = tally.lost;
    state.counters["p50_ms"] = Percentile(tally.milliseconds, 50);
    state.counters["p99_ms"] = Percentile(tally.milliseconds, 99);
    state.counters["max_ms"] = Percentile(tally.milliseconds, 100);
    state.counters["log_max_mb"] = log.LargestMegabytes();
}
BENCHMARK_CAPTURE(PlayersAtOnce, Spread, Start::Spread)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PlayersAtOnce, Together, Start::Together)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvex::test
